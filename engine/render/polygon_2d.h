#pragma once
// Polygon2D: a filled outline, plain or textured.
//
// Texture coordinates come from `uv` (texture pixels, one per point) or, without it, from
// the points themselves; either way they are rotated by `texture_rotation`, shifted by
// `texture_offset` and scaled by `texture_scale` before sampling, so moving the offset
// scrolls the texture (the title's sheen) and a repeating texture tiles the fill (terrain).
// `vertex_colors` (one per point) tint the fill, times `color`. With `invert_enable` the
// outside of the outline is filled instead, out to `invert_border` beyond its bounding box
// (the star iris). The triangulation is cached until the outline changes.

#include <memory>
#include <vector>

#include "engine/core/node_2d.h"

namespace pello {

class Texture;

class Polygon2D : public Node2D {
    PELLO_CLASS(Polygon2D, Node2D)

public:
    static void bind(ClassBinder<Polygon2D>& b);

    const std::vector<Vector2>& get_polygon() const { return polygon_; }
    void set_polygon(std::vector<Vector2> polygon);
    const std::vector<Vector2>& get_uv() const { return uv_; }
    void set_uv(std::vector<Vector2> uv);
    const std::vector<Color>& get_vertex_colors() const { return vertex_colors_; }
    void set_vertex_colors(std::vector<Color> colors);
    Color get_color() const { return color_; }
    void set_color(Color color);
    const std::shared_ptr<Texture>& get_texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> texture);
    Vector2 get_texture_offset() const { return texture_offset_; }
    void set_texture_offset(Vector2 offset);
    Vector2 get_texture_scale() const { return texture_scale_; }
    void set_texture_scale(Vector2 scale);
    real_t get_texture_rotation() const { return texture_rotation_; }
    void set_texture_rotation(real_t radians);
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset);
    bool get_invert() const { return invert_; }
    void set_invert(bool invert);
    real_t get_invert_border() const { return invert_border_; }
    void set_invert_border(real_t border);

protected:
    void _draw() override;

private:
    void triangulate_if_needed();

    std::vector<Vector2> polygon_;
    std::vector<Vector2> uv_;
    std::vector<Color> vertex_colors_;
    std::shared_ptr<Texture> texture_;
    Color color_{1, 1, 1, 1};
    Vector2 texture_offset_;
    Vector2 texture_scale_{1, 1};
    Vector2 offset_;
    real_t texture_rotation_ = 0;
    real_t invert_border_ = 100;
    bool invert_ = false;

    // Cached triangulation: points (the outline, or the inverted fill's own points) and indices.
    std::vector<Vector2> tri_points_;
    std::vector<uint32_t> tri_indices_;
    bool tri_dirty_ = true;
};

}  // namespace pello

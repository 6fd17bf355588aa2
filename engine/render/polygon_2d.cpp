/*
 * Turns an outline into one indexed triangle command. Setters that affect the shape mark the
 * cached triangulation stale; _draw rebuilds it if needed, then computes positions, texture
 * coordinates and colours anew for each cached point.
 */
#include "engine/render/polygon_2d.h"

#include <cmath>

#include "engine/core/texture.h"
#include "engine/render/triangulator.h"

namespace pello {

void Polygon2D::bind(ClassBinder<Polygon2D>& b) {
    b.property("polygon", &Polygon2D::get_polygon, &Polygon2D::set_polygon)
        .property("uv", &Polygon2D::get_uv, &Polygon2D::set_uv)
        .property("vertex_colors", &Polygon2D::get_vertex_colors, &Polygon2D::set_vertex_colors)
        .property("color", &Polygon2D::get_color, &Polygon2D::set_color)
        .property("texture", &Polygon2D::get_texture, &Polygon2D::set_texture)
        .property("texture_offset", &Polygon2D::get_texture_offset, &Polygon2D::set_texture_offset)
        .property("texture_scale", &Polygon2D::get_texture_scale, &Polygon2D::set_texture_scale)
        .property("texture_rotation", &Polygon2D::get_texture_rotation, &Polygon2D::set_texture_rotation)
        .property("offset", &Polygon2D::get_offset, &Polygon2D::set_offset)
        .property("invert_enable", &Polygon2D::get_invert, &Polygon2D::set_invert)
        .property("invert_border", &Polygon2D::get_invert_border, &Polygon2D::set_invert_border);
}

void Polygon2D::set_polygon(std::vector<Vector2> polygon) {
    polygon_ = std::move(polygon);
    tri_dirty_ = true;
    update();
}
// The triangles do not depend on this, so the cache stays valid. The count is compared with the
// outline only in _draw, so the two may be set in either order.
void Polygon2D::set_uv(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    update();
}
void Polygon2D::set_vertex_colors(std::vector<Color> colors) {
    vertex_colors_ = std::move(colors);
    update();
}
void Polygon2D::set_color(Color color) {
    color_ = color;
    update();
}
void Polygon2D::set_texture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    update();
}
void Polygon2D::set_texture_offset(Vector2 offset) {
    texture_offset_ = offset;
    update();
}
void Polygon2D::set_texture_scale(Vector2 scale) {
    texture_scale_ = scale;
    update();
}
void Polygon2D::set_texture_rotation(real_t radians) {
    texture_rotation_ = radians;
    update();
}
void Polygon2D::set_offset(Vector2 offset) {
    offset_ = offset;
    update();
}
void Polygon2D::set_invert(bool invert) {
    invert_ = invert;
    tri_dirty_ = true;
    update();
}
// The border sets the outer rectangle of the inverted fill, so the triangles must be rebuilt.
void Polygon2D::set_invert_border(real_t border) {
    invert_border_ = border;
    tri_dirty_ = true;
    update();
}

void Polygon2D::triangulate_if_needed() {
    if (!tri_dirty_) return;
    tri_dirty_ = false;
    if (invert_) {
        Rect2 box;
        if (!polygon_.empty()) {
            // Starts at the first point, because growing a default rectangle would pull its own
            // origin into the bounds.
            box = {polygon_[0], {}};
            for (Vector2 p : polygon_) box = box.expand(p);
        }
        tri_points_ = Triangulator::triangulate_outside(polygon_, box.grow(invert_border_), tri_indices_);
    } else {
        tri_points_ = polygon_;
        tri_indices_ = Triangulator::triangulate(polygon_);
    }
}

void Polygon2D::_draw() {
    if (polygon_.size() < 3) return;
    triangulate_if_needed();
    if (tri_indices_.empty()) return;

    Vector2 tex_size = texture_ ? texture_->get_size() : Vector2(1, 1);
    // Stands in for a missing or empty texture so that the division in uv_of is never by zero.
    if (tex_size.x <= 0 || tex_size.y <= 0) tex_size = {1, 1};
    const real_t c = std::cos(texture_rotation_), s = std::sin(texture_rotation_);
    auto uv_of = [&](Vector2 p) {
        // Rotation comes first, then offset, then scale, so the scale multiplies the offset too.
        // Unrotated at scale 1, point (16, 8) with offset (16, 0) on a 64 x 32 texture gives (32,
        // 8) / (64, 32) = (0.5, 0.25).
        Vector2 r{p.x * c - p.y * s, p.x * s + p.y * c};
        return (r + texture_offset_) * texture_scale_ / tex_size;
    };
    // UVs and colours follow the outline's points; the inverted fill's extra points (the
    // border rectangle and its bridge) take the plain colour and their own positions.
    bool own_uv = uv_.size() == polygon_.size() && !invert_;
    bool own_colors = vertex_colors_.size() == polygon_.size() && !invert_;

    DrawCommand cmd;
    cmd.texture = texture_;
    cmd.vertices.reserve(tri_points_.size());
    // One vertex per cached point, in the same order, because tri_indices_ refers to these
    // positions.
    for (size_t i = 0; i < tri_points_.size(); ++i) {
        Vector2 p = tri_points_[i];
        Color col = own_colors ? vertex_colors_[i] * color_ : color_;
        // The node's offset moves only the position; the texture coordinates come from the
        // unshifted point, so the texture travels with the shape.
        cmd.vertices.push_back({p + offset_, uv_of(own_uv ? uv_[i] : p), col});
    }
    // Copied rather than moved, as the cache must survive for the next draw.
    cmd.indices = tri_indices_;
    draw_command(std::move(cmd));
}

}  // namespace pello

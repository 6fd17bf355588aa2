#pragma once
// Line2D: a strip of `width` pixels through `points`, joined with mitres (capped at twice
// the width on sharp turns, so a hairpin cannot shoot a spike across the screen). With a
// texture, TILE repeats it along the line once per `width` pixels (the texture should
// repeat) and STRETCH spreads it once over the whole length.

#include <memory>
#include <vector>

#include "engine/core/node_2d.h"

namespace pello {

class Texture;

class Line2D : public Node2D {
    PELLO_CLASS(Line2D, Node2D)

public:
    enum TextureMode : int { TEXTURE_NONE = 0, TEXTURE_TILE = 1, TEXTURE_STRETCH = 2 };

    static void bind(ClassBinder<Line2D>& b);

    const std::vector<Vector2>& get_points() const { return points_; }
    void set_points(std::vector<Vector2> points);
    void add_point(Vector2 point);
    void clear_points();
    real_t get_width() const { return width_; }
    void set_width(real_t width);
    Color get_default_color() const { return color_; }
    void set_default_color(Color color);
    const std::shared_ptr<Texture>& get_texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> texture);
    TextureMode get_texture_mode() const { return texture_mode_; }
    void set_texture_mode(TextureMode mode);
    bool is_closed() const { return closed_; }
    void set_closed(bool closed);

protected:
    void _draw() override;

private:
    std::vector<Vector2> points_;
    std::shared_ptr<Texture> texture_;
    Color color_{0.4f, 0.5f, 1, 1};
    real_t width_ = 10;
    TextureMode texture_mode_ = TEXTURE_NONE;
    bool closed_ = false;
};

}  // namespace pello

/*
 * Turns a list of points into a textured ribbon of constant width, with mitred corners. The
 * setters store a value and call update() to request a redraw; _draw then rebuilds the whole mesh
 * from the current fields and submits it as one command.
 */
#include "engine/render/line_2d.h"

#include <cmath>

#include "engine/core/texture.h"

namespace pello {

void Line2D::bind(ClassBinder<Line2D>& b) {
    b.property("points", &Line2D::get_points, &Line2D::set_points)
        .property("width", &Line2D::get_width, &Line2D::set_width)
        .property("default_color", &Line2D::get_default_color, &Line2D::set_default_color)
        .property("texture", &Line2D::get_texture, &Line2D::set_texture)
        .property("texture_mode", &Line2D::get_texture_mode, &Line2D::set_texture_mode)
        .property("closed", &Line2D::is_closed, &Line2D::set_closed)
        .method("add_point", &Line2D::add_point)
        .method("clear_points", &Line2D::clear_points);
}

void Line2D::set_points(std::vector<Vector2> points) {
    points_ = std::move(points);
    update();
}
void Line2D::add_point(Vector2 point) {
    points_.push_back(point);
    update();
}
void Line2D::clear_points() {
    points_.clear();
    update();
}
void Line2D::set_width(real_t width) {
    width_ = width;
    update();
}
void Line2D::set_default_color(Color color) {
    color_ = color;
    update();
}
void Line2D::set_texture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    update();
}
void Line2D::set_texture_mode(TextureMode mode) {
    texture_mode_ = mode;
    update();
}
void Line2D::set_closed(bool closed) {
    closed_ = closed;
    update();
}

void Line2D::_draw() {
    std::vector<Vector2> pts;
    for (Vector2 p : points_)
        if (pts.empty() || !(pts.back() == p)) pts.push_back(p);  // repeated points have no direction
    // Repeating the first point gives the closing segment its own end vertices, so the texture
    // coordinate can reach its full value there instead of jumping back to 0.
    if (closed_ && pts.size() > 2 && !(pts.front() == pts.back())) pts.push_back(pts.front());
    // Two distinct neighbouring points are the minimum for a direction, and the n - 2 below would
    // wrap around with fewer.
    if (pts.size() < 2 || width_ <= 0) return;

    const size_t n = pts.size();
    // n includes the repeated start, so a closed triangle has n = 4.
    const bool loop = closed_ && n > 3;
    auto dir = [&](size_t i) { return (pts[i + 1] - pts[i]).normalized(); };
    real_t total = 0;
    for (size_t i = 0; i + 1 < n; ++i) total += pts[i].distance_to(pts[i + 1]);
    const real_t half = width_ * 0.5;

    DrawCommand cmd;
    if (texture_mode_ != TEXTURE_NONE) cmd.texture = texture_;
    real_t along = 0;
    for (size_t i = 0; i < n; ++i) {
        // On a loop the first and last points both see the closing segment and the first one, so
        // they get the same offset and the seam meets. An open line reuses its end segment, giving
        // square ends.
        Vector2 d_in = i > 0 ? dir(i - 1) : (loop ? dir(n - 2) : dir(0));
        Vector2 d_out = i + 1 < n ? dir(i) : (loop ? dir(0) : dir(n - 2));
        Vector2 n_in{-d_in.y, d_in.x}, n_out{-d_out.y, d_out.x};
        Vector2 miter = (n_in + n_out);
        real_t len = miter.length();
        // The normals cancel when the line doubles straight back, so the outgoing normal stands in
        // for the miter.
        miter = len > CMP_EPSILON ? miter / len : n_out;
        real_t cos_half = miter.dot(n_out);
        // Dividing by the cosine keeps the width constant through a bend: a right angle gives
        // 0.707 and a scale of 1.414. The cap takes over at turns of 120 degrees or more.
        real_t scale = cos_half > 0.5 ? 1.0 / cos_half : 2.0;  // the cap: at most twice the half width
        Vector2 off = miter * (half * scale);
        if (i > 0) along += pts[i - 1].distance_to(pts[i]);
        // Tiling repeats the texture once per line width, so 30 units at width 10 reach u = 3;
        // otherwise u runs from 0 to 1 over the whole length.
        real_t u = texture_mode_ == TEXTURE_TILE ? along / width_ : (total > 0 ? along / total : 0);
        cmd.vertices.push_back({pts[i] + off, {u, 0}, color_});
        cmd.vertices.push_back({pts[i] - off, {u, 1}, color_});
        if (i > 0) {
            // Each point adds two vertices, so the segment ending at point 1 has b = 0 and forms
            // triangles 0, 1, 3 and 0, 3, 2.
            uint32_t b = uint32_t(2 * (i - 1));
            for (uint32_t k : {b, b + 1, b + 3, b, b + 3, b + 2}) cmd.indices.push_back(k);
        }
    }
    draw_command(std::move(cmd));
}

}  // namespace pello

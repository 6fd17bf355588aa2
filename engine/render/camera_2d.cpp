/*
 * Turns a camera's global position, zoom, limits and smoothing into the transform from canvas to
 * view. The frame step moves `smoothed_center_` toward the clamped aim, and get_canvas_transform
 * later reads that centre, clamps it again for the view size of the moment and adds the offset.
 * Cameras in a tree find one another through a group, which serves both to keep one current per
 * view and to look that one up.
 */
#include "engine/render/camera_2d.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/render/render_server.h"
#include "engine/render/viewport.h"

namespace pello {

namespace {
constexpr const char* CAMERA_GROUP = "_cameras_2d";
}

Camera2D::Camera2D() = default;

void Camera2D::bind(ClassBinder<Camera2D>& b) {
    b.property("current", &Camera2D::is_current, &Camera2D::set_current)
        .property("zoom", &Camera2D::get_zoom, &Camera2D::set_zoom)
        .property("offset", &Camera2D::get_offset, &Camera2D::set_offset)
        .property("anchor_mode", &Camera2D::get_anchor_mode, &Camera2D::set_anchor_mode)
        .property("smoothing_enabled", &Camera2D::is_smoothing_enabled, &Camera2D::set_smoothing_enabled)
        .property("smoothing_speed", &Camera2D::get_smoothing_speed, &Camera2D::set_smoothing_speed)
        .property("limit_left", &Camera2D::get_limit_left, &Camera2D::set_limit_left)
        .property("limit_top", &Camera2D::get_limit_top, &Camera2D::set_limit_top)
        .property("limit_right", &Camera2D::get_limit_right, &Camera2D::set_limit_right)
        .property("limit_bottom", &Camera2D::get_limit_bottom, &Camera2D::set_limit_bottom)
        .method("make_current", &Camera2D::make_current)
        .method("clear_current", &Camera2D::clear_current)
        .method("get_camera_position", &Camera2D::get_camera_position)
        .method("get_camera_screen_center", &Camera2D::get_camera_screen_center)
        .method("reset_smoothing", &Camera2D::reset_smoothing)
        .method("force_update_scroll", &Camera2D::force_update_scroll);
}

void Camera2D::set_current(bool current) {
    current_ = current;
    // Outside a tree only the flag is stored; _enter_tree calls this again once there are other
    // cameras to clear.
    if (!current || !get_tree()) return;
    const Viewport* mine = Viewport::of(this);
    for (Node* n : get_tree()->get_nodes_in_group(CAMERA_GROUP)) {
        auto* other = object_cast<Camera2D>(n);
        if (other && other != this && Viewport::of(other) == mine) other->current_ = false;
    }
}

void Camera2D::set_zoom(Vector2 zoom) {
    // A zero zoom would show nothing and divide by zero in the view transform.
    zoom_ = {std::max(zoom.x, 0.0001), std::max(zoom.y, 0.0001)};
}

void Camera2D::_enter_tree() {
    add_to_group(CAMERA_GROUP);
    // A camera that enters the tree again jumps to its aim instead of gliding from where it was
    // last time.
    first_ = true;
    if (current_) set_current(true);
}

void Camera2D::_exit_tree() { remove_from_group(CAMERA_GROUP); }

void Camera2D::_process(double delta) { update_scroll(delta); }

Vector2 Camera2D::get_view_size() const {
    if (const Viewport* v = Viewport::of(this)) return v->get_size();
    if (SceneTree* tree = get_tree()) return tree->service<RenderServer>().get_view_size().to_vector2();
    return {1280, 720};
}

// With limits 0 to 1000 and a view 400 wide at zoom 1, a centre of 900 gives the span 700 to 1100,
// which moves to 600 to 1000, so 800 is returned. Left and top are tested last, which is why they
// win.
Vector2 Camera2D::clamp_center(Vector2 center, Vector2 view_size) const {
    Vector2 half = view_size * zoom_ * 0.5;
    Rect2 r{center - half, half * 2.0};
    if (r.end().x > limit_right_) r.position.x = limit_right_ - r.size.x;
    if (r.position.x < limit_left_) r.position.x = limit_left_;
    if (r.end().y > limit_bottom_) r.position.y = limit_bottom_ - r.size.y;
    if (r.position.y < limit_top_) r.position.y = limit_top_;
    return r.position + half;
}

void Camera2D::update_scroll(double delta) {
    Vector2 view = get_view_size();
    Vector2 aim = get_camera_position();
    if (anchor_mode_ == ANCHOR_FIXED_TOP_LEFT) aim += view * zoom_ * 0.5;
    Vector2 target = clamp_center(aim, view);
    // A delta of 0 is how reset_smoothing and force_update_scroll get here, so both jump even with
    // smoothing on.
    if (first_ || !smoothing_enabled_ || delta <= 0) {
        smoothed_center_ = target;
        first_ = false;
        return;
    }
    // At speed 5 and a delta of 0.1 s, half of the remaining distance is covered. The cap at 1
    // keeps a long frame from overshooting the target.
    real_t c = std::min(smoothing_speed_ * delta, 1.0);
    smoothed_center_ += (target - smoothed_center_) * c;
}

void Camera2D::reset_smoothing() { first_ = true; update_scroll(0); }

void Camera2D::force_update_scroll() { update_scroll(0); }

Vector2 Camera2D::get_camera_screen_center() const {
    Vector2 view = get_view_size();
    Vector2 base = smoothed_center_;
    // Before the first update `smoothed_center_` holds nothing useful, so the aim is worked out
    // here as update_scroll would do it.
    if (first_) {
        Vector2 aim = get_camera_position();
        if (anchor_mode_ == ANCHOR_FIXED_TOP_LEFT) aim += view * zoom_ * 0.5;
        base = aim;
    }
    // The offset comes after the clamp, so the limits do not hold it back.
    return clamp_center(base, view) + offset_;
}

Transform2D Camera2D::get_canvas_transform(Vector2 view_size) const {
    // A canvas point p lands at (p - top_left) / zoom. With a view 400 wide, zoom 0.5 and centre
    // 500, top_left is 400 and the scale is 2, so canvas 500 maps to 200, the middle of the view.
    Vector2 top_left = get_camera_screen_center() - view_size * zoom_ * 0.5;
    Vector2 s{1.0 / zoom_.x, 1.0 / zoom_.y};
    return Transform2D{{s.x, 0}, {0, s.y}, -top_left * s};
}

Camera2D* Camera2D::current_of(SceneTree* tree, const Viewport* viewport) {
    if (!tree) return nullptr;
    for (Node* n : tree->get_nodes_in_group(CAMERA_GROUP)) {
        auto* camera = object_cast<Camera2D>(n);
        if (camera && camera->current_ && Viewport::of(camera) == viewport) return camera;
    }
    return nullptr;
}

}  // namespace pello

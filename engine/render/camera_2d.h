#pragma once
// Camera2D: decides what part of the canvas its view shows.
//
// The current camera of a view (the main screen, or a Viewport above it) centres the view on
// its position plus `offset`. `zoom` z shows the view's size times z in canvas pixels (0.5
// is twice as close). With smoothing on, the centre glides toward the camera at
// `smoothing_speed` per second (an exponential approach); with it off, or on the first
// frame a camera is current, it jumps. The shown rectangle is then pushed inside the limits
// (left and top win when the limits are narrower than the view).
//
// The camera runs in the frame step; headless runs move it exactly as a window would.

#include "engine/core/node_2d.h"

namespace pello {

class Camera2D : public Node2D {
    PELLO_CLASS(Camera2D, Node2D)

public:
    enum AnchorMode : int { ANCHOR_FIXED_TOP_LEFT = 0, ANCHOR_DRAG_CENTER = 1 };
    // The scroll limits never bind by default.
    static constexpr int DEFAULT_LIMIT = 10000000;

    Camera2D();
    static void bind(ClassBinder<Camera2D>& b);

    bool is_current() const { return current_; }
    // Current is exclusive within a view: setting it clears it on the view's other cameras.
    void set_current(bool current);
    void make_current() { set_current(true); }
    void clear_current() { set_current(false); }

    Vector2 get_zoom() const { return zoom_; }
    void set_zoom(Vector2 zoom);
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    AnchorMode get_anchor_mode() const { return anchor_mode_; }
    void set_anchor_mode(AnchorMode mode) { anchor_mode_ = mode; }

    bool is_smoothing_enabled() const { return smoothing_enabled_; }
    void set_smoothing_enabled(bool on) { smoothing_enabled_ = on; }
    real_t get_smoothing_speed() const { return smoothing_speed_; }
    void set_smoothing_speed(real_t speed) { smoothing_speed_ = speed; }

    int get_limit_left() const { return limit_left_; }
    void set_limit_left(int v) { limit_left_ = v; }
    int get_limit_top() const { return limit_top_; }
    void set_limit_top(int v) { limit_top_ = v; }
    int get_limit_right() const { return limit_right_; }
    void set_limit_right(int v) { limit_right_ = v; }
    int get_limit_bottom() const { return limit_bottom_; }
    void set_limit_bottom(int v) { limit_bottom_ = v; }

    // Where the camera aims (its global position), before smoothing and limits.
    Vector2 get_camera_position() const { return get_global_position(); }
    // Canvas point at the centre of the view, after smoothing, offset and limits.
    Vector2 get_camera_screen_center() const;
    // Jumps the smoothed centre to the camera now.
    void reset_smoothing();
    // Recomputes the view for the current view size (done every frame by the camera itself).
    void force_update_scroll();

    // Maps canvas pixels to view pixels for a view of `view_size`.
    Transform2D get_canvas_transform(Vector2 view_size) const;
    // Size of the view the camera belongs to: the Viewport's, or the window's.
    Vector2 get_view_size() const;

    // The current camera of the view `viewport` (null: the main view) in `tree`.
    static Camera2D* current_of(SceneTree* tree, const class Viewport* viewport);

protected:
    void _enter_tree() override;
    void _exit_tree() override;
    void _process(double delta) override;

private:
    void update_scroll(double delta);
    Vector2 clamp_center(Vector2 center, Vector2 view_size) const;

    Vector2 zoom_{1, 1};
    Vector2 offset_;
    Vector2 smoothed_center_;
    AnchorMode anchor_mode_ = ANCHOR_DRAG_CENTER;
    real_t smoothing_speed_ = 5;
    int limit_left_ = -DEFAULT_LIMIT;
    int limit_top_ = -DEFAULT_LIMIT;
    int limit_right_ = DEFAULT_LIMIT;
    int limit_bottom_ = DEFAULT_LIMIT;
    bool current_ = false;
    bool smoothing_enabled_ = false;
    bool first_ = true;  // no smoothed centre yet: the first update jumps
};

}  // namespace pello

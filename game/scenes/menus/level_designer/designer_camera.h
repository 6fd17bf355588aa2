#pragma once
// DesignerCamera: the view the user moves over the level being edited ("Camera").
//
// Its position is the view's top-left corner, in level pixels, drawn at the interface scale
// so the level looks as it will in play. Every frame, while "ld_cam_pan" is held the level
// follows the mouse (the camera moves by the mouse's last position minus its position now,
// both relative to the camera); otherwise "ld_cam_left/right/up/down" move it 8 pixels per
// frame on each axis.
//
// Zoom: the wheel over the level zooms about the cursor (the level point under it stays
// there), + and - step, Ctrl+0 goes back to 1; from 0.25 to 4 times. The zoom multiplies the
// interface scale, so at 1 the level looks as it will in play; panning follows the mouse at
// every zoom.

#include <map>
#include <memory>
#include <string>

#include "engine/render/camera_2d.h"

namespace pello {

class DesignerCamera : public Camera2D {
    PELLO_CLASS(DesignerCamera, Camera2D)
public:
    static constexpr real_t SCROLL_SPEED = 8;

    static constexpr real_t MIN_ZOOM = 0.25f;
    static constexpr real_t MAX_ZOOM = 4;
    // One wheel notch or one + / - press.
    static constexpr real_t ZOOM_STEP = 1.25f;

    DesignerCamera();
    static void bind(ClassBinder<DesignerCamera>& b);

    real_t get_view_zoom() const { return view_zoom_; }
    // Sets the zoom (clamped) keeping the level point under `window_point` (window pixels)
    // where it is.
    void set_view_zoom(real_t zoom, Vector2 window_point);
    void set_view_zoom(real_t zoom);
    // Steps the zoom about a window point: positive in, negative out.
    void step_zoom(real_t steps, Vector2 window_point);

    // A new instance of the object `classes/items/<id>/<id>`; its scene is read once and kept
    // (a missing one is remembered as missing too). Null when there is none.
    std::unique_ptr<Node> object_load(const std::string& id);

protected:
    void _ready() override;
    void _process(double delta) override;
    void _unhandled_input(InputEvent& event) override;

private:
    // The mouse in level pixels relative to the camera, one frame ago.
    Vector2 last_mouse_;
    int scale_ = 1;
    real_t view_zoom_ = 1;
    std::map<std::string, bool> objects_found_;
    void apply_zoom();
};

}  // namespace pello

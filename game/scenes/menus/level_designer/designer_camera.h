#pragma once
// DesignerCamera: the view the user moves over the level being edited ("Camera").
//
// Its position is the view's top-left corner, in level pixels, drawn at the interface scale
// so the level looks as it will in play. Every frame, while "ld_cam_pan" is held the level
// follows the mouse (the camera moves by the mouse's last position minus its position now,
// both relative to the camera); otherwise "ld_cam_left/right/up/down" move it 8 pixels per
// frame on each axis.

#include "engine/render/camera_2d.h"

namespace pello {

class DesignerCamera : public Camera2D {
    PELLO_CLASS(DesignerCamera, Camera2D)
public:
    static constexpr real_t SCROLL_SPEED = 8;

    DesignerCamera();
    static void bind(ClassBinder<DesignerCamera>& b);

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    // The mouse in level pixels relative to the camera, one frame ago.
    Vector2 last_mouse_;
    int scale_ = 1;
};

}  // namespace pello

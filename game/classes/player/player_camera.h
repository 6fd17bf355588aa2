#pragma once
// PlayerCamera: the `Camera` child of the player.
//
// It shows about 640 x 360 world pixels whatever the window size (the zoom value is the
// current zoom level over the window's interface scale), lets the user zoom in two steps
// (1, 0.5, 0.25) with an eased half-second transition, and glides after the player except
// on its first frame, so a level never opens with the view sliding in from the origin.
// Where it looks is decided by the level's camera area, which writes its position relative
// to the player every physics step; the pound landing writes its offset.
//
// It runs in the frame step and keeps running while the game is paused (its window scale
// must follow a resized window behind the pause menu), but ignores the zoom keys then.

#include "engine/render/camera_2d.h"

namespace pello {

class PlayerCamera : public Camera2D {
    PELLO_CLASS(PlayerCamera, Camera2D)
public:
    // Seconds a zoom transition lasts.
    static constexpr double ZOOM_TIME = 0.5;
    static constexpr double ZOOM_MIN = 0.25;
    static constexpr double ZOOM_MAX = 1;
    // Where a room's player camera must be, seen from the root.
    static constexpr const char* LEVEL_PATH = "/root/Main/Player/Camera";

    PlayerCamera();
    static void bind(ClassBinder<PlayerCamera>& b);

    // Starts a transition from the current zoom level toward `target_zoom`.
    void rezoom();

    double current_zoom = 1;
    double prev_zoom = 1;
    double target_zoom = 1;
    double zoom_timer = 0;
    bool rezooming = false;
    bool first_frame = true;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void advance_zoom(double delta);
    void read_zoom_keys();
};

}  // namespace pello

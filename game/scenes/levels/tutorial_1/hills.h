#pragma once
// Hills: the far hills of the first tutorial room. They scroll sideways by a twentieth of
// the camera's motion (the picture repeats, so the margin wraps every picture width) and
// rise and sink against the camera's height by a fifth of its motion, never higher than
// TOP_LIMIT above their anchor. Small height changes are eased in (5 % of the way each
// frame, whatever the frame rate); a change of more than SNAP_DISTANCE, such as the camera
// landing somewhere else after a warp, is taken at once.
//
// Until the level's camera exists the layer does nothing at all.

#include "game/scenes/levels/tutorial_1/backdrop_layer.h"

namespace pello {

class Hills : public BackdropLayer {
    PELLO_CLASS(Hills, BackdropLayer)
public:
    static constexpr double SCROLL_DIVISOR = 20;
    static constexpr double TOP_LIMIT = -343;
    static constexpr double HEIGHT_DIVISOR = 5;
    // Per unit of scale: how far above its anchor the layer's top rests with the camera at 0.
    static constexpr double REST_HEIGHT = 150;
    static constexpr double SNAP_DISTANCE = 50;
    static constexpr double EASE = 0.05;

    static void bind(ClassBinder<Hills>&) {}

    // Where the top margin is heading for a camera at height `camera_y`, at scale `s1`.
    static double target_top(double camera_y, double s1);

protected:
    void _backdrop_step(double dmod) override;
};

}  // namespace pello

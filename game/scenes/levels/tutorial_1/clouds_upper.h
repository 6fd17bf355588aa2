#pragma once
// CloudsUpper: the clouds along the top of the first tutorial room's sky. They drift left
// without end (the picture repeats, and the left margin wraps every picture width) and sink a
// little when the camera climbs above the room's origin, one fiftieth of the climb; below
// the origin they stay put.
//
// Until the level's camera exists the layer does nothing at all. The margins of a frame are
// worked out with the scale of the frame before, and the new scale is set last: after a
// window resize the margins catch up one frame later.

#include "game/scenes/levels/tutorial_1/backdrop_layer.h"

namespace pello {

class CloudsUpper : public BackdropLayer {
    PELLO_CLASS(CloudsUpper, BackdropLayer)
public:
    // Drift per frame, in pixels per unit of scale.
    static constexpr double DRIFT_RATE = 0.125;
    // The layer's top and bottom edges sit this far (per unit of scale) above the window's.
    static constexpr double RAISE = 50;
    // The layer sinks by the camera's climb over this.
    static constexpr double SINK_DIVISOR = 50;

    static void bind(ClassBinder<CloudsUpper>& b);

    double drift = 0;

protected:
    void _backdrop_step(double dmod) override;
};

}  // namespace pello

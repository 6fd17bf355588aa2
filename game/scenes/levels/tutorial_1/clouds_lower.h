#pragma once
// CloudsLower: the band of clouds low on the first tutorial room's sky. It stays where its
// margins put it and only follows the window's interface scale, growing about its vertical
// middle so the band keeps its height on screen at every window size.

#include "game/scenes/levels/tutorial_1/backdrop_layer.h"

namespace pello {

class CloudsLower : public BackdropLayer {
    PELLO_CLASS(CloudsLower, BackdropLayer)
public:
    // Half the picture's height (93 pixels), in whole pixels.
    static constexpr double PIVOT_Y = 46;

    CloudsLower();
    static void bind(ClassBinder<CloudsLower>&) {}

protected:
    void _backdrop_step(double dmod) override;
};

}  // namespace pello

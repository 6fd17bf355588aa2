#pragma once
// Space: the title's starfield, a picture repeated across the window at the title scale and
// scrolling left a quarter pixel (per unit of scale) a frame, for ever. The left margin
// wraps every picture width so it never grows without bound.

#include "game/scenes/levels/tutorial_1/backdrop_layer.h"

namespace pello {

class Space : public BackdropLayer {
    PELLO_CLASS(Space, BackdropLayer)
public:
    static constexpr double SCROLL_RATE = 0.25;

    static void bind(ClassBinder<Space>& b);

    double scroll = 0;

protected:
    void _backdrop_step(double dmod) override;
};

}  // namespace pello

#pragma once
// Planet: the curve of the planet the title looks down on. It scrolls left at twice the
// starfield's rate (it is nearer), and after 50 frames rises from below the window, 194
// pixels in 60 frames with a quartic ease-out. It is drawn at the title scale about its
// bottom edge, which stays on the window's bottom, so a larger scale makes it taller.
//
// Its child `Flash`, a BackdropLayer of its own (drawn as top level, so it does not take the
// planet's transform twice), copies the planet's margins and scale and glows briefly as the
// planet settles.

#include "game/scenes/levels/tutorial_1/backdrop_layer.h"

namespace pello {

class Planet : public BackdropLayer {
    PELLO_CLASS(Planet, BackdropLayer)
public:
    static constexpr double SCROLL_RATE = 0.5;
    static constexpr double WAIT_FRAMES = 50;
    static constexpr double RISE_FRAMES = 60;
    static constexpr double END_FRAMES = 98;
    static constexpr double RISE = 194;
    static constexpr double FLASH_START = 68;
    static constexpr double FLASH_FRAMES = 30;
    static constexpr double FLASH_OPACITY = 0.25;

    static void bind(ClassBinder<Planet>& b);

    double scroll = 0;
    double wait = 0;
    double p = 0;

protected:
    void _ready() override;
    void _backdrop_step(double dmod) override;
};

}  // namespace pello

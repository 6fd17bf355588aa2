#pragma once
// Logo: the game's name dropping in from above the screen. After a short wait it falls to
// three eighths of the window height in 60 frames with a quartic ease-out, then its child
// `Flash` (a white copy of the picture) fades from 0.75 to nothing over the next 60 frames,
// as if the landing struck a light. Drawn at the title scale, centred horizontally.

#include "engine/core/node_2d.h"

namespace pello {

class Logo : public Node2D {
    PELLO_CLASS(Logo, Node2D)
public:
    static constexpr double WAIT_FRAMES = 30;
    static constexpr double DROP_FRAMES = 60;
    static constexpr double END_FRAMES = 120;
    // Starting height above the window's top, per unit of scale: the picture's full height.
    static constexpr double START_HEIGHT = 104;
    static constexpr double FLASH_OPACITY = 0.75;

    static void bind(ClassBinder<Logo>& b);

    double wait = 0;
    double p = 0;

protected:
    void _ready() override;
    void _process(double delta) override;
};

}  // namespace pello

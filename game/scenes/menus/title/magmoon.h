#pragma once
// Magmoon: the lava moon that arcs across the title's sky. Its phase runs from 0 to 2 in
// 1200 frames and wraps: in the first half it crosses the window from left to right along
// an arc peaking 45 pixels above its ends, in the second half it waits off screen.

#include "game/scenes/menus/title/menu_sprite.h"

namespace pello {

class Magmoon : public MenuSprite {
    PELLO_CLASS(Magmoon, MenuSprite)
public:
    static constexpr double PHASE_RATE = 1.0 / 600;
    static constexpr double PHASE_WRAP = 2;

    static void bind(ClassBinder<Magmoon>& b);

    // Where the moon stands at phase `p` in a window `width` pixels wide.
    static Vector2 position_at(double p, double width);

    double p = 0;

protected:
    void _process(double delta) override;
};

}  // namespace pello

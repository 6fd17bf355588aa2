#pragma once
// Sparkle: a glint on the logo that replays its animation from the first frame each time a
// countdown runs out. The first wait is anything up to four seconds, so several sparkles
// do not fire together; later waits are two to three seconds. The waits come from the
// game's seeded generator, so a run is repeatable.

#include "game/scenes/menus/title/menu_sprite.h"

namespace pello {

class Sparkle : public MenuSprite {
    PELLO_CLASS(Sparkle, MenuSprite)
public:
    static constexpr double FIRST_MAX = 4 * 60;
    static constexpr double LATER_MIN = 2 * 60;
    static constexpr double LATER_MAX = 3 * 60;

    static void bind(ClassBinder<Sparkle>& b);

    double countdown = -1;  // below 0: not drawn yet

protected:
    void _process(double delta) override;

private:
    double draw_wait(double from, double to);
};

}  // namespace pello

#pragma once
// Mushmoon: the mushroom moon that rises through the title's sky. Each rise runs its phase
// from 0 to 1.5 (900 frames), from the window's bottom edge to half a window above the top,
// drifting a tenth of the width left as it goes; each new rise starts a tenth of the width
// further left than the last, over a cycle of nine "seasons", then starts again at the right.
// The first rise starts half way.

#include "game/scenes/menus/title/menu_sprite.h"

namespace pello {

class Mushmoon : public MenuSprite {
    PELLO_CLASS(Mushmoon, MenuSprite)
public:
    static constexpr double PHASE_RATE = 1.0 / 600;
    static constexpr double PHASE_END = 1.5;
    static constexpr int SEASONS = 9;

    static void bind(ClassBinder<Mushmoon>& b);

    static Vector2 position_at(double p, int season, Vector2 window);

    double p = 0.5;
    int c = 0;

protected:
    void _process(double delta) override;
};

}  // namespace pello

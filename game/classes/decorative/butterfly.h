#pragma once
// Butterfly: a picture fluttering on a fixed figure around where it was placed: x and y run
// sine waves of different speeds over `area`, and it faces the way it is going.

#include "game/classes/misc/sheet_sprite.h"

namespace pello {

class Butterfly : public SheetSprite {
    PELLO_CLASS(Butterfly, SheetSprite)
public:
    // Progress along the figure per physics step.
    static constexpr double PROGRESS_STEP = 0.01;

    static void bind(ClassBinder<Butterfly>& b);

    Vector2 area{20, 10};
    Vector2 speed{2, 3.25};
    double progress = 0;
    Vector2 initial_position;

protected:
    void _ready() override;
    void _physics_process(double delta) override;
};

}  // namespace pello

#pragma once
// BoxBreakSprite: the picture of a box that breaks open, which runs its own short sequence
// from its frames alone (it needs no signal from the box): a "bounce_" animation, once it has
// looped (shown a frame above BOUNCE_LAST_FRAME and then one at or below it again), turns
// into "open_" with the same label; any other animation removes the picture once it has
// come back round to frame 0.

#include "game/classes/misc/sheet_sprite.h"

namespace pello {

class BoxBreakSprite : public SheetSprite {
    PELLO_CLASS(BoxBreakSprite, SheetSprite)
public:
    // Highest frame of the bounce's first part; a frame above it means the bounce has run.
    static constexpr int BOUNCE_LAST_FRAME = 3;

    static void bind(ClassBinder<BoxBreakSprite>& b);

    // Set once the animation has gone past its opening frames.
    bool first_frame = false;

protected:
    void _ready() override;
    void _process(double delta) override;
};

}  // namespace pello

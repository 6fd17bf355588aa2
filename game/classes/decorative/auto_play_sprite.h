#pragma once
// AutoPlaySprite: a sheet picture that starts its animation when it enters the level (flags,
// torches, grass), so a room file needs no script to set it going.

#include "game/classes/misc/sheet_sprite.h"

namespace pello {

class AutoPlaySprite : public SheetSprite {
    PELLO_CLASS(AutoPlaySprite, SheetSprite)
public:
    static void bind(ClassBinder<AutoPlaySprite>& b);

protected:
    void _ready() override;
};

}  // namespace pello

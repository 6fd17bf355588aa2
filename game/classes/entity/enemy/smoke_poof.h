#pragma once
// SmokePoof: the puff of smoke left where a defeated enemy was. It plays once when it
// enters the level and removes itself when its animation finishes.

#include "game/classes/misc/sheet_sprite.h"

namespace pello {

class SmokePoof : public SheetSprite {
    PELLO_CLASS(SmokePoof, SheetSprite)
public:
    static constexpr const char* SCENE = "classes/entity/enemy/smoke_poof";

    static void bind(ClassBinder<SmokePoof>& b);

protected:
    void _ready() override;
};

}  // namespace pello

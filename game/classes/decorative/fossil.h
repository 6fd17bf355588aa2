#pragma once
// Fossil: a picture in the ground showing one of three fossils at random. In the "yellow"
// set the third fossil is the rare one: when it comes up, a second draw keeps it only one
// time in five.

#include "game/classes/misc/sheet_sprite.h"

namespace pello {

class Fossil : public SheetSprite {
    PELLO_CLASS(Fossil, SheetSprite)
public:
    static constexpr int FRAMES = 3;
    static constexpr int RARE_FRAME = 2;
    static constexpr int RARE_KEEP_CHANCE = 5;  // kept one time in this many

    static void bind(ClassBinder<Fossil>& b);

protected:
    void _ready() override;
};

}  // namespace pello

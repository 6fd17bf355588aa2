#pragma once
// BigRock: a boulder solid whose picture (`Sprite`) can be mirrored.

#include "game/classes/solid/static_solid/static_solid.h"

namespace pello {

class BigRock : public StaticSolid {
    PELLO_CLASS(BigRock, StaticSolid)
public:
    static void bind(ClassBinder<BigRock>& b);

    bool get_mirror() const { return mirror; }
    void set_mirror(bool value);

protected:
    void _ready() override;

private:
    bool mirror = false;
};

}  // namespace pello

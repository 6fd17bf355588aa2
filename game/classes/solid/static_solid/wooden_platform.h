#pragma once
// WoodenPlatform: a thin plank solid with a `SafetyNet` over its top; disabling it switches
// off both the solid and the net.

#include "game/classes/solid/static_solid/static_solid.h"

namespace pello {

class WoodenPlatform : public StaticSolid {
    PELLO_CLASS(WoodenPlatform, StaticSolid)
public:
    static void bind(ClassBinder<WoodenPlatform>& b);

protected:
    void _apply_disabled() override;
};

}  // namespace pello

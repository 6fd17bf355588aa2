#pragma once
// StaticSolid: a solid whose only behaviour is to be switched off (the log, and the base of
// the big rock and the wooden platform). Disabled, its layer bit 0 is off and nothing stands
// on it; the setting may come from a level file before the solid enters the level.

#include "engine/physics/static_body_2d.h"

namespace pello {

class StaticSolid : public StaticBody2D {
    PELLO_CLASS(StaticSolid, StaticBody2D)
public:
    static void bind(ClassBinder<StaticSolid>& b);

    bool get_disabled() const { return disabled; }
    void set_disabled(bool value);

protected:
    void _ready() override;
    // Applies `disabled` to the solid's parts; subclasses chain to this first.
    virtual void _apply_disabled();

    bool disabled = false;
};

}  // namespace pello

#pragma once
// ScriptPlatform: a wooden platform a level's scripts can show and hide by its name. Hidden,
// it is neither drawn nor solid; `hidden` may come from the level file, so a platform can
// wait unseen until a script shows it.

#include "game/classes/solid/static_solid/wooden_platform.h"

namespace pello {

class ScriptPlatform : public WoodenPlatform {
    PELLO_CLASS(ScriptPlatform, WoodenPlatform)
public:
    static void bind(ClassBinder<ScriptPlatform>& b);

    bool get_hidden() const { return hidden_; }
    void set_hidden(bool hidden);

private:
    bool hidden_ = false;
};

}  // namespace pello

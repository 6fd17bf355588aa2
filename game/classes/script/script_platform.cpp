/*
 * One flag drives both drawing and solidity: set_hidden stores it, shows the platform when false
 * and disables it when true.
 */
#include "game/classes/script/script_platform.h"

#include "engine/core/class_binder.h"

namespace pello {

void ScriptPlatform::bind(ClassBinder<ScriptPlatform>& b) {
    b.property("hidden", &ScriptPlatform::get_hidden, &ScriptPlatform::set_hidden);
}

void ScriptPlatform::set_hidden(bool hidden) {
    hidden_ = hidden;
    set_visible(!hidden);
    set_disabled(hidden);
}

}  // namespace pello

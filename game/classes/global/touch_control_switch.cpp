/*
 * Copies `enabled` into Singleton's touch_control once, when the node becomes ready; with no
 * Singleton found it does nothing.
 */
#include "game/classes/global/touch_control_switch.h"

#include "engine/core/class_binder.h"
#include "game/classes/global/singleton.h"

namespace pello {

void TouchControlSwitch::bind(ClassBinder<TouchControlSwitch>& b) {
    b.field("enabled", &TouchControlSwitch::enabled);
}

void TouchControlSwitch::_ready() {
    if (Singleton* s = Singleton::of(*this)) s->touch_control = enabled;
}

}  // namespace pello

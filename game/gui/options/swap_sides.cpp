/*
 * Passes the button press on to TouchControls, which does the swap; without one the press does
 * nothing.
 */
#include "game/gui/options/swap_sides.h"

#include "engine/core/class_binder.h"
#include "game/classes/global/touch_controls.h"

namespace pello {

void SwapSides::bind(ClassBinder<SwapSides>&) {}

void SwapSides::_pressed() {
    if (TouchControls* controls = TouchControls::of(*this)) controls->swap_sides();
}

}  // namespace pello

/*
 * Runs the touch controls' shared button scale through next_scale on each press, and does nothing
 * when no touch controls are found.
 */
#include "game/gui/options/change_size.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "game/classes/global/touch_controls.h"

namespace pello {

void ChangeSize::bind(ClassBinder<ChangeSize>& b) { b.field("step", &ChangeSize::step); }

int ChangeSize::next_scale(int scale, int step) {
    if (step >= 0) return scale + step;
    // The floor applies to shrinking alone: 3 becomes 2, and 2 stays 2.
    return std::max(scale + step, MIN_SHRUNK_SCALE);
}

void ChangeSize::_pressed() {
    if (TouchControls* controls = TouchControls::of(*this)) {
        controls->button_scale = next_scale(controls->button_scale, step);
    }
}

}  // namespace pello

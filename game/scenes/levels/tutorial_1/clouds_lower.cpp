#include "game/scenes/levels/tutorial_1/clouds_lower.h"

#include "engine/core/class_binder.h"

namespace pello {

CloudsLower::CloudsLower() { pivot_offset = Vector2(0, PIVOT_Y); }

void CloudsLower::_backdrop_step(double /*dmod*/) {
    const double s = screen_scale();
    set_scale(Vector2(s, s));
}

}  // namespace pello

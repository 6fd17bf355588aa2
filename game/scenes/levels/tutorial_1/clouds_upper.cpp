#include "game/scenes/levels/tutorial_1/clouds_upper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"

namespace pello {

void CloudsUpper::bind(ClassBinder<CloudsUpper>& b) {
    b.field("drift", &CloudsUpper::drift, PropertyUsage::NONE);
}

void CloudsUpper::_backdrop_step(double dmod) {
    Node2D* camera = find_camera();
    if (!camera) return;
    const double s1 = screen_scale();
    const double s = get_scale().x;  // the previous frame's
    drift += DRIFT_RATE * s1 * dmod;
    const double tile = texture_width() * s;
    margin_left = tile > 0 ? -std::fmod(drift, tile) - tile : 0;
    const double cy = camera->get_global_position().y;
    margin_top = std::max(-RAISE * s, -RAISE * s - cy / SINK_DIVISOR);
    margin_bottom = -RAISE * s;
    set_scale(Vector2(s1, s1));
}

}  // namespace pello

#include "game/scenes/levels/tutorial_1/hills.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"

namespace pello {

double Hills::target_top(double camera_y, double s1) {
    return std::max(TOP_LIMIT, (TOP_LIMIT - camera_y) / HEIGHT_DIVISOR / s1 - REST_HEIGHT * s1);
}

void Hills::_backdrop_step(double /*dmod*/) {
    Node2D* camera = find_camera();
    if (!camera) return;
    const double s1 = screen_scale();
    set_scale(Vector2(s1, s1));
    const Vector2 c = camera->get_global_position();
    const double w = texture_width();
    // fmod keeps the sign of -c.x, as the scroll needs: the margin stays within two widths.
    const double r = w > 0 ? std::fmod(-c.x / SCROLL_DIVISOR, w) : 0;
    margin_left = (r - w) * s1;
    const double t = target_top(c.y, s1);
    if (std::abs(margin_top - t) > SNAP_DISTANCE) {
        margin_top = t;
    } else {
        margin_top += (t - margin_top) * EASE;
    }
}

}  // namespace pello

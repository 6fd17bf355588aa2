/*
 * Moves the picture along sine waves around the position it had on entering the level.
 */
#include "game/classes/decorative/butterfly.h"

#include <cmath>

#include "engine/core/class_binder.h"

namespace pello {

void Butterfly::bind(ClassBinder<Butterfly>& b) {
    b.field("area", &Butterfly::area).field("speed", &Butterfly::speed).field("progress", &Butterfly::progress);
}

void Butterfly::_ready() {
    SheetSprite::_ready();
    initial_position = get_position();
    play(get_animation());
}

void Butterfly::_physics_process(double /*delta*/) {
    // Advances per step, not by delta: at speed.x 2, x grows 0.02 radians a step, about 314 steps
    // a cycle.
    progress += PROGRESS_STEP;
    double x = progress * speed.x;
    double y = progress * speed.y;
    set_position(initial_position + Vector2(std::sin(x) * area.x, std::sin(y) * area.y));
    set_flip_h(std::cos(x) < 0);
}

}  // namespace pello

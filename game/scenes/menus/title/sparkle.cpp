/*
 * Restarts a sprite's animation at random intervals, counted down in sixtieths of a second.
 */
#include "game/scenes/menus/title/sparkle.h"

#include "engine/core/class_binder.h"
#include "game/classes/global/singleton.h"

namespace pello {

void Sparkle::bind(ClassBinder<Sparkle>& b) { b.field("countdown", &Sparkle::countdown, PropertyUsage::NONE); }

double Sparkle::draw_wait(double from, double to) {
    Singleton* singleton = Singleton::of(*this);
    // Without the singleton the wait is the middle of the range: 120 frames at first, 150 later.
    return singleton ? singleton->rng.randf_range(from, to) : (from + to) / 2;
}

void Sparkle::_process(double delta) {
    // True only before the first draw, since a countdown that runs out below is replaced in the
    // same call.
    if (countdown < 0) countdown = draw_wait(0, FIRST_MAX);
    countdown -= 60 * delta;
    if (countdown <= 0) {
        play();
        set_frame(0);
        countdown = draw_wait(LATER_MIN, LATER_MAX);
    }
    // Runs after the restart, so the new playback already advances in this frame.
    AnimatedSprite::_process(delta);
}

}  // namespace pello

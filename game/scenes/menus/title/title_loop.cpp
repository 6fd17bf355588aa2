/*
 * Starts the song from the first processed frame; the started flag keeps later frames from
 * restarting it.
 */
#include "game/scenes/menus/title/title_loop.h"

#include "engine/core/class_binder.h"

namespace pello {

void TitleLoop::bind(ClassBinder<TitleLoop>& b) { b.field("started", &TitleLoop::started, PropertyUsage::NONE); }

void TitleLoop::_process(double /*delta*/) {
    if (started) return;
    started = true;
    play();
}

}  // namespace pello

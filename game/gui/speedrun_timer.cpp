#include "game/gui/speedrun_timer.h"

#include "engine/core/class_binder.h"

namespace pello {

void SpeedrunTimer::bind(ClassBinder<SpeedrunTimer>& b) {
    b.field("running", &SpeedrunTimer::running)
        .field("frames", &SpeedrunTimer::frames)
        .field("split_frames", &SpeedrunTimer::split_frames)
        .field("shown", &SpeedrunTimer::shown)
        .method("split_timer", &SpeedrunTimer::split_timer);
}

void SpeedrunTimer::split_timer() {
    last_split = split_frames;
    split_frames = 0;
}

}  // namespace pello

#include "game/classes/global/performance_clock.h"

#include "engine/core/os.h"

namespace pello {

// Made in the middle of a step, the clock has not seen that step begin: it measures from the
// next one.
void PerformanceClock::before_physics(double /*delta*/) {
    physics_start_ = OS::ticks_usec();
    physics_started_ = true;
}

void PerformanceClock::after_physics(double /*delta*/) {
    if (physics_started_) physics_time_ = double(OS::ticks_usec() - physics_start_) / 1e6;
    physics_started_ = false;
}

void PerformanceClock::before_frame(double /*delta*/) {
    frame_start_ = OS::ticks_usec();
    frame_started_ = true;
}

void PerformanceClock::after_frame(double /*delta*/) {
    if (frame_started_) process_time_ = double(OS::ticks_usec() - frame_start_) / 1e6;
    frame_started_ = false;
}

}  // namespace pello

#include "engine/platform/sdl/frame_limiter.h"

#include <thread>

namespace pello {

FrameLimiter::Clock::time_point FrameLimiter::next_deadline(Clock::time_point now) {
    auto period = std::chrono::duration_cast<Clock::duration>(period_);
    if (!started_) {
        started_ = true;
        next_ = now;
    }
    next_ += period;
    // More than a few frames behind (a stall, a debugger): start counting again from now.
    if (now - next_ > period * 4) next_ = now;
    return next_;
}

std::chrono::duration<double> FrameLimiter::wait() {
    if (period_.count() <= 0) return {};
    auto now = Clock::now();
    auto deadline = next_deadline(now);
    if (deadline <= now) return {};
    std::this_thread::sleep_until(deadline);
    return Clock::now() - now;
}

}  // namespace pello

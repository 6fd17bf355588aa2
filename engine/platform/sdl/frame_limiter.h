#pragma once
// Paces the window loop when vsync is off or refused: waits until the next frame's start
// time, and resynchronises after a long stall instead of racing to catch up.

#include <chrono>

namespace pello {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameLimiter(double fps = 60.0) { set_fps(fps); }
    void set_fps(double fps) { period_ = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 0.0); }

    // Waits until the frame's slot has passed; returns the time waited.
    std::chrono::duration<double> wait();
    // Where the next frame should start, given `now` (exposed for tests).
    Clock::time_point next_deadline(Clock::time_point now);

private:
    std::chrono::duration<double> period_{};
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace pello

#pragma once
// PerformanceClock: measures how long the last physics step's work and the last frame's work
// took, for the performance monitor. A tree service: its hooks run before and after the
// nodes' processing of every step and frame (and the hooks of services made after it). It
// reads the process clock, which headless runs replace with the step clock, so there every
// step takes no time and nothing ever lags.

#include <cstdint>

#include "engine/core/tree_service.h"

namespace pello {

class PerformanceClock : public TreeService {
public:
    // Seconds the last physics step's work took.
    double get_physics_time() const { return physics_time_; }
    // Seconds the last frame's work took.
    double get_process_time() const { return process_time_; }

    void before_physics(double delta) override;
    void after_physics(double delta) override;
    void before_frame(double delta) override;
    void after_frame(double delta) override;

private:
    uint64_t physics_start_ = 0;
    uint64_t frame_start_ = 0;
    double physics_time_ = 0;
    double process_time_ = 0;
    bool physics_started_ = false;
    bool frame_started_ = false;
};

}  // namespace pello

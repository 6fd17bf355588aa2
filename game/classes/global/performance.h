#pragma once
// Performance: the performance monitor. Every physics step it compares the frame rate with
// the best seen so far and the last physics step's work with the step's duration, and prints
// a line to standard error when a drop lasts: "FPS lag" after 10 slow steps and then once a
// second, "PHYSICS lag" on the first slow step and then once a second. The first 3 seconds
// after start (loading, the first shader compiles) are never reported. The "dump" action
// prints the engine's statistics as one JSON line.
//
// Everything goes to standard error only, never to the in-game console: these lines are
// for whoever runs the game from a terminal, and standard output stays free for a trace.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/core/node.h"

namespace pello {

class Performance : public Node {
    PELLO_CLASS(Performance, Node)
public:
    // Nothing is reported before this many milliseconds since start.
    static constexpr uint64_t QUIET_MSEC = 3000;
    // A slow frame rate is first reported after this many steps.
    static constexpr int FPS_REPORT_AFTER = 10;
    // Lasting lags are reported again every this many steps.
    static constexpr int REPORT_EVERY = 60;

    Performance();
    static void bind(ClassBinder<Performance>& b);

    // One step's check with the readings given: frame rate `fps`, `physics_time` seconds of
    // work in the last step, `step_time` the step's duration, `msec` since start.
    void check(double fps, double physics_time, double step_time, uint64_t msec);
    // The statistics as one JSON object, keys in a fixed order.
    std::string dump_json() const;

    // Where the lines go (standard error unless a test says otherwise).
    void set_output(std::ostream* out) { out_ = out; }

    int max_fps = 60;
    int fps_lag = 0;
    int physics_lag = 0;

protected:
    void _enter_tree() override;
    void _physics_process(double delta) override;

private:
    std::ostream& out() const;

    std::ostream* out_ = nullptr;
};

}  // namespace pello

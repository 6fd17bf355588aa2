// The speedrun timer ends with the run: a player who jumps into the shine stops it there,
// in the air, and the time shown stays as it was.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "game/classes/global/speedrun_timer.h"
#include "tests/game/game_run.h"

namespace pello::testing {
namespace {

std::string shown_total(const SpeedrunTimer& timer) {
    return timer.total_label()->get_text() + timer.total_ms_label()->get_text();
}

TEST(ShineTimer, JumpingIntoTheShineStopsTheTimerAtThatStep) {
    GameRun run("tests/timer/shine_jump");
    SpeedrunTimer* timer = run.singleton().timer();
    ASSERT_TRUE(timer && timer->total_label() && timer->total_ms_label());
    timer->running = true;
    PlayerCharacter* p = run.player();
    ASSERT_TRUE(p);
    run.step(5);
    run.press("jump");
    int frames_before = timer->frames;
    int steps = 0;
    while (!p->locked && steps < 60) {
        frames_before = timer->frames;
        run.step();
        ++steps;
    }
    ASSERT_TRUE(p->locked) << "the jump reaches the shine";
    EXPECT_FALSE(p->is_on_floor()) << "collected in the air, where no finish line can see it";
    EXPECT_FALSE(timer->running);
    // The step of the touch is the last one counted.
    EXPECT_EQ(timer->frames, frames_before + 1);
    const int stopped_at = timer->frames;
    const std::string shown = shown_total(*timer);
    run.release("jump");
    run.step(120);
    EXPECT_EQ(timer->frames, stopped_at);
    EXPECT_EQ(shown_total(*timer), shown);
}

}  // namespace
}  // namespace pello::testing

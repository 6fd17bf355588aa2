// The mountain course played as a player would: the first room's tower shine, then the main
// path through the door, the ice cave (the rocket nozzle, the logs over the pit, the Klonder
// that drops again and again, the rocket blast up the cliff) and the pipe to the summit shine.

#include <gtest/gtest.h>

#include "engine/render/render_server.h"
#include "game/classes/entity/enemy/klonder/klonder.h"
#include "tests/rooms2/steering.h"

namespace pello {
namespace {

using testing::enter;
using testing::GameRun;
using testing::reach_shine;
using testing::saved_shines;
using testing::steer_to;

constexpr const char* ROOM_1 = "scenes/levels/mountain_1/mountain_1_1";
constexpr const char* ROOM_2 = "scenes/levels/mountain_1/mountain_1_2";
constexpr const char* ROOM_3 = "scenes/levels/mountain_1/mountain_1_3";

// The big rock and the two snow steps of the first room.
const std::vector<testing::Span> FOOTHILLS_JUMPS = {{360, 372}, {1360, 1390}, {1520, 1545}};

// In the ice cave: takes the rocket nozzle from its box, crosses the logs over the pit and
// waits in front of the Klonder that drops again and again until it has risen clear.
::testing::AssertionResult past_the_cave_klonder(GameRun& run) {
    // The rocket box: run into it, then turn back for the nozzle it drops.
    if (auto r = steer_to(run, 480); !r) return r;
    if (auto r = steer_to(run, 440); !r) return r;
    run.step(30);
    if (run.player()->pack.current_nozzle != Singleton::ROCKET)
        return ::testing::AssertionFailure() << "the rocket nozzle is not on";
    if (auto r = steer_to(run, 1400, {{870, 895}, {1030, 1055}, {1215, 1247}}); !r) return r;
    auto* klonder = dynamic_cast<Klonder*>(run.tree.get_current_scene()->get_node_or_null("KlonderCorridor"));
    if (!klonder) return ::testing::AssertionFailure() << "no KlonderCorridor";
    const double rest_y = klonder->get_position().y;
    for (int waited = 0; !(klonder->_state == Klonder::RISING && klonder->get_position().y < rest_y + 30); ++waited) {
        if (waited == 600) return ::testing::AssertionFailure() << "the Klonder never rose";
        run.step();
    }
    return ::testing::AssertionSuccess();
}

TEST(MountainPlaythrough, OverTheRockTheLogsAndUnderTheKlonderToTheTowerShine) {
    GameRun run(ROOM_1);
    run.tree.service<RenderServer>().set_window_size({640, 360});
    std::vector<testing::Span> jumps = FOOTHILLS_JUMPS;
    jumps.push_back({2050, 2100});  // the double jump onto the tower
    ASSERT_TRUE(reach_shine(run, "ShineFoothills", jumps));
    EXPECT_EQ(run.singleton().red_coin_total, 1) << "the red coin under the Klonder is on the way";
    EXPECT_EQ(saved_shines("mountain_1"), std::vector<std::string>{std::string(ROOM_1) + ":ShineFoothills"});
}

TEST(MountainPlaythrough, FromTheFoothillsThroughTheIceCaveToTheSummitShine) {
    GameRun run(ROOM_1);
    run.tree.service<RenderServer>().set_window_size({640, 360});
    ASSERT_TRUE(steer_to(run, 1800, FOOTHILLS_JUMPS));
    ASSERT_TRUE(enter(run, "up", ROOM_2));

    ASSERT_TRUE(past_the_cave_klonder(run));
    const int hp = run.player()->health.hp;
    ASSERT_TRUE(steer_to(run, 1860));
    EXPECT_EQ(run.player()->health.hp, hp) << "the Klonder stays clear of a player who waits for it";

    // The rocket blast up the cliff, drifting right onto its top.
    run.press("aquapak");
    run.press("right");
    run.step(60);
    run.release("aquapak");
    ASSERT_TRUE(steer_to(run, 2560));
    ASSERT_TRUE(enter(run, "down", ROOM_3));

    ASSERT_TRUE(reach_shine(run, "ShineSummit", {{470, 505}, {715, 745}, {955, 985}, {1195, 1225}}));
    EXPECT_EQ(saved_shines("mountain_1"), std::vector<std::string>{std::string(ROOM_3) + ":ShineSummit"});
}

TEST(MountainPlaythrough, TheIceCaveShineIsARocketBlastPastTheKlonder) {
    GameRun run(ROOM_2);
    run.tree.service<RenderServer>().set_window_size({640, 360});
    ASSERT_TRUE(past_the_cave_klonder(run));
    // Beside the ledge, a blast straight up, then a drift left onto it once above it.
    ASSERT_TRUE(steer_to(run, 1750));
    run.press("aquapak");
    bool on_ledge = false;
    for (int steps = 0; steps < 240 && !on_ledge; ++steps) {
        const Vector2 at = run.player()->get_global_position();
        if (at.y < -175 && at.x > 1665)
            run.press("left");
        else
            run.release("left");
        run.step();
        on_ledge = run.player()->is_on_floor() && run.player()->get_global_position().y < -140;
    }
    run.release("aquapak");
    ASSERT_TRUE(on_ledge) << "the blast does not carry the player onto the ledge";
    ASSERT_TRUE(reach_shine(run, "ShineIceCave"));
    EXPECT_EQ(saved_shines("mountain_1"), std::vector<std::string>{std::string(ROOM_2) + ":ShineIceCave"});
}

// The Klonder hung over the ice past the logs waits for its signal, whoever walks beneath it;
// the switch by the Klonder sign, which the player walks into, drops it behind them.
TEST(MountainPlaythrough, TheSwitchBySignDropsTheKlonderBehindThePlayer) {
    GameRun run(ROOM_1);
    auto* klonder = dynamic_cast<Klonder*>(run.tree.get_current_scene()->find_node("KlonderBehind"));
    ASSERT_TRUE(klonder);
    EXPECT_EQ(klonder->attack_mode, Klonder::AWAIT_INPUT);
    const double rest_y = klonder->get_position().y;
    const int hp = run.player()->health.hp;
    ASSERT_TRUE(steer_to(run, 750, FOOTHILLS_JUMPS));
    EXPECT_EQ(klonder->_state, Klonder::WAITING) << "walking beneath it does not drop it";
    ASSERT_TRUE(steer_to(run, 840, FOOTHILLS_JUMPS));
    int steps = 0;
    for (; steps < 120 && klonder->_state != Klonder::GROUNDED; ++steps) run.step();
    EXPECT_EQ(klonder->_state, Klonder::GROUNDED) << "the switch never dropped it";
    EXPECT_GT(klonder->get_position().y, rest_y + 50);
    EXPECT_EQ(run.player()->health.hp, hp) << "it lands behind the player";
}

}  // namespace
}  // namespace pello

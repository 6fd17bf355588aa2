// The fortress course played as a player would, along its main path: through the crates that
// bar the gate passage (spun to pieces), over the drawbridge and the tipping log, through the
// double doors into the great hall (the turbo nozzle), down and up its lower hall, and by
// pipe into the keep tower, up to the shine at its top.

#include <gtest/gtest.h>

#include "engine/render/render_server.h"
#include "game/classes/solid/breakable_box/breakable_box.h"
#include "tests/rooms2/steering.h"

namespace pello {
namespace {

using testing::enter;
using testing::GameRun;
using testing::reach_shine;
using testing::saved_shines;
using testing::steer_to;

constexpr const char* ROOM_1 = "scenes/levels/fortress_1/fortress_1_1";
constexpr const char* ROOM_2 = "scenes/levels/fortress_1/fortress_1_2";
constexpr const char* ROOM_3 = "scenes/levels/fortress_1/fortress_1_3";

// Spins in front of a crate until it is gone (a crate breaks into pieces and frees itself).
::testing::AssertionResult spin_through(GameRun& run, const char* crate) {
    Node* room = run.tree.get_current_scene();
    if (!room->get_node_or_null(crate)) return ::testing::AssertionFailure() << "no crate " << crate;
    for (int tries = 0; tries < 5 && room->get_node_or_null(crate); ++tries) {
        run.press("spin");
        run.step(2);
        run.release("spin");
        run.step(30);
    }
    if (room->get_node_or_null(crate)) return ::testing::AssertionFailure() << crate << " still stands";
    return ::testing::AssertionSuccess();
}

TEST(FortressPlaythrough, FromTheGatehouseThroughTheGreatHallToTheKeepShine) {
    GameRun run(ROOM_1);
    run.tree.service<RenderServer>().set_window_size({640, 360});

    // The gate passage is too low to jump the crates: they are spun apart.
    ASSERT_TRUE(steer_to(run, 736));
    ASSERT_TRUE(spin_through(run, "CrateGate1"));
    ASSERT_TRUE(steer_to(run, 796));
    ASSERT_TRUE(spin_through(run, "CrateGate2"));
    ASSERT_TRUE(steer_to(run, 2320, {{1395, 1415}, {1545, 1570}, {1860, 1890}}));
    ASSERT_TRUE(enter(run, "up", ROOM_2));

    // The turbo box: run into it, then turn back for the nozzle it drops.
    ASSERT_TRUE(steer_to(run, 580));
    ASSERT_TRUE(steer_to(run, 540));
    run.step(30);
    EXPECT_TRUE(run.player()->pack.collected_nozzles[Singleton::TURBO - 1]);
    ASSERT_TRUE(steer_to(run, 1840, {{1160, 1190}, {1220, 1250}}));
    ASSERT_TRUE(enter(run, "down", ROOM_3));

    ASSERT_TRUE(
        reach_shine(run, "ShineKeep", {{560, 590}, {720, 750}, {860, 895}, {1030, 1060}, {1260, 1290}, {1420, 1450}}));
}

TEST(FortressPlaythrough, TheGatehouseShineIsUpTheWoodenPlatformsPastTheKablit) {
    GameRun run(ROOM_1);
    run.tree.service<RenderServer>().set_window_size({640, 360});
    ASSERT_TRUE(reach_shine(run, "ShineGatehouse", {{330, 350}, {450, 470}, {580, 600}}));
    EXPECT_EQ(saved_shines("fortress_1"), std::vector<std::string>{std::string(ROOM_1) + ":ShineGatehouse"});
}

}  // namespace
}  // namespace pello

// The whole first level played as a player would: from the start of the first room, through
// its door into the second room, on to the shine and back to the castle lobby, with the shine
// saved and still there when the game starts again. The player is steered by where it
// stands (jump where the ground rises or a run stalls, stroke while swimming), so small
// moves of an object do not break the run, but a room made unbeatable does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/file_access.h"
#include "engine/render/render_server.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/classes/pickup/shine/shine.h"
#include "tests/rooms2/steering.h"

namespace pello {
namespace {

using testing::GameRun;
using testing::Span;
using testing::Steering;

constexpr const char* ROOM_1 = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* ROOM_2 = "scenes/levels/tutorial_1/tutorial_1_2";
constexpr const char* LOBBY = "scenes/levels/castle/lobby/castle_lobby";

// The first room's ledges (one, two and three jumps high) and the pit too wide to jump
// without a dive.
const std::vector<Span> ROOM_1_JUMPS = {{540, 600}, {700, 960}, {1060, 1500}, {2178, 2186}};
constexpr double ROOM_1_DIVE_AT = 2210;
// The door of the first room, and the x to stop at in front of it.
constexpr double DOOR_1_X = 2720;

TEST(TutorialPlaythrough, FromTheFirstRoomThroughTheDoorToTheShineAndTheLobby) {
    // A user folder of this test's own, read again by the second start below.
    const std::filesystem::path user = std::filesystem::path(PELLO_TEST_TMP) / "tutorial_playthrough";
    std::filesystem::remove_all(user);
    setenv("PELLO_USER_DIR", user.c_str(), 1);
    GameRun run(ROOM_1);
    run.tree.service<RenderServer>().set_window_size({640, 360});
    // Entered as the title's Story enters it, so the speedrun timer times the course.
    run.singleton().warp_to(ROOM_1, nullptr, Vector2(110, 153));
    run.step(2);

    Steering room_1(run, DOOR_1_X, ROOM_1_JUMPS, ROOM_1_DIVE_AT);
    int steps = 0;
    while (steps < 60 * 60 && run.player() && run.player()->health.hp > 0 &&
           run.player()->get_global_position().x < DOOR_1_X - 6) {
        room_1.decide();
        run.step();
        ++steps;
    }
    ASSERT_TRUE(run.player() && run.tree.current_scene_path() == ROOM_1) << "the player died in the first room";
    ASSERT_GE(run.player()->get_global_position().x, DOOR_1_X - 6)
        << "stuck in the first room after " << steps << " steps, furthest x " << room_1.furthest_x;
    room_1.release_all();
    run.step(30);  // come to rest on the ground in front of the door
    ASSERT_TRUE(run.player()->is_on_floor());
    EXPECT_GT(run.player()->health.hp, 0);

    run.press("up");
    for (steps = 0; steps < 300 && run.tree.current_scene_path() != ROOM_2; ++steps) run.step();
    run.release("up");
    ASSERT_EQ(run.tree.current_scene_path(), ROOM_2) << "the door leads to the second room";
    run.step(30);
    ASSERT_TRUE(run.player());
    EXPECT_NEAR(run.player()->get_global_position().x, 200, 8) << "the player comes out of the door";

    Node* room = run.tree.get_current_scene();
    auto* shine = dynamic_cast<Shine*>(room->get_node_or_null("Shine1"));
    ASSERT_TRUE(shine);
    Steering room_2(run, shine->get_global_position().x);
    // A death reloads the room (and frees this shine), so the run stops at the first one.
    for (steps = 0; steps < 60 * 60 && shine->play_time == 0; ++steps) {
        room_2.decide();
        run.step();
        if (run.tree.get_current_scene() != room || !run.player() || run.player()->health.hp <= 0) break;
    }
    ASSERT_EQ(run.tree.get_current_scene(), room) << "the player died in the second room";
    ASSERT_GT(shine->play_time, 0) << "the shine is not reached; furthest x " << room_2.furthest_x;
    const int run_frames = run.singleton().timer()->frames;

    // After the celebration the end screen goes on to the lobby, in front of the tutorial's door.
    room_2.release_all();
    for (steps = 0; steps < 600 && run.tree.current_scene_path() != LOBBY; ++steps) {
        run.step();
        // The end screen's Continue, once it is up.
        if (Node* end = run.singleton().get_node_or_null("ShineEnd")) end->call("go_on");
    }
    ASSERT_EQ(run.tree.current_scene_path(), LOBBY);
    run.step(30);
    ASSERT_TRUE(run.player());
    EXPECT_NEAR(run.player()->get_global_position().x, 200, 2);

    const Json saved = Json::parse(*read_file(ProgressKeeper::PATH));
    const Json& tutorial = saved["courses"]["tutorial_1"];
    EXPECT_EQ(tutorial["shines"],
              Json::parse(R"([{"room": "scenes/levels/tutorial_1/tutorial_1_2", "node": "Shine1"}])"));
    EXPECT_EQ(tutorial["best_time_frames"], run_frames) << "the timer's count when the shine was touched";
    EXPECT_EQ(saved["courses"]["mountain_1"]["open"], true) << "one shine opens the second course";

    // The next start of the game knows it.
    GameRun again("scenes/menus/title/title");
    ProgressKeeper* progress = ProgressKeeper::of(*again.tree.get_root());
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->story_done());
    EXPECT_EQ(progress->progress().shine_total(), 1);
    unsetenv("PELLO_USER_DIR");
}

}  // namespace
}  // namespace pello

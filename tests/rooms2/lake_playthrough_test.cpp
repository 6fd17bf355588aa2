// The lake course's main path played from a recorded input script, as the headless runner
// plays one: from the start of the shore, across the lake, through the door into the grotto
// and on to the grotto's shine, which is counted and saved as the course's first. The script
// is a player's keys at fixed steps, so a change to the rooms or the moves on the way shows
// here as a run that no longer arrives. The islet's ruin is played the same way from the
// keys its Mopsi teaches.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/io/file_access.h"
#include "engine/io/json.h"
#include "engine/platform/input_script.h"
#include "engine/render/render_server.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/pickup/shine/shine.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

constexpr const char* SHORE = "scenes/levels/lake_1/lake_1_1";
constexpr const char* GROTTO = "scenes/levels/lake_1/lake_1_2";
constexpr const char* ISLET = "scenes/levels/lake_1/lake_1_3";

// Plays `script` in `run` from its first step to `steps`, stopping early when `done` says so.
template <class Done>
void play(GameRun& run, const InputScript& script, int64_t steps, const Done& done) {
    for (int64_t step = 1; step <= steps && !done(); ++step) {
        for (const InputScriptEvent& e : script.events_before(step)) {
            if (e.pressed) {
                run.press(e.action);
            } else {
                run.release(e.action);
            }
        }
        run.step();
    }
}

InputScript::ActionCheck actions_of(GameRun& run) {
    const InputMap& map = run.tree.get_input().get_input_map();
    return [&map](std::string_view action) { return map.has_action(action); };
}

TEST(LakePlaythrough, RecordedKeysCrossTheLakeIntoTheGrottoToItsShine) {
    GameRun run(SHORE);
    run.tree.service<RenderServer>().set_window_size({640, 360});
    std::string error;
    std::optional<InputScript> script =
        InputScript::load(std::string(PELLO_TESTS_DIR) + "/lake_main_path.input", actions_of(run), &error);
    ASSERT_TRUE(script) << error;
    const int64_t last = script->events().back().step;

    bool through_door = false;
    Shine* shine = nullptr;
    std::string died_in;
    play(run, *script, last + 600, [&] {
        if (!run.player() || run.player()->health.hp <= 0) {
            died_in = run.tree.current_scene_path();
            return true;
        }
        if (!through_door && run.tree.current_scene_path() == GROTTO) {
            through_door = true;
            shine = dynamic_cast<Shine*>(run.tree.get_current_scene()->get_node_or_null("ShineGrotto"));
        }
        return shine && shine->play_time > 0;
    });
    ASSERT_EQ(died_in, "") << "the player died";
    ASSERT_TRUE(through_door) << "the shore's door was not reached; the player stopped at x "
                              << run.player()->get_global_position().x;
    ASSERT_TRUE(shine);
    EXPECT_GT(shine->play_time, 0) << "the grotto's shine is not reached; the player stopped at x "
                                   << run.player()->get_global_position().x;

    ProgressKeeper* keeper = ProgressKeeper::of(*run.tree.get_root());
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->progress().shine_total(), 1);
    const CourseProgress* lake = keeper->progress().find("lake_1");
    ASSERT_TRUE(lake);
    EXPECT_EQ(lake->shines, (std::set<RoomThing>{{GROTTO, "ShineGrotto"}}));
    const std::optional<std::string> saved = read_file(ProgressKeeper::PATH);
    ASSERT_TRUE(saved) << "the shine is written at once";
    EXPECT_EQ(Json::parse(*saved)["courses"]["lake_1"]["shines"],
              Json::parse(R"([{"room": "scenes/levels/lake_1/lake_1_2", "node": "ShineGrotto"}])"));
}

// What Mopsi teaches at the islet's ruin: with the back to the ruin, a crouch and a jump
// make a backflip that lands on top, where the shine is; a plain jump falls short.
TEST(LakePlaythrough, ABackflipWithTheBackToTheRuinLandsOnItsShine) {
    struct Case {
        const char* keys;
        bool reaches;
    } cases[] = {
        {"2 +left\n4 -left\n20 +dive\n30 +jump\n31 -dive\n40 +right\n70 -jump\n", true},
        {"2 +left\n4 -left\n30 +jump\n40 +right\n70 -jump\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        GameRun run(ISLET);
        run.tree.service<RenderServer>().set_window_size({640, 360});
        auto* shine = dynamic_cast<Shine*>(run.tree.get_current_scene()->get_node_or_null("ShineRuin"));
        ASSERT_TRUE(shine);
        run.player()->set_global_position({1466, 153});
        std::string error;
        std::optional<InputScript> script = InputScript::parse(c.keys, "keys", actions_of(run), &error);
        ASSERT_TRUE(script) << error;
        play(run, *script, 150, [&] { return shine->play_time > 0; });
        EXPECT_EQ(shine->play_time > 0, c.reaches) << "the player is at " << run.player()->get_global_position().y;
    }
}

}  // namespace
}  // namespace pello

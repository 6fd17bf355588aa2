// The pause menu's map from the course list and the saved progress: in a room of a course it
// shows that course in full (its rooms with the player's picked out, each shine lit or dim by
// name, a red coin per coin in its rooms, its best time); in the lobby a line per course, the
// locked ones saying what they need. The HUD's shine counter counts the saved shines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/progress_keeper.h"
#include "game/gui/pause/map_course.h"
#include "game/gui/pause/pause_button.h"
#include "game/gui/pause/pause_content.h"
#include "game/gui/pause/shine_map.h"
#include "tests/game/game_run.h"
#include "tests/hud/hud_paths.h"

namespace pello::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* ICE_CAVES = "scenes/levels/mountain_1/mountain_1_2";
constexpr const char* LOBBY = "scenes/levels/castle/lobby/castle_lobby";

// The tutorial done; on the mountain its first shine, two red coins of its first room and one
// of the second, and a best time of 5321 steps.
constexpr const char* PROGRESS = R"({"version": 1, "courses": {
  "tutorial_1": {"open": true, "shines": [{"room": "scenes/levels/tutorial_1/tutorial_1_2", "node": "Shine1"}],
                 "red_coins": [{"room": "scenes/levels/tutorial_1/tutorial_1_1", "node": "CoinRed1"}]},
  "mountain_1": {"open": true,
                 "shines": [{"room": "scenes/levels/mountain_1/mountain_1_1", "node": "ShineFoothills"}],
                 "red_coins": [{"room": "scenes/levels/mountain_1/mountain_1_1", "node": "CoinRed1"},
                               {"room": "scenes/levels/mountain_1/mountain_1_1", "node": "CoinRed2"},
                               {"room": "scenes/levels/mountain_1/mountain_1_2", "node": "CoinRed3"}],
                 "best_coins": 20, "best_time_frames": 5321}}})";

class MapPage : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(PELLO_TEST_TMP) / "map" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "progress.json") << PROGRESS;
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
    }
    void TearDown() override { unsetenv("PELLO_USER_DIR"); }

    // Starts `room`, opens the pause menu and its map tab.
    ShineMap* open_map(GameRun& run) {
        run.step(2);
        run.press("pause");
        run.frames(1);
        run.release("pause");
        run.frames(5);
        auto* button = hud_part<PauseButton>(run.tree, "PauseMenu/ButtonMap");
        EXPECT_TRUE(button);
        if (!button) return nullptr;
        button->set_pressed(true);
        run.frames(2);
        auto* map = hud_part<ShineMap>(run.tree, "PauseMenu/MapMenu");
        EXPECT_TRUE(map && map->is_visible_in_tree());
        return map;
    }
    static std::string text(const Node& node, const std::string& path) {
        auto* label = dynamic_cast<Label*>(node.get_node_or_null(path));
        return label ? label->get_text() : "<no " + path + ">";
    }
    // "Collected" or "Missing" for each shine row or coin cell, in order.
    static std::vector<std::string> states(const Node& node, const std::string& path) {
        std::vector<std::string> names;
        if (Node* parent = node.get_node_or_null(path)) {
            for (Node* child : parent->get_children()) {
                const std::string& name = child->get_name();
                names.push_back(name.substr(0, name.find_first_of("0123456789")));
            }
        }
        return names;
    }
    // The texts of a list's labels, in order ("Rooms"; "Shines" rows hold theirs one deeper).
    static std::vector<std::string> texts(const Node& node, const std::string& path) {
        std::vector<std::string> out;
        if (Node* parent = node.get_node_or_null(path)) {
            for (Node* child : parent->get_children()) {
                auto* label = dynamic_cast<Label*>(child);
                for (int i = 0; !label && i < child->get_child_count(); ++i)
                    label = dynamic_cast<Label*>(child->get_child(i));
                out.push_back(label ? label->get_text() : "?");
            }
        }
        return out;
    }
    fs::path dir_;
};

TEST_F(MapPage, InACourseRoomTheMapShowsThatCourseFromTheProgress) {
    GameRun run(ICE_CAVES);
    ShineMap* map = open_map(run);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->get("shown_course").as_string(), "mountain_1");
    const std::vector<MapCourse*> entries = map->entries();
    ASSERT_EQ(entries.size(), 1u);
    const MapCourse& course = *entries[0];
    EXPECT_EQ(text(course, "Title"), "Frostpeak Climb");
    EXPECT_EQ(text(course, "BestTime"), "Best time  1:28.683");
    EXPECT_EQ(texts(course, "Rooms"), (std::vector<std::string>{"Foothills", "Ice Caves", "Summit"}));
    EXPECT_EQ(text(course, "Rooms/Here"), "Ice Caves") << "the player's room is picked out";
    EXPECT_EQ(text(course, "ShineCount"), "Shines  1 / 3");
    EXPECT_EQ(texts(course, "Shines"),
              (std::vector<std::string>{"On the Snow Tower", "Above the Dropping Block", "Top of the Mountain"}));
    EXPECT_EQ(states(course, "Shines"), (std::vector<std::string>{"Collected", "Missing", "Missing"}));
    // Eight red coins in the course's rooms, in room order; three of them saved.
    EXPECT_EQ(text(course, "RedCoins"), "Red coins  3 / 8");
    EXPECT_EQ(states(course, "CoinGroup"), (std::vector<std::string>{"Collected", "Collected", "Missing", "Missing",
                                                                     "Collected", "Missing", "Missing", "Missing"}));
    // The room's box gives the rocket nozzle, and no box of the course another.
    for (auto [icon, shown] : {std::pair{"Hover", false}, std::pair{"Rocket", true}, std::pair{"Turbo", false}}) {
        auto* sprite = dynamic_cast<CanvasItem*>(course.get_node_or_null(std::string("AquapakGroup/") + icon));
        ASSERT_TRUE(sprite) << icon;
        EXPECT_EQ(sprite->is_visible(), shown) << icon;
    }
    EXPECT_DOUBLE_EQ(map->max_height, course.entry_height());
    EXPECT_GT(course.entry_height(), 60 + 3 * MapCourse::SHINE_ROW) << "tall enough for every shine";
}

TEST_F(MapPage, ARedCoinCollectedInTheRoomLightsItsIconNextTimeTheMapOpens) {
    GameRun run(ICE_CAVES);
    run.step(2);
    ProgressKeeper* keeper = ProgressKeeper::of(*run.tree.get_root());
    Node* coin = run.tree.get_current_scene()->get_node_or_null("CoinRed1");
    ASSERT_TRUE(keeper && coin);
    keeper->collect_red_coin(*coin);
    ShineMap* map = open_map(run);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->entries().size(), 1u);
    EXPECT_EQ(text(*map->entries()[0], "RedCoins"), "Red coins  4 / 8");
    EXPECT_EQ(states(*map->entries()[0], "CoinGroup")[2], "Collected") << "the coin's cell, by the saved path";
}

TEST_F(MapPage, TheMapFollowsTheLanguage) {
    GameRun run(ICE_CAVES);
    ShineMap* map = open_map(run);
    ASSERT_TRUE(map);
    run.tree.service<TranslationServer>().set_locale("es");
    run.frames(2);
    ASSERT_EQ(map->entries().size(), 1u);
    EXPECT_EQ(text(*map->entries()[0], "Title"), "Ascenso al Pico Helado");
    EXPECT_EQ(text(*map->entries()[0], "ShineCount"), "Soles  1 / 3");
}

TEST_F(MapPage, InTheLobbyEveryCourseHasALine) {
    GameRun run(LOBBY);
    ShineMap* map = open_map(run);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->get("shown_course").as_string(), "");
    const CourseList& list = ProgressKeeper::of(*run.tree.get_root())->courses();
    const std::vector<MapCourse*> entries = map->entries();
    ASSERT_EQ(entries.size(), list.courses.size());
    const std::pair<const char*, const char*> lines[] = {
        {"Tutorial Island", "Shines  1 / 1      Red coins  1 / 2"},
        {"Frostpeak Climb", "Shines  1 / 3      Red coins  3 / 8"},
        {"Lakeside Grotto", "Needs 1 shine"},
        {"Stonehold Fortress", "Needs 4 shines"},
    };
    double top = 0;
    for (size_t i = 0; i < entries.size() && i < std::size(lines); ++i) {
        EXPECT_EQ(text(*entries[i], "Title"), lines[i].first);
        EXPECT_EQ(text(*entries[i], "Summary"), lines[i].second);
        EXPECT_FLOAT_EQ(entries[i]->get_margin(Control::SIDE_TOP), real_t(top)) << "one under the other";
        top += entries[i]->entry_height();
    }
    EXPECT_EQ(text(*entries[1], "BestTime"), "Best time  1:28.683");
    EXPECT_EQ(text(*entries[2], "BestTime"), "") << "a locked course has no time to show";
    EXPECT_DOUBLE_EQ(map->max_height, top);
}

TEST_F(MapPage, TheShineCounterCountsTheSavedShines) {
    GameRun run(ICE_CAVES);
    run.step(2);
    auto* counter = hud_part<Label>(run.tree, "Stats/ShineRow/Count");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->get_text(), "2");
    ProgressKeeper::of(*run.tree.get_root())->new_game();
    run.frames(1);
    EXPECT_EQ(counter->get_text(), "0");
}

}  // namespace
}  // namespace pello::testing

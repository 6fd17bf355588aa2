// A script made from blocks, attached to a script trigger in the designer: it runs in test
// play, and again the same after the level is saved and opened.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "game/classes/script/script_trigger.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/gui/dialog_box/dialog_box.h"
#include "tests/designer/designer_fixture.h"
#include "tests/vqs/vqs_editor.h"

namespace pello {
namespace {

constexpr const char* SHIPPED = "scenes/menus/level_designer/level_designer";
constexpr int PLAYER_START = 0;
constexpr int SCRIPT_TRIGGER = 37;

class DesignerScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(PELLO_TEST_TMP) / "designer_script_user" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
    }
    void TearDown() override { unsetenv("PELLO_USER_DIR"); }
    std::filesystem::path dir_;
};

// Start, say a line, spawn a coin: built from blocks and saved as a graph file.
std::string saved_graph() {
    testing::VqsEditor ed;
    VqsPiece* start = ed.piece("start", {40, 30});
    VqsPiece* say = ed.piece("say", {}, {"Look, a coin!"});
    testing::VqsEditor::attach(start, say);
    testing::VqsEditor::attach(say, ed.piece("spawn", {}, {"CoinYellow", "96", "-24"}));
    EXPECT_TRUE(ed.main->save_graph("user://scripts/coin.json"));
    return read_file("user://scripts/coin.json").value_or("");
}

// Test play, the player walked into the trigger: what the script did.
void expect_script_runs(testing::DesignerRun& d) {
    ASSERT_TRUE(d.main().start_test_play());
    d.run.step(2);
    Node* items = d.main().get_node("Items");
    const int before = items->get_child_count();
    auto* box = d.main().get_node_as<DialogBox>("Player/Camera/HUD/HUDControl/DialogBox");
    EXPECT_FALSE(box->active);
    PlayerCharacter* player = d.run.player();
    player->set_position(Vector2(64, player->get_position().y));
    d.run.step(3);
    EXPECT_TRUE(box->active) << "the line shows";
    ASSERT_EQ(items->get_child_count(), before + 1) << "the coin appears";
    auto* coin = dynamic_cast<Node2D*>(items->get_children().back());
    EXPECT_EQ(coin->get_class(), "CoinEntity");
    EXPECT_EQ(coin->get_position(), Vector2(96, -24));
}

TEST_F(DesignerScript, ATriggerRunsItsGraphInTestPlayBeforeAndAfterSaving) {
    const std::string graph = saved_graph();
    ASSERT_FALSE(graph.empty());
    const std::string level = (dir_ / "scripted.lvl").string();
    Bytes saved;
    {
        testing::DesignerRun d(SHIPPED);
        d.put(PLAYER_START, Vector2(-64, 0));
        LdItem* trigger = d.put(SCRIPT_TRIGGER, Vector2(64, 0));
        trigger->set_property("Script", Variant(graph));
        trigger->set_property("Size", Variant(Vector2(32, 96)));
        d.main().place_terrain({{-200, 16}, {300, 16}, {300, 64}, {-200, 64}, {-200, 16}});
        ASSERT_TRUE(d.main().save_level(level));
        saved = d.main().level_bytes();
        LogCapture log;
        expect_script_runs(d);
        EXPECT_EQ(log.error_count(), 0);
    }
    testing::DesignerRun d(SHIPPED);
    ASSERT_TRUE(d.main().open_level(level));
    d.run.step(1);
    EXPECT_EQ(d.main().level_bytes(), saved) << "the script survives save and open byte for byte";
    expect_script_runs(d);
}

}  // namespace
}  // namespace pello

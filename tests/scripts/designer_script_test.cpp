// A script made from blocks, attached to a script trigger in the designer: it runs in test
// play, and again the same after the level is saved and opened.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "game/classes/script/level_script.h"
#include "game/classes/script/script_trigger.h"
#include "game/classes/serializers/level_settings.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "engine/ui/line_edit.h"
#include "game/gui/dialog_box/dialog_box.h"
#include "game/scenes/menus/level_designer/fields/text_field.h"
#include "game/scenes/menus/level_designer/ld_ui.h"
#include "game/scenes/menus/level_designer/property_menu.h"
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
    // EXPECT rather than ASSERT, as the function returns a value. If the file cannot be read the
    // result is an empty string, which the caller can check.
    EXPECT_TRUE(ed.main->save_graph("user://scripts/coin.json"));
    return read_file("user://scripts/coin.json").value_or("");
}

// Test play, the player walked into the trigger: what the script did.
void expect_script_runs(testing::DesignerRun& d) {
    ASSERT_TRUE(d.main().start_test_play());
    d.run.step(2);
    Node* items = d.main().get_node("Items");
    // Counted after test play has started, so the level's own items are included and the script's
    // coin shows as exactly one more.
    const int before = items->get_child_count();
    auto* box = d.main().get_node_as<DialogBox>("Player/Camera/HUD/HUDControl/DialogBox");
    EXPECT_FALSE(box->active);
    PlayerCharacter* player = d.run.player();
    // Only x changes, so the player keeps its height and lands at the trigger's x of 64. Until
    // then the box must be closed, or the script ran too early.
    player->set_position(Vector2(64, player->get_position().y));
    d.run.step(3);
    EXPECT_TRUE(box->active) << "the line shows";
    ASSERT_EQ(items->get_child_count(), before + 1) << "the coin appears";
    // The new item is expected at the end of the list, as the last child of Items.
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
        // The first designer is destroyed at the end of this block, before the second opens the
        // file, so the script has to come back from the saved level.
        testing::DesignerRun d(SHIPPED);
        d.put(PLAYER_START, Vector2(-64, 0));
        LdItem* trigger = d.put(SCRIPT_TRIGGER, Vector2(64, 0));
        trigger->set_property("Script", Variant(graph));
        trigger->set_property("Size", Variant(Vector2(32, 96)));
        // Floor under both the player and the trigger, with its top edge at y 16. The first point
        // is repeated to close the outline.
        d.main().place_terrain({{-200, 16}, {300, 16}, {300, 64}, {-200, 64}, {-200, 16}});
        ASSERT_TRUE(d.main().save_level(level));
        // Taken before test play, so that what the run spawns or moves cannot be in the bytes
        // compared later.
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

// Enters text as a user would: focus first, since the key event is sent to the tree and not to the
// edit, then press and release of Enter, then a step for the result to take effect.
void enter_text(testing::DesignerRun& d, LineEdit* edit, const std::string& text) {
    edit->grab_focus();
    edit->set_text(text);
    for (bool pressed : {true, false}) {
        InputEvent e = InputEvent::make_key(Key::Enter, pressed);
        d.run.tree.input_event(e);
    }
    d.run.step(1);
}

TEST_F(DesignerScript, EnterOnASavedScriptsNameAttachesTheScriptItself) {
    saved_graph();
    testing::DesignerRun d(SHIPPED);
    // The designer's first start points user:// at a folder of its own; the script was saved here.
    setenv("PELLO_USER_DIR", dir_.c_str(), 1);
    d.put(PLAYER_START, Vector2(-64, 0));
    d.main().place_terrain({{-200, 16}, {300, 16}, {300, 64}, {-200, 64}, {-200, 16}});
    LdItem* trigger = d.put(SCRIPT_TRIGGER, Vector2(64, 0));
    auto* menu = d.main().get_node_as<PropertyMenu>("UILayer/PropertyMenu");
    menu->open_for(trigger);
    TextField* field = nullptr;
    // The row is found by its label, so its place in the list does not matter; if several matched,
    // the last one would be used.
    for (Node* row : menu->get_list()->get_children()) {
        auto* text = dynamic_cast<TextField*>(row);
        if (text && text->get_label_text() == "Script") field = text;
    }
    ASSERT_TRUE(field);
    // Typed here without an extension and further down as 'coin.json'; both have to attach the
    // same text.
    enter_text(d, field->get_edit(), "coin");
    const std::string attached = trigger->properties.get("Script", {}).as_string();
    EXPECT_EQ(attached.find('\n'), std::string::npos) << "one line, as a text property keeps it";
    std::string program;
    std::string error;
    ASSERT_TRUE(LevelScript::program_of(attached, program, error)) << error;
    // The attached text is turned into a program, and the call to spawn in it shows that the saved
    // graph was attached and not the typed name.
    EXPECT_NE(program.find("hc-call level spawn.S"), std::string::npos) << program;
    std::string why;
    EXPECT_EQ(LevelScript::attachment("no_such_script", why), "") << "any other text stays as typed";
    EXPECT_EQ(why, "");

    // The level's own script, from the level settings, runs when test play starts.
    trigger->set_property("Script", Variant(""));
    d.main().get_node_as<LdUi>("UILayer/LDUI")->on_settings_pressed();
    auto* edit = d.main().get_node_as<LineEdit>("UILayer/LDUI/LevelSettings/Fields/Script/Edit");
    ASSERT_TRUE(edit && edit->is_visible_in_tree());
    enter_text(d, edit, "coin.json");
    EXPECT_EQ(d.main().settings.get(LevelSettings::SCRIPT), attached);
    ASSERT_TRUE(d.main().start_test_play());
    d.run.step(2);
    EXPECT_TRUE(d.main().get_node_as<DialogBox>("Player/Camera/HUD/HUDControl/DialogBox")->active);
    EXPECT_EQ(d.main().get_node("Items")->get_children().back()->get_class(), "CoinEntity");
}

}  // namespace
}  // namespace pello

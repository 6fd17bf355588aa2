// Undo and redo in the designer, driven by the keys and buttons a user presses.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/line_edit.h"
#include "game/classes/ld_item/ld_polygon.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/scenes/menus/level_designer/designer_autosave.h"
#include "game/scenes/menus/level_designer/designer_camera.h"
#include "game/scenes/menus/level_designer/designer_prompt.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/ld_ui.h"
#include "game/scenes/menus/level_designer/polygon_editor.h"
#include "game/scenes/menus/level_designer/property_menu.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

// Emits "pressed" on the node itself, so what is tested is the handler behind the button and not
// whether a click lands on it. The assertion returns from this helper alone: with a wrong path the
// test is marked as failed, but the caller carries on with its next line.
void press_button(DesignerRun& d, const std::string& path) {
    auto* button = dynamic_cast<Button*>(d.main().get_node(path));
    ASSERT_TRUE(button) << path;
    button->emit_signal("pressed");
    d.run.step(1);
}

// Clicks each point but the last with "ld_keep_place" held and the last one after its release, so
// the final click is the one that ends the drawing. For four points that is three held clicks and
// one free one. The list must not be empty, because points.back() is read without a check.
void draw_polygon(DesignerRun& d, const char* button, std::vector<Vector2> points) {
    press_button(d, "UILayer/LDUI/ItemPane/PolygonList/" + std::string(button));
    d.run.press("ld_keep_place");
    for (size_t i = 0; i + 1 < points.size(); ++i) d.click_at(points[i]);
    d.run.release("ld_keep_place");
    d.click_at(points.back());
}

// One row of the table below. Whatever setup does happens before the first snapshot and is not
// counted, while act has to change the objects and add exactly one undo step, however many events
// it sends.
struct Change {
    const char* what;
    std::function<void(DesignerRun&)> setup;
    std::function<void(DesignerRun&)> act;
};

// Each row goes through the same cycle: set up, snapshot, act, snapshot, undo, redo, undo, redo.
// The two snapshots are the expected states, so a new kind of change needs only a row and no
// expected values of its own.
TEST(History, EveryKindOfChangeIsOneStepThatUndoesAndRedoes) {
    auto two_items = [](DesignerRun& d) {
        d.put(1, Vector2(0, 0));
        d.put(1, Vector2(64, 0));
    };
    // The rectangle runs from (-32, -32) to (96, 32), wide enough to take in both items, at x 0
    // and x 64.
    auto select_all = [](DesignerRun& d) { d.drag_select(Vector2(-32, -32), Vector2(96, 32)); };
    // An item with a count and a name, its property menu opened by a right click.
    auto item_with_its_menu = [](DesignerRun& d) {
        d.put(3, Vector2(0, 0));
        d.click_at(Vector2(0, 0));
        d.right(true);
        d.right(false);
    };
    const Change changes[] = {
        {"place", [](DesignerRun&) {}, [](DesignerRun& d) { d.put(0, Vector2(16, 16)); }},
        {"drag over many frames", [&](DesignerRun& d) { two_items(d), select_all(d); },
         [](DesignerRun& d) {
             // The mouse passes through six positions, x = 0, 8, ... 40, before the click that
             // drops the items. A history that recorded each frame of the drag would add more than
             // one step here and fail the count.
             d.actions().on_move_pressed();
             for (int x = 0; x <= 40; x += 8) d.mouse_to(Vector2(x, 8));
             d.left(true);
             d.left(false);
         }},
        {"duplicate", [&](DesignerRun& d) { two_items(d), select_all(d); },
         [](DesignerRun& d) {
             // Duplicating leaves the copies to be placed: the mouse carries them to (0, 64) and
             // the click puts them down. Both parts together must count as one step.
             d.actions().on_duplicate_pressed();
             d.mouse_to(Vector2(0, 64));
             d.left(true);
             d.left(false);
         }},
        {"delete", [&](DesignerRun& d) { two_items(d), select_all(d); }, [](DesignerRun& d) { d.key(Key::Delete); }},
        {"nudge run", [&](DesignerRun& d) { two_items(d), select_all(d); },
         [](DesignerRun& d) {
             // Three key presses in a row, the last with a modifier that makes the move larger,
             // have to merge into a single step.
             d.key(Key::Right);
             d.key(Key::Right);
             d.key(Key::Down, KeyModifiers{true, false, false, false});
         }},
        {"property typed", item_with_its_menu,
         [](DesignerRun& d) {
             auto* menu = dynamic_cast<PropertyMenu*>(d.main().get_node("UILayer/PropertyMenu"));
             ASSERT_TRUE(menu && menu->is_visible());
             // The menu is told the value after each keystroke, as a text field would report it:
             // 1, then 12, then 123. The key event that follows does not supply the digit, since
             // the value comes from the call. All three changes must merge, so that one undo goes
             // back to the value before typing began.
             for (const char* text : {"1", "12", "123"}) {
                 menu->on_value_changed("Count", Variant(std::atoi(text)));
                 d.key(Key::Num1);
             }
         }},
        {"name typed", item_with_its_menu,
         [](DesignerRun& d) {
             auto* menu = dynamic_cast<PropertyMenu*>(d.main().get_node("UILayer/PropertyMenu"));
             ASSERT_TRUE(menu && menu->is_visible());
             menu->on_value_changed("Name", Variant("Lamp"));
             d.key(Key::L);
         }},
        {"terrain drawn", [](DesignerRun&) {},
         [](DesignerRun& d) {
             draw_polygon(d, "NewStone", {{0, 0}, {64, 0}, {64, 64}, {0, 64}});
         }},
        {"water drawn", [](DesignerRun&) {},
         [](DesignerRun& d) {
             draw_polygon(d, "NewWater", {{0, 0}, {64, 0}, {64, 32}});
         }},
        {"cut", [&](DesignerRun& d) { two_items(d), select_all(d); }, [](DesignerRun& d) { d.ctrl(Key::X); }},
        {"paste", [&](DesignerRun& d) { two_items(d), select_all(d), d.ctrl(Key::C); },
         [](DesignerRun& d) {
             // The copy was made in setup, so only the paste falls between the two snapshots. The
             // cursor is moved first because it decides where the pasted items land.
             d.mouse_to(Vector2(200, 100));
             d.ctrl(Key::V);
         }},
    };
    for (const Change& c : changes) {
        // Adds the row's name to every failure reported in this pass, as the assertions below are
        // the same for all rows.
        SCOPED_TRACE(c.what);
        DesignerRun d;
        c.setup(d);
        LevelSnapshot before = d.main().snapshot();
        // Setup has usually pushed steps of its own, such as the placing of two items, so the
        // count is compared with this value and not with zero.
        size_t steps = d.main().session().history.undo_count();
        c.act(d);
        LevelSnapshot after = d.main().snapshot();
        // Without this check an act that did nothing would pass the undo comparison below, since
        // both snapshots would be equal. Only the objects of the snapshots are compared.
        ASSERT_FALSE(after.objects == before.objects);
        EXPECT_EQ(d.main().session().history.undo_count(), steps + 1);
        d.ctrl(Key::Z);
        EXPECT_TRUE(d.main().snapshot().objects == before.objects);
        d.ctrl(Key::Y);
        EXPECT_TRUE(d.main().snapshot().objects == after.objects);
        // Undoes again so that there is something to redo. Straight after Ctrl+Y the second
        // shortcut would have nothing to do, and the comparison would hold even if it were not
        // bound.
        d.ctrl(Key::Z);
        d.ctrl(Key::Z, true);
        EXPECT_TRUE(d.main().snapshot().objects == after.objects) << "Ctrl+Shift+Z redoes";
    }
}

TEST(History, TopBarButtonsUndoAndRedo) {
    DesignerRun d;
    d.put(1, Vector2(0, 0));
    press_button(d, "UILayer/LDUI/TopBar/Undo");
    EXPECT_TRUE(d.main().level_objects(0).empty());
    press_button(d, "UILayer/LDUI/TopBar/Redo");
    EXPECT_EQ(d.main().level_objects(0).size(), 1u);
}

// Every placing is its own step, at x = 0, 8, ... 1672. A history that kept only the last 200
// would leave ten items after 210 undos, so an empty level proves that none was dropped. The redo
// loop proves the same for the other direction.
TEST(History, KeepsMoreThanTwoHundredSteps) {
    DesignerRun d;
    constexpr int STEPS = 210;
    for (int i = 0; i < STEPS; ++i) d.put(1, Vector2(8 * i, 0));
    for (int i = 0; i < STEPS; ++i) d.ctrl(Key::Z);
    EXPECT_TRUE(d.main().level_objects(0).empty());
    for (int i = 0; i < STEPS; ++i) d.ctrl(Key::Y);
    EXPECT_EQ(d.main().level_objects(0).size(), size_t(STEPS));
}

TEST(History, SurvivesTestPlayWithViewAndSelection) {
    DesignerRun d;
    d.put(1, Vector2(0, 0));
    d.put(0, Vector2(64, 0));
    // The rectangle spans x 48 to 80, so it takes the item at 64 and leaves the one at 0. The
    // selected item can then be told apart by its id, 0, after the return.
    d.drag_select(Vector2(48, -16), Vector2(80, 16));
    auto* camera = dynamic_cast<Node2D*>(d.main().get_node("Camera"));
    camera->set_position(Vector2(-300, -200));
    ASSERT_TRUE(d.main().start_test_play());
    d.run.step(2);
    d.run.press("ld_exit");
    d.run.step(2);
    d.run.release("ld_exit");
    d.run.step(1);
    ASSERT_FALSE(d.main().in_level);
    // The camera is looked up again instead of using the earlier pointer, because the designer's
    // nodes may not be the same ones after test play.
    EXPECT_EQ(dynamic_cast<Node2D*>(d.main().get_node("Camera"))->get_position(), Vector2(-300, -200));
    std::vector<Node*> selected = d.selection().get_selection();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(dynamic_cast<LdItem*>(selected[0])->item_id, 0);
    // Two items were placed, so a single undo must leave one. If the selection, the camera move or
    // test play itself had been recorded as a step, both would still be there.
    d.ctrl(Key::Z);
    EXPECT_EQ(d.main().level_objects(0).size(), 1u) << "the last placing is undone after test play";
}

TEST(Selection, ShiftAddsToTheSelectionAndArrowsNudgeIt) {
    DesignerRun d;
    d.put(1, Vector2(0, 0));
    d.put(1, Vector2(64, 0));
    d.click_at(Vector2(0, 0));
    ASSERT_EQ(d.selection().get_selection().size(), 1u);
    // The action has to be held during the click for the second item to join the first. It is
    // released before the arrow keys so that it cannot affect them.
    d.run.press("ld_keep_place");
    d.click_at(Vector2(64, 0));
    d.run.release("ld_keep_place");
    ASSERT_EQ(d.selection().get_selection().size(), 2u);
    auto* camera = dynamic_cast<Node2D*>(d.main().get_node("Camera"));
    Vector2 view = camera->get_position();
    // Left moves by 1 and the modified Up by 8, with y growing downwards: (0, 0) becomes (-1, -8)
    // and (64, 0) becomes (63, -8).
    d.key(Key::Left);
    d.key(Key::Up, KeyModifiers{true, false, false, false});
    EXPECT_EQ(camera->get_position(), view) << "arrows move the selection, not the view";
    std::vector<LdItem*> items = d.items();
    EXPECT_EQ(items[0]->get_position(), Vector2(-1, -8));
    EXPECT_EQ(items[1]->get_position(), Vector2(63, -8));
    // The "Position" property has to follow the node, or the item's stored values would disagree
    // with where it is drawn.
    EXPECT_EQ(items[1]->properties.get("Position", {}), Variant(Vector2(63, -8)));
}

TEST(Shortcuts, PanKeysDoNotMoveTheViewWhileCtrlIsHeld) {
    DesignerRun d;
    auto* camera = dynamic_cast<Node2D*>(d.main().get_node("Camera"));
    Vector2 view = camera->get_position();
    // Ctrl goes down as a key event of its own and is not released, then the pan key arrives with
    // the Ctrl modifier set. The five frames that follow give a held pan key time to move the
    // view.
    InputEvent ctrl = InputEvent::make_key(Key::Ctrl, true);
    d.run.tree.input_event(ctrl);
    InputEvent s = InputEvent::make_key(Key::D, true, KeyModifiers{false, true, false, false});
    d.run.tree.input_event(s);
    d.run.step(5);
    EXPECT_EQ(camera->get_position(), view);
}

TEST(Shortcuts, NewLevelAsksOverUnsavedChangesAndIsUndoable) {
    DesignerRun d;
    d.put(1, Vector2(0, 0));
    d.ctrl(Key::N);
    EXPECT_EQ(d.main().level_objects(0).size(), 1u) << "Ctrl+N over unsaved changes only asks";
    auto* prompt = dynamic_cast<DesignerPrompt*>(d.main().get_node_or_null("UILayer/NewPrompt"));
    ASSERT_TRUE(prompt);
    EXPECT_NE(prompt->get_question().find("unsaved changes"), std::string::npos);
    // Only the prompt's Go button clears the level. The level is clean afterwards, yet the history
    // is kept, so Ctrl+Z can bring the old item back.
    press_button(d, "UILayer/NewPrompt/Box/Buttons/Go");
    EXPECT_TRUE(d.main().level_objects(0).empty());
    EXPECT_FALSE(d.main().session().is_dirty());
    d.ctrl(Key::Z);
    EXPECT_EQ(d.main().level_objects(0).size(), 1u);
}

TEST(Clipboard, CopyInOneDesignerPastesInAnotherAtTheCursor) {
    std::string code;
    {
        // This designer is gone before the second one starts, so the text in code is all that
        // passes between them.
        DesignerRun a;
        a.put(1, Vector2(16, 0));
        a.put(0, Vector2(48, 8));
        // The points are relative to the polygon's position, which puts its top-left corner at
        // (16, 24) in the level. The last point repeats the first to close the ring.
        a.main().place_polygon(PolygonKind::WATER, 0, {{0, 0}, {32, 0}, {32, 16}, {0, 16}, {0, 0}})->set_position(Vector2(16, 24));
        a.drag_select(Vector2(0, -40), Vector2(96, 48));
        ASSERT_EQ(a.selection().get_selection().size(), 3u);
        a.ctrl(Key::C);
        code = a.run.tree.service<GuiRoot>().get_clipboard();
    }
    // rfind with a start of 0 can only match at the very beginning, which makes this a test for
    // the prefix.
    ASSERT_EQ(code.rfind("PL1.", 0), 0u) << code;
    DesignerRun b;
    b.run.tree.service<GuiRoot>().set_clipboard(code);
    b.mouse_to(Vector2(200, 100));
    b.ctrl(Key::V);
    std::vector<Node*> items = b.main().level_objects(0);
    ASSERT_EQ(items.size(), 2u);
    // The objects' top-left corner (the start's x and y) is at the cursor.
    EXPECT_EQ(dynamic_cast<LdItem*>(items[0])->get_position(), Vector2(200, 100));
    // The copied corner is (16, 0) and the cursor is at (200, 100), so everything shifts by (184,
    // 100). The second item goes from (48, 8) to (232, 108), and the water's corner from (16, 24)
    // to (200, 124).
    EXPECT_EQ(dynamic_cast<LdItem*>(items[1])->get_position(), Vector2(232, 108));
    std::vector<Node*> water = b.main().level_objects(2);
    ASSERT_EQ(water.size(), 1u);
    auto* pasted = dynamic_cast<LdPolygon*>(water[0]);
    EXPECT_EQ(pasted->get_polygon().front() + pasted->get_position(), Vector2(200, 124));
    EXPECT_EQ(b.selection().get_selection().size(), 3u);
}


TEST(Zoom, WheelZoomsAboutTheCursorWithinItsBounds) {
    DesignerRun d;
    auto* camera = dynamic_cast<DesignerCamera*>(d.main().get_node("Camera"));
    ASSERT_TRUE(camera);
    d.mouse_to(Vector2(100, -50));
    // The window position is worked out once and used for all three wheel events. That is valid
    // only because the zoom keeps this level point under the cursor, which the loop checks after
    // each step.
    Vector2 window = d.main().level_to_window(Vector2(100, -50));
    for (MouseButton wheel : {MouseButton::WheelUp, MouseButton::WheelUp, MouseButton::WheelDown}) {
        InputEvent e = InputEvent::make_mouse_button(wheel, true, window);
        d.run.tree.input_event(e);
        d.run.step(1);
        EXPECT_NEAR(d.main().get_mouse_position_in_level().x, 100, 0.01) << "the point under the cursor stays";
        EXPECT_NEAR(d.main().get_mouse_position_in_level().y, -50, 0.01);
    }
    // Two steps in and one out leave a single step in, which is 1.25.
    EXPECT_NEAR(camera->get_view_zoom(), 1.25, 1e-5);
    // The presses are more than the range needs, so the zoom runs into its limit and has to stop
    // there. The way down gets twice as many because it crosses the whole range.
    for (int i = 0; i < 20; ++i) d.key(Key::Equal);
    EXPECT_FLOAT_EQ(camera->get_view_zoom(), DesignerCamera::MAX_ZOOM);
    for (int i = 0; i < 40; ++i) d.key(Key::Minus);
    EXPECT_FLOAT_EQ(camera->get_view_zoom(), DesignerCamera::MIN_ZOOM);
    d.ctrl(Key::Num0);
    EXPECT_FLOAT_EQ(camera->get_view_zoom(), 1);
}

TEST(TestPlayFromHere, PutsThePlayerAtTheCursorAndComesBack) {
    DesignerRun d;
    d.put(1, Vector2(0, 0));
    d.mouse_to(Vector2(400, -120));
    d.key(Key::T);
    d.run.step(1);
    ASSERT_TRUE(d.main().in_level);
    ASSERT_TRUE(d.run.player());
    // The start marker is at x 0, so an x near 400 shows that the cursor was used in its place.
    // The tolerance leaves room for movement in the frames already run.
    EXPECT_NEAR(d.run.player()->get_global_position().x, 400, 1);
    d.run.press("ld_exit");
    d.run.step(2);
    d.run.release("ld_exit");
    d.run.step(1);
    EXPECT_FALSE(d.main().in_level);
    EXPECT_EQ(d.main().level_objects(0).size(), 1u);
}

TEST(Autosave, TestPlayWritesTheCopyAndTheNextRunOffersIt) {
    // The copy is a file that outlives a run, so one left by an earlier test could satisfy the
    // check below without test play having written anything.
    DesignerAutosave::remove_copy();
    {
        DesignerRun d;
        d.put(1, Vector2(24, 0));
        d.put(0, Vector2(64, 8));
        ASSERT_TRUE(d.main().start_test_play());
        d.run.step(1);
        // The run ends here without a save, as if the game had been killed.
    }
    ASSERT_TRUE(DesignerAutosave::copy_exists());
    DesignerRun d("tests/designer/designer", true);
    auto* autosave = dynamic_cast<DesignerAutosave*>(d.main().get_node("Autosave"));
    ASSERT_TRUE(autosave && autosave->get_offer()) << "the first designer of a run offers the copy";
    press_button(d, "UILayer/RecoverOffer/Box/Buttons/Restore");
    EXPECT_EQ(d.main().level_objects(0).size(), 2u);
    d.ctrl(Key::Z);
    EXPECT_TRUE(d.main().level_objects(0).empty()) << "restoring is one undo step";
    std::string path = std::string(PELLO_TEST_TMP) + "/after_recovery.lvl";
    // Brings the restored items back after the undo, so that the level being saved holds them.
    d.ctrl(Key::Y);
    ASSERT_TRUE(d.main().save_level(path));
    EXPECT_FALSE(DesignerAutosave::copy_exists()) << "a saved level needs no copy";
}


TEST(ItemPane, HoverNamesSearchFiltersAndRecentItemsAreAtHand) {
    DesignerRun d;
    auto* ui = dynamic_cast<LdUi*>(d.main().get_node("UILayer/LDUI"));
    auto* sign = dynamic_cast<Button*>(ui->get_grid()->get_node("Item2"));
    ASSERT_TRUE(sign);
    sign->emit_signal("mouse_entered");
    EXPECT_EQ(d.main().get_status(), "Sign");
    auto* search = dynamic_cast<LineEdit*>(d.main().get_node("UILayer/LDUI/TopBar/Search"));
    ASSERT_TRUE(search);
    search->set_text("COUN");
    // The test emits the signal itself after setting the text, so the filter's handler runs
    // whether or not set_text reports a change.
    search->emit_signal("text_changed", Variant(search->get_text()));
    std::vector<std::string> shown;
    for (Node* n : ui->get_grid()->get_children())
        if (auto* b = dynamic_cast<Button*>(n); b && b->is_visible()) shown.push_back(b->get_name());
    EXPECT_EQ(shown, std::vector<std::string>{"Item3"});
    // Each item is picked from the list and then dropped with a right click. The latest pick goes
    // to the front, so 3 followed by 1 gives {1, 3}.
    ui->place_from_list(3);
    d.right(true);
    d.right(false);
    ui->place_from_list(1);
    d.right(true);
    d.right(false);
    EXPECT_EQ(d.main().session().recent_items, (std::vector<int>{1, 3}));
    // The number in the button's name is the item's id and not its place in the row, as the list
    // holds just two entries.
    auto* recent = dynamic_cast<Button*>(d.main().get_node("UILayer/LDUI/TopBar/Recent/Recent3"));
    ASSERT_TRUE(recent);
    recent->emit_signal("pressed");
    EXPECT_EQ(d.main().get_editor_state(), EditorState::PLACING);
}

}  // namespace
}  // namespace pello::testing

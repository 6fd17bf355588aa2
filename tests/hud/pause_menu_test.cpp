/*
 * Drives the pause menu of a simulated game with action presses, raw key and pad events and direct
 * calls to button handlers, then reads back opacity, visibility, focus, margins and pause state. A
 * shared fixture loads a small room and finds the menu in it. Tests that need the menu up open it
 * first and then let frames pass, since fades, tab changes and scrolling advance frame by frame.
 * The exit cases carry on into the iris that closes before a scene change or a quit. Rules that
 * need no open menu, such as column layout, platform support and capitals, are called directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/grid_container.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/classes/global/window_warp.h"
#include "game/gui/pause/exit_menu.h"
#include "game/gui/pause/level_info.h"
#include "game/gui/pause/map_course.h"
#include "game/gui/pause/pause_button.h"
#include "game/gui/pause/pause_content.h"
#include "game/gui/pause/shine_map.h"
#include "game/gui/pause/unpause.h"
#include "tests/game/game_run.h"
#include "tests/hud/hud_paths.h"

namespace pello::testing {
namespace {

// GoogleTest builds a new fixture object for each TEST_F, so every test gets its own game and
// nothing set on the singleton in one test is expected to reach the next.
class PauseRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The room has to run once before the menu is looked up. A failed ASSERT in SetUp skips
        // the test body, so tests can use menu without checking it.
        run.step();
        menu = hud_part<PauseContent>(run.tree, "PauseMenu");
        ASSERT_NE(menu, nullptr);
    }
    // The action is held for exactly one frame and then released, so a second tap counts as a new
    // press. The menu has already taken its first fade step when this returns.
    void tap_pause() {
        run.press("pause");
        run.frames(1);
        run.release("pause");
    }
    void open_menu() {
        tap_pause();
        // The tap's own frame brings opacity to 0.2 and four more reach 1, so five leave one to
        // spare. The ASSERT below ends only this helper when it fails, not the calling test.
        run.frames(5);
        ASSERT_DOUBLE_EQ(menu->get_opacity(), 1);
    }
    // Gives null when the node is missing or is not a PauseButton. The path is relative to the
    // menu, so a button inside a page needs the page name in front.
    PauseButton* tab(const char* name) const { return dynamic_cast<PauseButton*>(menu->get_node_or_null(name)); }
    CanvasItem* page(const char* name) const { return dynamic_cast<CanvasItem*>(menu->get_node_or_null(name)); }
    // Returns a reference, so the singleton must already have its WindowWarp child when this is
    // called.
    WindowWarp& iris() const { return *dynamic_cast<WindowWarp*>(run.singleton().get_node_or_null("WindowWarp")); }

    GameRun run{"tests/hud/room"};
    // Points to a node inside the tree of run and is not owned by the fixture.
    PauseContent* menu = nullptr;
};

TEST_F(PauseRun, PauseKeyOpensAndClosesTheMenuAndPausesTheGame) {
    EXPECT_FALSE(menu->is_visible());
    tap_pause();
    EXPECT_TRUE(run.singleton().pause_menu);
    EXPECT_TRUE(run.tree.is_paused());
    // The fade gains 0.2 per frame: one frame gives 0.2, and the four run next give 1.
    EXPECT_NEAR(menu->get_opacity(), 0.2, 1e-6);
    run.frames(4);
    EXPECT_DOUBLE_EQ(menu->get_opacity(), 1);
    EXPECT_TRUE(page("LevelInfo")->is_visible());

    // The position is taken with the menu open, then the right key is held for ten steps. An exact
    // match is wanted, since even a small movement would mean the room still runs.
    const Vector2 before = run.player()->get_position();
    run.press("right");
    run.step(10);
    EXPECT_EQ(run.player()->get_position(), before) << "the room stands still behind the menu";
    run.release("right");

    tap_pause();
    EXPECT_FALSE(run.singleton().pause_menu);
    EXPECT_FALSE(run.tree.is_paused());
    // Fading out mirrors fading in, so the menu stays visible for a few frames after the game has
    // already resumed.
    run.frames(5);
    EXPECT_FALSE(menu->is_visible());
}

TEST_F(PauseRun, DoesNotOpenOverTheConsoleButClosesAnOpenMenu) {
    // The console's pause flag blocks opening, while the feedback flag set further down does not
    // block closing. The two flags are used in turn to show both halves of the rule.
    run.singleton().set_pause("console", true);
    tap_pause();
    EXPECT_FALSE(run.singleton().pause_menu);

    run.singleton().set_pause("console", false);
    open_menu();
    run.singleton().set_pause("feedback", true);
    tap_pause();
    EXPECT_FALSE(run.singleton().pause_menu);
    // The tree runs again although the feedback flag is still set, so closing the menu does not
    // wait for that flag to clear.
    EXPECT_FALSE(run.tree.is_paused());
}

TEST_F(PauseRun, OneTabAtATimeAndNoneShowsTheLevelInfo) {
    open_menu();
    // Pressing the tab only changes the button; the page follows on the next frame, which is why
    // each press here is followed by a frame before the checks.
    tab("ButtonMap")->set_pressed(true);
    run.frames(1);
    EXPECT_TRUE(page("MapMenu")->is_visible());
    EXPECT_FALSE(page("LevelInfo")->is_visible());

    tab("ButtonExit")->set_pressed(true);
    run.frames(1);
    // Nothing released the map tab by hand: pressing the exit tab did it.
    EXPECT_FALSE(tab("ButtonMap")->is_pressed());
    EXPECT_FALSE(page("MapMenu")->is_visible());
    EXPECT_TRUE(page("ExitMenu")->is_visible());
    auto* text = dynamic_cast<Control*>(tab("ButtonExit")->get_node_or_null("Text"));
    // A pressed tab's text sits one unit lower than a released one, at -7 instead of -8.
    EXPECT_FLOAT_EQ(text->get_margin(Control::SIDE_TOP), -7);

    // Releasing the last pressed tab leaves none down, and the level info comes back as the
    // default page.
    tab("ButtonExit")->set_pressed(false);
    run.frames(1);
    EXPECT_FLOAT_EQ(text->get_margin(Control::SIDE_TOP), -8);
    EXPECT_TRUE(page("LevelInfo")->is_visible());
    // With a page up the counters give way to it.
    tab("ButtonAquapak")->set_pressed(true);
    run.frames(2);
    EXPECT_FALSE(hud_part<CanvasItem>(run.tree, "Stats")->is_visible());
    EXPECT_FALSE(hud_part<CanvasItem>(run.tree, "LifeMeter")->is_visible());
}

TEST(PauseButtonScroll, ReleasedStripEasesOnSlowlyFromTheFirstHalfAndFasterFromTheSecond) {
    // The step is a share of the distance left to 1. From 0.4 it is 0.6 * 0.02, giving 0.412; from
    // 0.6 it is 0.4 * 0.04, giving 0.616. The two starts lie on either side of the halfway point
    // where the share doubles.
    for (auto [start, share] : {std::pair{0.4, 0.02}, std::pair{0.6, 0.04}}) {
        PauseButton button;
        button.scroll = start;
        button.step_scroll(1);
        EXPECT_NEAR(button.scroll, start + (1 - start) * share, 1e-12) << start;
        // The goal also depends on the half: 1 from the first, 2 from the second. The exact
        // comparison with 0.02 is sound because share holds that same literal.
        EXPECT_EQ(button.scroll_goal, share == 0.02 ? 1 : 2);
    }
}

TEST(MapCourseLayout, WideWindowsGetSixColumns) {
    GameRun run("tests/hud/room");
    run.step();
    auto* map = hud_part<ShineMap>(run.tree, "PauseMenu/MapMenu");
    ASSERT_NE(map, nullptr);
    map->refresh();
    // Taking front() of an empty list is undefined, so the test must stop here if the map has no
    // courses.
    ASSERT_FALSE(map->entries().empty());
    MapCourse* course = map->entries().front();
    auto* grid = dynamic_cast<GridContainer*>(course->get_node_or_null("CoinGroup"));
    // The width to height ratios are about 1.33, 1.6, 1.78 and 1. The last case is a narrow one on
    // purpose, because it leaves two columns for the zero-height check after the loop.
    const std::tuple<double, double, int, real_t> cases[] = {
        {1024, 768, 2, 62}, {1280, 800, 6, 90}, {1280, 720, 6, 90}, {1000, 1000, 2, 62}};
    for (auto [w, h, columns, top] : cases) {
        course->layout_for(w, h);
        EXPECT_EQ(grid->get_columns(), columns) << w << "x" << h;
        EXPECT_FLOAT_EQ(grid->get_margin(Control::SIDE_TOP), top);
    }
    // Dividing by a zero height would look like an endlessly wide window and pick six columns, so
    // finding two still in place shows that the call was ignored.
    course->layout_for(1280, 0);
    EXPECT_EQ(grid->get_columns(), 2) << "a zero-height window changes nothing";
}

TEST_F(PauseRun, MapListScrollsByStepsAndStopsAtItsEnds) {
    open_menu();
    tab("ButtonMap")->set_pressed(true);
    run.frames(1);
    auto* map = dynamic_cast<ShineMap*>(page("MapMenu"));
    auto* list = dynamic_cast<Control*>(map->get_node_or_null("Courses"));
    // Each call holds the action for one frame and leaves it released for one, so repeated calls
    // count as separate presses.
    auto scroll_step = [&](const char* action) {
        run.press(action);
        run.frames(1);
        run.release(action);
        run.frames(1);
    };
    scroll_step("scroll_down");
    // One step is worth 20 units, and the list glides there, so it gets time to settle before the
    // margin is read.
    run.frames(20);
    EXPECT_NEAR(list->get_margin(Control::SIDE_TOP), -20, 1e-3);
    // Together with the first step this asks for 820 units of travel, far enough to run into the
    // end of the list.
    for (int i = 0; i < 40; ++i) scroll_step("scroll_down");
    run.frames(30);
    // With a shorter list the first step would already have hit the end, and the -20 above would
    // say nothing about the step size.
    ASSERT_GT(map->max_height, 20);
    EXPECT_NEAR(list->get_margin(Control::SIDE_TOP), -map->max_height, 1e-3);
    auto* handle = dynamic_cast<Control*>(map->get_node_or_null("Scroll"));
    // At the end of the list the handle has moved its full travel of 360 - 54 - 51 = 255 from its
    // start at 1, so it rests at 256.
    EXPECT_NEAR(handle->get_margin(Control::SIDE_TOP), 1 + (360 - 54 - 51), 1e-2);
    // Forty steps up cover 800 units against the 820 asked for going down. A goal that had run on
    // past the end would leave the list at -20 here, so reaching 0 also shows that the goal stops
    // with the list.
    for (int i = 0; i < 40; ++i) scroll_step("scroll_up");
    run.frames(30);
    EXPECT_NEAR(list->get_margin(Control::SIDE_TOP), 0, 1e-3);
}

TEST_F(PauseRun, QuitToTitleRunsTheIrisWhilePausedThenResetsTheGame) {
    open_menu();
    // A value other than zero, so that the reset checked below can be seen.
    run.singleton().coin_total = 7;
    auto* exit = dynamic_cast<ExitMenu*>(page("ExitMenu"));
    exit->_on_ButtonQuitToTitle_pressed();
    // The tree is paused by the menu, so the iris needs this mode to keep moving. It must go back
    // to PAUSE_MODE_STOP afterwards, which is checked at the end.
    EXPECT_EQ(iris().get_pause_mode(), Node::PAUSE_MODE_PROCESS);
    EXPECT_EQ(iris().scene_path, ExitMenu::TITLE_SCENE);
    EXPECT_DOUBLE_EQ(iris().in_time, 25);
    EXPECT_DOUBLE_EQ(iris().out_time, 1);
    run.frames(3);
    EXPECT_GT(iris().progress, 0) << "the iris closes although the game is paused";

    // What the title finds once the scene has changed.
    run.singleton().emit_signal("after_scene_change");
    EXPECT_FALSE(run.tree.is_paused());
    EXPECT_FALSE(run.singleton().pause_menu);
    EXPECT_EQ(run.singleton().coin_total, 0);
    EXPECT_FALSE(run.singleton().timer()->shown);
    EXPECT_EQ(iris().get_pause_mode(), Node::PAUSE_MODE_STOP);
    // A connection left behind would reset the game again at the next ordinary scene change.
    EXPECT_EQ(run.singleton().get_connection_count("after_scene_change"), 0) << "one-shot";
}

TEST_F(PauseRun, CloseGameQuitsWhenTheIrisHasClosed) {
    open_menu();
    dynamic_cast<ExitMenu*>(page("ExitMenu"))->_on_ButtonCloseGame_pressed();
    // The game must not quit before the iris is shut: 24 frames are still too early, and by frame
    // 26 the quit has been asked for.
    run.frames(24);
    EXPECT_FALSE(run.tree.is_quitting());
    run.frames(2);
    EXPECT_TRUE(run.tree.is_quitting());
}

TEST_F(PauseRun, LeaveLevelStartsTheRoomAgainFromWhereThePlayerCameIn) {
    const Vector2 entrance = run.player()->get_position();
    // Leaving the level brings the player back to warp_location, so the test sets it to the spot
    // where the room started.
    run.singleton().warp_location = entrance;
    run.press("right");
    run.step(30);
    run.release("right");
    // If the player had not moved, the position check at the end would pass without any restart.
    ASSERT_NE(run.player()->get_position(), entrance);
    open_menu();
    Node* level = run.tree.get_current_scene();
    auto* exit = dynamic_cast<ExitMenu*>(page("ExitMenu"));
    tab("ButtonExit")->set_pressed(true);
    run.frames(1);
    auto* hint = dynamic_cast<Label*>(exit->get_node_or_null("Hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->get_text(), "Start this room again from where you came in.") << "the page says what the button does";

    exit->_on_ButtonExitLevel_pressed();
    run.frames(60);
    // A different node with the same file name means the room was loaded again and not merely
    // resumed.
    EXPECT_NE(run.tree.get_current_scene(), level);
    EXPECT_NE(run.tree.get_current_scene()->get_filename().find("tests/hud/room"), std::string::npos);
    EXPECT_FALSE(run.tree.is_paused());
    EXPECT_FALSE(run.singleton().pause_menu);
    run.step(1);
    EXPECT_NEAR(run.player()->get_position().x, entrance.x, 1);
}

// Keys and pad buttons as the window sends them, each press followed by its release.
void tap(GameRun& run, InputEvent press) {
    InputEvent down = press;
    run.tree.input_event(down);
    // A frame runs between press and release so that the menu handles the press on its own before
    // the release arrives.
    run.frames(1);
    InputEvent up = press;
    up.pressed = false;
    run.tree.input_event(up);
    run.frames(1);
}

TEST_F(PauseRun, KeysAndPadAloneReachEveryTabAndPage) {
    GuiRoot& gui = run.tree.service<GuiRoot>();
    const InputEvent right = InputEvent::make_key(Key::Right, true), enter = InputEvent::make_key(Key::Enter, true),
                     down = InputEvent::make_key(Key::Down, true);
    const InputEvent pad_right = InputEvent::make_joy_button(0, JoyButton::DPadRight, true),
                     pad_a = InputEvent::make_joy_button(0, JoyButton::A, true),
                     pad_down = InputEvent::make_joy_button(0, JoyButton::DPadDown, true),
                     pad_b = InputEvent::make_joy_button(0, JoyButton::B, true);
    // One set of inputs per device, so the same walk through the menu runs once with keys and once
    // with the pad. Cancel is not part of it: both rounds use the pad's B button.
    struct Way {
        const char* name;
        InputEvent right, accept, down;
    };
    for (const Way& way : {Way{"keys", right, enter, down}, Way{"pad", pad_right, pad_a, pad_down}}) {
        SCOPED_TRACE(way.name);
        open_menu();
        EXPECT_EQ(gui.get_focus_owner(), tab("ButtonMap")) << "the menu opens with a visible focus";
        // Three moves to the right lead from the map tab, which has focus at the start, to the
        // exit tab.
        for (int i = 0; i < 3; ++i) tap(run, way.right);
        EXPECT_EQ(gui.get_focus_owner(), tab("ButtonExit"));
        tap(run, way.accept);
        EXPECT_TRUE(page("ExitMenu")->is_visible());
        tap(run, way.down);
        Control* focus = gui.get_focus_owner();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->get_name(), "ButtonExit") << "down enters the page: Leave Level";
        // The tab and the button inside the page are both called ButtonExit, so the name alone
        // does not tell them apart. Being inside ExitMenu does.
        EXPECT_TRUE(page("ExitMenu")->is_ancestor_of(focus));
        tap(run, pad_b);
        EXPECT_EQ(gui.get_focus_owner(), tab("ButtonExit")) << "cancel goes back to the page's tab";
        tap(run, pad_b);
        EXPECT_FALSE(run.singleton().pause_menu) << "and then out of the menu";
        EXPECT_FALSE(run.tree.is_paused());
        EXPECT_EQ(gui.get_focus_owner(), nullptr) << "the arrows are the game's again";
        // Both rounds share one game, so the fade-out must finish and the tab must be released
        // before the next round opens the menu and presses that tab again.
        run.frames(10);
        tab("ButtonExit")->set_pressed(false);
    }
}

TEST(ExitMenuPlatforms, CloseButtonOnlyWhereTheGameCanClose) {
    EXPECT_TRUE(ExitMenu::platform_can_close("Linux"));
    EXPECT_TRUE(ExitMenu::platform_can_close("Windows"));
    for (const char* p : {"Android", "IOS", "HTML5"}) EXPECT_FALSE(ExitMenu::platform_can_close(p)) << p;
}

TEST_F(PauseRun, TouchUnpauseActsOnlyOnceTheMenuHasFadedIn) {
    // Set before the menu opens, since the touch button is checked as visible further down.
    run.singleton().touch_control = true;
    tap_pause();
    auto* unpause = dynamic_cast<Unpause*>(menu->get_node_or_null("Unpause"));
    ASSERT_NE(unpause, nullptr);
    // Only two or three frames into the fade, a full press and release has no effect.
    unpause->_on_Unpause_button_down();
    run.frames(1);
    unpause->_on_Unpause_button_up();
    run.frames(1);
    EXPECT_TRUE(run.singleton().pause_menu) << "still fading in";

    run.frames(5);
    EXPECT_TRUE(unpause->is_visible());
    run.singleton().set_pause("feedback", true);
    unpause->_on_Unpause_button_down();
    run.frames(1);
    EXPECT_TRUE(run.singleton().pause_menu) << "not under the feedback form";
    run.singleton().set_pause("feedback", false);

    unpause->_on_Unpause_button_down();
    run.frames(1);
    unpause->_on_Unpause_button_up();
    EXPECT_FALSE(run.singleton().pause_menu);
    // A pause action still held after the button is let go would keep the next pause press from
    // counting as new.
    EXPECT_FALSE(run.tree.get_input().is_action_pressed("pause")) << "let go although the menu is fading out";
}

TEST_F(PauseRun, OptionsTabHoldsTheOptionsMenu) {
    Node* options_page = menu->get_node_or_null("OptionsMenu");
    ASSERT_NE(options_page, nullptr);
    // The page and the menu inside it carry the same name, so the second lookup starts from the
    // page.
    EXPECT_NE(options_page->get_node_or_null("OptionsMenu"), nullptr);
}

TEST(LevelInfoCaps, EnglishInAnyRegionGetsCapitals) {
    // The region may follow a hyphen or an underscore, and plain "en" counts too.
    for (const char* l : {"en", "en-GB", "en_US"}) EXPECT_TRUE(LevelInfo::uses_caps(l)) << l;
    for (const char* l : {"es", "pt-BR", "fr", "nl"}) EXPECT_FALSE(LevelInfo::uses_caps(l)) << l;
}

}  // namespace
}  // namespace pello::testing

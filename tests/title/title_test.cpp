// The title screen and its main menu, driven the way a player drives them: actions from the
// keyboard or a pad, frames stepped as the game steps them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_stream_player.h"
#include "engine/input/input_event.h"
#include "engine/io/file_access.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/render_server.h"
#include "engine/ui/gui_root.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/classes/global/window_warp.h"
#include "game/gui/options/rebind_option.h"
#include "game/scenes/menus/title/main_menu.h"
#include "game/scenes/menus/title/records_page.h"
#include "game/scenes/menus/title/title.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// Plays the title scene frame by frame and checks its menu: opening, turning between the four
// entries, the settings and records pages, and the ways out to other scenes. Turning takes several
// frames: the selection changes with the press, while cycle_step follows when the entries have
// arrived and cycle_direction is back at 0. Tests therefore step past a turn before they look at
// positions, or stop inside one on purpose. Most open the menu first, since the entries answer
// only then. The two layout tests call plain functions and need no game.
constexpr const char* TITLE_SCENE = "scenes/menus/title/title";

// Every test gets its own user folder, so nothing a test saves leaks into another.
class TitleTest : public ::testing::Test {
protected:
    // The folder and the variable have to be ready before the game is built, so that it starts
    // without saved progress or bindings. The checks at the end let the tests use title() and
    // menu() without testing for null.
    void SetUp() override {
        // One folder per case: ctest runs the cases side by side.
        dir_ = std::filesystem::path(PELLO_TEST_TMP) / "title_user" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
        run_ = std::make_unique<GameRun>(TITLE_SCENE);
        ASSERT_NE(title(), nullptr);
        ASSERT_NE(menu(), nullptr);
    }
    // The game is destroyed while the variable still names its folder.
    void TearDown() override {
        run_.reset();
        unsetenv("PELLO_USER_DIR");
    }

    Title* title() const { return dynamic_cast<Title*>(run_->tree.get_current_scene()); }
    // Null as soon as another scene has replaced the title, so a test that leaves it has to look
    // at the tree's scene path from then on.
    MainMenu* menu() const { return title() ? title()->menu() : nullptr; }
    // One press of an action: down for a step, then up.
    void tap(const char* action) {
        // The step in between lets a frame see the action held. A tap thus takes two frames, which
        // count towards any wait that follows it.
        run_->press(action);
        run_->step();
        run_->release(action);
        run_->step();
    }
    // One press of a pad button as the pad sends it, down for a step, then up.
    void pad(JoyButton button) {
        // Sent as a raw event, not as an action, so the game's own binding of the button is tested
        // too.
        InputEvent down = InputEvent::make_joy_button(0, button, true);
        run_->tree.input_event(down);
        run_->step();
        InputEvent up = InputEvent::make_joy_button(0, button, false);
        run_->tree.input_event(up);
        run_->step();
    }
    void open_menu() {
        // The menu is visible when this returns but still fading in.
        tap("interact");
        ASSERT_TRUE(menu()->is_visible());
    }
    // The position within the menu, before the menu's own scale is applied.
    Vector2 entry_position(const char* name) const {
        return dynamic_cast<Control*>(menu()->get_node_or_null(name))->get_position();
    }

    std::filesystem::path dir_;
    std::unique_ptr<GameRun> run_;
};

TEST(TitleLayout, SlotsAtTheBaseSize) {
    const auto slots = MainMenu::slots_for(Vector2(640, 360), 1);
    // Slots 1 to 3 are the left, centre and right places on the screen. Slots 0 and 4 lie outside
    // its width, at x -320 and 960, where an entry waits out of sight.
    const Vector2 expected[] = {{-320, 360}, {4, 188}, {320, 124}, {636, 188}, {960, 360}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(slots[i], expected[i]) << "slot " << i;
    // Half way between the centre and the right slot, and the wrap past the last slot.
    EXPECT_EQ(MainMenu::slot_point(slots, 2.5), Vector2(478, 156));
    // The way round is four steps long, not five, because slots 0 and 4 are the two ends of the
    // same hidden place: 6 - 4 gives slot 2, and -1 + 4 gives slot 3.
    EXPECT_EQ(MainMenu::slot_point(slots, 6), slots[2]);
    EXPECT_EQ(MainMenu::slot_point(slots, -1), slots[3]);
}

TEST(TitleLayout, TitleScaleFollowsTheTighterAxis) {
    struct Case {
        Vector2 window;
        double scale;
    } cases[] = {{{640, 360}, 1}, {{1280, 720}, 2}, {{1920, 720}, 2}, {{320, 180}, 1}, {{1600, 900}, 3}};
    // The base size of 640x360 fits 1920x720 three times across but twice down, so the scale is 2.
    // Halves go up to a whole number: 1600x900 fits 2.5 times and gives 3, 320x180 half a time and
    // gives 1.
    for (const Case& c : cases) EXPECT_EQ(Title::scale_for(c.window), c.scale) << c.window.x << "x" << c.window.y;
}

TEST_F(TitleTest, InteractOpensTheMenuWhichFadesIn) {
    run_->step(5);
    EXPECT_FALSE(menu()->is_visible());
    open_menu();
    run_->step(16);
    EXPECT_EQ(menu()->get_modulate().a, 1.0f);
    // The songs cross over in 16 frames, then the menu song plays at full level.
    EXPECT_EQ(title()->volume_balance, 1.0);
    auto* menu_song = dynamic_cast<AudioStreamPlayer*>(title()->get_node_or_null("MenuLoop"));
    ASSERT_NE(menu_song, nullptr);
    EXPECT_TRUE(menu_song->is_playing());
    EXPECT_NEAR(menu_song->get_volume_db(), -8, 1e-9);
    // Cancel goes back to the start line.
    tap("ui_cancel");
    EXPECT_FALSE(menu()->is_visible());
}

TEST_F(TitleTest, RightVisitsTheEntriesInOrderAndLeftGoesBack) {
    open_menu();
    // Story, Settings, Extras, Level Designer as selection numbers.
    const int right_order[] = {MainMenu::SETTINGS, MainMenu::EXTRAS, MainMenu::LEVEL_DESIGNER, MainMenu::STORY};
    for (int expected : right_order) {
        tap("right");
        // The selection has changed by the end of the tap, before the entries have finished
        // moving; cycle_step is checked only after the wait.
        EXPECT_EQ(menu()->get_selected(), expected);
        run_->step(12);
        EXPECT_EQ(menu()->cycle_step, expected);
        EXPECT_EQ(menu()->cycle_direction, 0);
    }
    // The four turns to the right came back to Story, so one to the left wraps round to the last
    // entry.
    tap("left");
    run_->step(12);
    EXPECT_EQ(menu()->cycle_step, MainMenu::LEVEL_DESIGNER);
}

TEST_F(TitleTest, GamepadOpensAndTurnsTheMenu) {
    pad(JoyButton::Y);  // interact
    ASSERT_TRUE(menu()->is_visible());
    pad(JoyButton::DPadRight);
    // Lets the turn end, so that accept is tested on an entry at rest.
    run_->step(12);
    EXPECT_EQ(menu()->cycle_step, MainMenu::SETTINGS);
    pad(JoyButton::A);  // accept
    EXPECT_TRUE(menu()->show_options);
    pad(JoyButton::B);  // cancel
    EXPECT_FALSE(menu()->show_options);
}

TEST_F(TitleTest, PadAloneWorksTheSettingsPageAndLeavesIt) {
    GuiRoot& gui = run_->tree.service<GuiRoot>();
    pad(JoyButton::Y);
    pad(JoyButton::DPadRight);
    run_->step(12);
    pad(JoyButton::A);
    ASSERT_TRUE(menu()->show_options);
    Control* first = gui.get_focus_owner();
    ASSERT_NE(first, nullptr) << "the page opens with a focus";
    EXPECT_EQ(first->get_name(), "CameraFix");
    pad(JoyButton::A);
    EXPECT_TRUE(run_->singleton().disable_limits) << "accept ticks the focused box";
    // Down walks the column; the way out is at its end.
    std::vector<std::string> visited;
    // Stops at the back button, when the focus is lost, or after 16 presses, so a broken column
    // fails the checks below and does not loop for ever. The names passed are kept for the failure
    // message.
    for (int i = 0; i < 16 && gui.get_focus_owner() && gui.get_focus_owner()->get_name() != "BackButton"; ++i) {
        pad(JoyButton::DPadDown);
        if (gui.get_focus_owner()) visited.push_back(gui.get_focus_owner()->get_name());
    }
    ASSERT_NE(gui.get_focus_owner(), nullptr);
    ASSERT_EQ(gui.get_focus_owner()->get_name(), "BackButton") << ::testing::PrintToString(visited);
    pad(JoyButton::A);
    EXPECT_FALSE(menu()->show_options);
    // A focus left behind would keep taking the pad's presses while the menu is in front.
    EXPECT_EQ(gui.get_focus_owner(), nullptr) << "no focus is left on the hidden page";
}

TEST_F(TitleTest, EntriesSitOnTheirSlotsAtRest) {
    open_menu();
    EXPECT_EQ(entry_position("Story"), Vector2(320, 124));
    EXPECT_EQ(entry_position("Settings"), Vector2(636, 188));
    EXPECT_EQ(entry_position("LevelDesigner"), Vector2(4, 188));
    // With Story at the centre, Extras is two steps away and waits in the hidden slot on the left.
    EXPECT_EQ(entry_position("Extras"), Vector2(-320, 360));
    // Both crystals of the centre entry are lit, the others dark.
    auto crystal = [this](const char* path) {
        // Frame 1 is the lit crystal, frame 0 the dark one.
        return dynamic_cast<AnimatedSprite*>(menu()->get_node_or_null(path))->get_frame();
    };
    EXPECT_EQ(crystal("Story/Frame/CrystalL"), 1);
    EXPECT_EQ(crystal("Story/Frame/CrystalR"), 1);
    EXPECT_EQ(crystal("Settings/Frame/CrystalL"), 0);
}

TEST_F(TitleTest, AtDoubleSizeTheEntriesKeepTheirMenuCoordinates) {
    run_->tree.service<RenderServer>().set_window_size(Vector2i(1280, 720));
    open_menu();
    run_->step();
    // The scale sits on the menu node, so the entries keep the numbers of the base size: Story
    // stays at (320, 124) and is drawn (640, 248) from the menu's origin.
    EXPECT_EQ(menu()->get_scale(), Vector2(2, 2));
    EXPECT_EQ(entry_position("Story"), Vector2(320, 124));
    EXPECT_EQ(entry_position("Settings"), Vector2(636, 188));
    EXPECT_EQ(entry_position("LevelDesigner"), Vector2(4, 188));
}

TEST_F(TitleTest, ReversingWithinARotationReturnsSmoothly) {
    open_menu();
    const Vector2 start = entry_position("Story");
    run_->press("right");
    run_->step();
    run_->release("right");
    // Four frames into the turn, Story is on its way between two slots.
    run_->step(3);
    Vector2 before = entry_position("Story");
    run_->press("left");
    run_->step();
    run_->release("left");
    // No frame jumps: the reversal continues from where the entry stands.
    double largest = 0;
    for (int i = 0; i < 14; ++i) {
        const Vector2 now = entry_position("Story");
        // Neighbouring slots on the screen are about 322 apart, 316 across and 64 down. A reversal
        // that snapped to a slot would tend to show up as one large step, well over the limit of
        // 60 below.
        largest = std::max(largest, double((now - before).length()));
        before = now;
        run_->step();
    }
    EXPECT_LT(largest, 60);
    EXPECT_EQ(entry_position("Story"), start);
    EXPECT_EQ(menu()->cycle_step, MainMenu::STORY);
    EXPECT_EQ(menu()->cycle_direction, 0);
}

TEST_F(TitleTest, AcceptDuringARotationActsOnTheIncomingEntry) {
    open_menu();
    run_->press("right");
    run_->step();
    run_->release("right");
    run_->step(2);
    // Makes sure the turn is still going on; with the entries at rest the accept would prove
    // nothing about a turn.
    ASSERT_NE(menu()->cycle_direction, 0);
    tap("ui_accept");
    EXPECT_TRUE(menu()->show_options);
}

TEST_F(TitleTest, LevelDesignerOpensTheDesignerThroughTheIris) {
    open_menu();
    menu()->_press_button(MainMenu::LEVEL_DESIGNER);
    EXPECT_TRUE(title()->dampen) << "the menu stands still under the iris";
    // Leaves the loop as soon as the scene changes. The limit of 120 frames turns a change that
    // never comes into a failed check.
    for (int i = 0; i < 120 && run_->tree.current_scene_path() == TITLE_SCENE; ++i) run_->step();
    EXPECT_EQ(run_->tree.current_scene_path(), MainMenu::DESIGNER_SCENE);
}

TEST_F(TitleTest, ExtrasOpensTheRecordsAndCancelClosesThem) {
    open_menu();
    menu()->_press_button(MainMenu::EXTRAS);
    run_->step(10);
    EXPECT_TRUE(menu()->show_extras);
    auto* page = dynamic_cast<RecordsPage*>(menu()->get_node_or_null("ExtrasControl/RecordsPage"));
    ASSERT_TRUE(page);
    // Checks the parents too: a page that is visible itself but sits under a hidden control would
    // not do.
    EXPECT_TRUE(page->is_visible_in_tree());
    const Node* table = page->get_node_or_null("Table");
    ASSERT_TRUE(table);
    const size_t courses = ProgressKeeper::of(*page)->courses().courses.size();
    // The cells are direct children of the table, so three courses, for example, make 4 * COLUMNS
    // of them.
    EXPECT_EQ(size_t(table->get_child_count()), (courses + 1) * RecordsPage::COLUMNS) << "a header and a row a course";
    tap("ui_cancel");
    EXPECT_FALSE(menu()->show_extras);
    EXPECT_TRUE(menu()->is_visible()) << "cancel closes the page, not the menu";
    EXPECT_EQ(run_->tree.current_scene_path(), TITLE_SCENE);
}

// A game whose tutorial shine is found: Story leads to the lobby, and New Game, once
// confirmed, forgets it so that Story starts the tutorial again.
TEST_F(TitleTest, StoryGoesOnInTheLobbyUntilANewGameIsConfirmed) {
    // The game from SetUp started without progress. It is taken down before the file is written,
    // so it cannot touch the file afterwards.
    run_.reset();
    // The stream is a temporary: it is closed at the end of this statement, so the whole text is
    // on disk before the next game starts and reads it.
    std::ofstream(dir_ / "progress.json")
        << R"({"version": 1, "courses": {"tutorial_1": {"open": true,)"
           R"( "shines": [{"room": "scenes/levels/tutorial_1/tutorial_1_2", "node": "Shine1"}]}}})";
    run_ = std::make_unique<GameRun>(TITLE_SCENE);
    ProgressKeeper* progress = ProgressKeeper::of(*run_->tree.get_root());
    ASSERT_TRUE(progress && progress->story_done());

    open_menu();
    menu()->_press_button(MainMenu::EXTRAS);
    run_->step(10);
    auto* page = dynamic_cast<RecordsPage*>(menu()->get_node_or_null("ExtrasControl/RecordsPage"));
    ASSERT_TRUE(page);
    page->ask_new_game();
    EXPECT_TRUE(page->confirming());
    // The question takes the first cancel and leaves the page open with the progress untouched.
    // The second one, below, closes the page.
    tap("ui_cancel");
    EXPECT_FALSE(page->confirming()) << "cancel answers no";
    EXPECT_TRUE(menu()->show_extras);
    EXPECT_TRUE(progress->story_done());
    tap("ui_cancel");

    menu()->_press_button(MainMenu::STORY);
    for (int i = 0; i < 120 && run_->tree.current_scene_path() == TITLE_SCENE; ++i) run_->step();
    EXPECT_EQ(run_->tree.current_scene_path(), progress->courses().lobby);

    // Called directly, without the question. The keeper was found from the root and not from the
    // title, so the pointer still holds after the change to the lobby.
    progress->new_game();
    EXPECT_FALSE(progress->story_done());
    // No frame is stepped in between: new_game has written the file by the time it returns.
    const Json saved = Json::parse(*read_file(ProgressKeeper::PATH));
    EXPECT_TRUE(saved["courses"]["tutorial_1"]["shines"].empty());
}

TEST_F(TitleTest, StoryStartsTheFirstRoomThroughTheIris) {
    open_menu();
    // Story is the entry selected when the menu opens, so accept alone starts it.
    tap("ui_accept");
    EXPECT_TRUE(title()->dampen);
    auto* iris = dynamic_cast<WindowWarp*>(run_->singleton().get_node_or_null("WindowWarp"));
    ASSERT_NE(iris, nullptr);
    EXPECT_EQ(iris->enter, 1);
    // While the iris closes, the menu song sinks by 1 dB a frame and presses are ignored.
    auto* menu_song = dynamic_cast<AudioStreamPlayer*>(title()->get_node_or_null("MenuLoop"));
    // Read after the tap, when the song may already be sinking, so the check compares two levels
    // and does not rely on a fixed one.
    const double db = menu_song->get_volume_db();
    run_->step(4);
    EXPECT_NEAR(menu_song->get_volume_db(), db - 4, 1e-9);
    // The title is on its way out: a turn begun now would move the entries under the closing iris.
    tap("right");
    EXPECT_EQ(menu()->cycle_direction, 0);
    for (int i = 0; i < 40 && run_->tree.current_scene_path() == TITLE_SCENE; ++i) run_->step();
    EXPECT_EQ(run_->tree.current_scene_path(), MainMenu::STORY_SCENE);
    // The room and the place in it are handed over separately, the place through the singleton.
    EXPECT_EQ(run_->singleton().warp_location, MainMenu::STORY_LOCATION);
    ASSERT_NE(run_->singleton().timer(), nullptr);
    EXPECT_TRUE(run_->singleton().timer()->running);
}

TEST_F(TitleTest, TouchingAnEntryRotatesOneStepTowardsIt) {
    open_menu();
    struct Case {
        int touched;
        int selected_after;
    } cases[] = {
        {MainMenu::LEVEL_DESIGNER, MainMenu::LEVEL_DESIGNER},  // on the left: as "left"
        {MainMenu::SETTINGS, MainMenu::STORY},                 // from LD, Settings is two away: as "right"
        {MainMenu::EXTRAS, MainMenu::SETTINGS},                // two away from Story: one step, as "right"
    };
    // The cases build on one another, each starting from the entry the last one selected: Story to
    // Level Designer, back to Story, then to Settings. Their order cannot be changed without
    // changing the expected entries.
    for (const Case& c : cases) {
        menu()->_touch_cycle(c.touched);
        EXPECT_EQ(menu()->get_selected(), c.selected_after) << "touched " << c.touched;
        // Long enough for the turn to end before the next touch.
        run_->step(13);
    }
    // Touching the centre entry presses it.
    menu()->_touch_cycle(MainMenu::SETTINGS);
    EXPECT_TRUE(menu()->show_options);
}

TEST_F(TitleTest, OnlyTheBackButtonWritesTheBindings) {
    open_menu();
    menu()->_press_button(MainMenu::SETTINGS);
    run_->step();
    // Emptied in the map itself: clearing it through its entry on the page would save the file at
    // once and hide what cancel and the button do.
    run_->tree.get_input().get_input_map().action_erase_events("dive");
    tap("ui_cancel");
    EXPECT_FALSE(menu()->show_options);
    EXPECT_FALSE(file_exists(Singleton::CONTROLS_PATH));
    // The change stands for the rest of the run.
    EXPECT_TRUE(run_->tree.get_input().get_input_map().get_action_list("dive").empty());

    menu()->_press_button(MainMenu::SETTINGS);
    run_->step();
    auto* back = dynamic_cast<Object*>(menu()->get_node_or_null("OptionsControl/BackButton"));
    ASSERT_NE(back, nullptr);
    // The button's own signal, which both closes the page and writes the file before it returns.
    back->emit_signal("pressed");
    EXPECT_FALSE(menu()->show_options);
    ASSERT_TRUE(file_exists(Singleton::CONTROLS_PATH));
    EXPECT_EQ(read_file(Singleton::CONTROLS_PATH)->find("\"dive\""), std::string::npos);
}

TEST_F(TitleTest, EscapeBoundOnTheOptionsPageDoesNotCloseIt) {
    open_menu();
    menu()->_press_button(MainMenu::SETTINGS);
    run_->step();
    auto* entry = dynamic_cast<RebindOption*>(menu()->find_node("skip"));
    ASSERT_NE(entry, nullptr);
    // Starts the entry listening, so the next key has to be bound before it can act as cancel.
    entry->set_pressed(true);
    InputEvent escape = InputEvent::make_key(Key::Escape, true);
    run_->tree.input_event(escape);
    // The second frame would show a page that closes a frame late.
    run_->step(2);
    EXPECT_TRUE(menu()->show_options);
    EXPECT_TRUE(run_->tree.get_input().get_input_map().action_has_event("skip", escape));
    // Letting go of the key must not close the page either, now that the entry has stopped
    // listening.
    InputEvent release = InputEvent::make_key(Key::Escape, false);
    run_->tree.input_event(release);
    run_->step();
    EXPECT_TRUE(menu()->show_options);
    // The next Escape closes the page as usual.
    tap("ui_cancel");
    EXPECT_FALSE(menu()->show_options);
}

}  // namespace
}  // namespace pello

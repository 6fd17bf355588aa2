// The console's overlay pause, history and commands, through a game run as the executable
// sets it up.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/scene_loader.h"
#include "engine/input/input_event.h"
#include "engine/io/file_access.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/translation_server.h"
#include "tests/console/console_test_util.h"

namespace pello::testing {
namespace {

class ConsoleTest : public ::testing::Test {
protected:
    // The console and the player are looked up at each call and not kept, since a scene change
    // replaces the player. Both helpers dereference without a check, so player() is only for
    // scenes that have one.
    Console& console() { return *run.console(); }
    PlayerCharacter& player() { return *run.player(); }
    // Goes straight to the command runner: the overlay need not be open and the input field is not
    // involved.
    void command(const std::string& line) { console().run_command(line); }

    // C++ builds members in the order they are declared and destroys them in reverse, so the
    // scratch folder is set up before the game run starts and outlasts it. Keep the two in this
    // order.
    ScratchUserDir scratch{"console_user"};
    GameRun run{"tests/console/room"};
};

TEST_F(ConsoleTest, DebugOpensAndClosesWithTheOverlayPause) {
    tap(run, "debug");
    EXPECT_TRUE(console().is_open());
    EXPECT_TRUE(run.tree.is_paused());
    // Overlay pauses are kept by name, so the console sets and clears only its own entry.
    EXPECT_TRUE(run.singleton().meta_pauses["console"]);

    tap(run, "altdebug");  // opens only
    EXPECT_TRUE(console().is_open());

    tap(run, "debug");
    EXPECT_FALSE(console().is_open());
    EXPECT_FALSE(run.tree.is_paused());
    EXPECT_FALSE(run.singleton().meta_pauses["console"]);
    // With the console's entry cleared no overlay is left, so the combined flag must fall as well.
    EXPECT_FALSE(run.singleton().meta_paused);
}

TEST_F(ConsoleTest, SlashTypedIntoAnotherTextFieldDoesNotOpenIt) {
    LineEdit* field = run.tree.get_root()->add_child(std::make_unique<LineEdit>());
    // The slash is text for the field that has the focus. Once the focus is released below, the
    // same key opens the console, which shows that the focus was what held it back.
    field->grab_focus();
    tap(run, "altdebug");
    EXPECT_FALSE(console().is_open());
    field->release_focus();
    tap(run, "altdebug");
    EXPECT_TRUE(console().is_open());
}

TEST_F(ConsoleTest, ClosingOverThePauseMenuKeepsTheGamePaused) {
    // A second reason for the pause, set directly. Closing the console takes back its own reason
    // only; were it simply to unpause the tree, the game would run on behind the menu.
    run.singleton().pause_menu = true;
    tap(run, "altdebug");
    tap(run, "debug");
    EXPECT_FALSE(console().is_open());
    EXPECT_TRUE(run.tree.is_paused());
    EXPECT_FALSE(run.singleton().meta_pauses["console"]);
}

TEST_F(ConsoleTest, AcceptRunsTheLineAndUpRecallsHistoryNewestFirst) {
    tap(run, "debug");
    LineEdit& input = *console().get_input();
    input.set_text("water 10");
    tap(run, "ui_accept");
    EXPECT_EQ(player().pack.water, 10);
    EXPECT_EQ(input.get_text(), "");
    // The leading slash is optional and is dropped before the line is stored, so the history holds
    // "c".
    input.set_text("/c");
    tap(run, "ui_accept");
    ASSERT_EQ(console().history, (std::vector<std::string>{"water 10", "c"}));

    tap(run, "ui_up");
    EXPECT_EQ(input.get_text(), "c");
    tap(run, "ui_up");
    EXPECT_EQ(input.get_text(), "water 10");
    // There is nothing older than the second entry, so a third press keeps both the text and the
    // index.
    tap(run, "ui_up");
    EXPECT_EQ(input.get_text(), "water 10");
    // The index counts back from the end: 1 is the newest line and 2, the size of the history
    // here, the oldest.
    EXPECT_EQ(console().hist_index, 2);
}

// Space is bound to the accept action for menus; in the console it must stay a blank.
TEST_F(ConsoleTest, SpaceDoesNotRunTheLine) {
    tap(run, "debug");
    // A line that would run: "w" without a target only logs an error, but it would still leave an
    // entry in the history.
    console().get_input()->set_text("w");
    // Sent as a real key event and not as an action, so that it passes through the key bindings as
    // it does in play.
    InputEvent down = InputEvent::make_key(Key::Space, true);
    run.tree.input_event(down);
    run.frames(1);
    InputEvent up = InputEvent::make_key(Key::Space, false);
    run.tree.input_event(up);
    run.frames(1);
    EXPECT_TRUE(console().history.empty());
}

TEST_F(ConsoleTest, WarpToATutorialRoom) {
    // A location left over from an earlier warp. The command must replace it with a value that is
    // not finite, so that the old place is not used in the new room.
    run.singleton().warp_location = Vector2(5, 5);
    command("/w t1 2");
    EXPECT_EQ(last_log(run).text, "Warped to scenes/levels/tutorial_1/tutorial_1_2");
    EXPECT_EQ(console().history.back(), "w t1 2");
    EXPECT_FALSE(std::isfinite(run.singleton().warp_location.x));
    // The command only asks for the change; the scene is replaced in the next frame.
    run.frames(1);
    EXPECT_EQ(run.tree.current_scene_path(), "scenes/levels/tutorial_1/tutorial_1_2");
}

TEST_F(ConsoleTest, WarpErrorsChangeNothing) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The command word itself is matched in any case: "W T1" fails on its target, not as an
    // unknown command.
    for (const Case& c : {Case{"W T1", "Scene does not exist."},  // target compared as typed
                          Case{"w t1 abc", "Scene does not exist."},
                          Case{"w", "No second argument."},
                          Case{"w elsewhere", "Scene does not exist."},
                          Case{"scene tests/console/missing", "Scene does not exist."}}) {
        command(c.line);
        EXPECT_EQ(last_log(run).text, c.error) << c.line;
        EXPECT_EQ(last_log(run).colour, ERROR_COLOUR) << c.line;
        // An error must leave no scene change waiting for the next frame.
        EXPECT_FALSE(run.tree.has_pending_scene_change()) << c.line;
    }
}

TEST_F(ConsoleTest, SceneAcceptsOnlyPathsInsideTheGameData) {
    // Several of these would lead to an existing room if they were resolved, such as
    // tests/../tests/console/room. They are refused for their form, before it matters whether the
    // file is there.
    for (const char* path : {"../data/tests/console/room", "/etc/passwd", "res://tests/console/room",
                             "user://level", "tests/../tests/console/room", "tests//console/room", "tests\\console"}) {
        EXPECT_FALSE(Console::is_safe_scene_path(path)) << path;
        // Tried through the command as well, so that the check cannot pass by itself while the
        // command leaves it out.
        command(std::string("scene ") + path);
        EXPECT_EQ(last_log(run).colour, ERROR_COLOUR) << path;
        EXPECT_FALSE(run.tree.has_pending_scene_change()) << path;
    }
    // A plain path relative to the data folder still works, so the refusals above are not the
    // command failing on everything.
    command("scene tests/console/no_player");
    EXPECT_EQ(last_log(run).text, "Warped to tests/console/no_player");
    run.frames(1);
    EXPECT_EQ(run.tree.current_scene_path(), "tests/console/no_player");
}

TEST_F(ConsoleTest, PlayerCommandsChangeThePlayerAndSayWhat) {
    struct Case {
        const char* line;
        const char* message;
        // Looks at the player after the command, so a right message with no effect does not pass.
        std::function<bool(const PlayerCharacter&)> holds;
    };
    // The cases run in order on one player, and each starts from what the last one left. Health
    // goes 5, 7, 7 - 3 = 4, 4 - 1 = 3, then 0. A refill fills up to 100 but leaves infinite water
    // infinite, and a word that is no number sets the water to 0.
    const Case cases[] = {
        {"water 50", "Water set to 50", [](const PlayerCharacter& p) { return p.pack.water == 50; }},
        {"ref", "Water refilled.", [](const PlayerCharacter& p) { return p.pack.water == 100; }},
        {"water inf", "Water is now infinite.", [](const PlayerCharacter& p) { return std::isinf(p.pack.water); }},
        {"ref", "Water refilled.", [](const PlayerCharacter& p) { return std::isinf(p.pack.water); }},
        {"water lots", "Water set to 0", [](const PlayerCharacter& p) { return p.pack.water == 0; }},
        {"hp 5", "Set HP to 5.", [](const PlayerCharacter& p) { return p.health.hp == 5; }},
        {"HEALTH 7", "Set HP to 7.", [](const PlayerCharacter& p) { return p.health.hp == 7; }},
        {"fdmg 3", "Forced 3 damage.", [](const PlayerCharacter& p) { return p.health.hp == 4; }},
        {"dmg 1", "Took 1 damage.", [](const PlayerCharacter& p) { return p.health.hp == 3; }},
        {"hp 0", "Set HP to 0.", [](const PlayerCharacter& p) { return p.health.hp == 0; }},
        {"aquapak h", "Toggled hover.", [](const PlayerCharacter& p) { return p.pack.collected_nozzles[0]; }},
        {"aquapak rocket", "Toggled rocket.", [](const PlayerCharacter& p) { return p.pack.collected_nozzles[1]; }},
        {"aquapak 0", "Toggled hover.", [](const PlayerCharacter& p) { return !p.pack.collected_nozzles[0]; }},
        {"aquapak all", "All nozzles enabled.",
         [](const PlayerCharacter& p) {
             // Before this the first nozzle is off again and the second is on, so a command that
             // toggled each one would fail here.
             return p.pack.collected_nozzles == std::array<bool, 3>{true, true, true};
         }},
        {"aquapak none", "All nozzles disabled.",
         [](const PlayerCharacter& p) {
             return p.pack.collected_nozzles == std::array<bool, 3>{false, false, false};
         }},
    };
    for (const Case& c : cases) {
        command(c.line);
        EXPECT_EQ(last_log(run).text, c.message) << c.line;
        EXPECT_EQ(last_log(run).colour, INFO_COLOUR) << c.line;
        EXPECT_TRUE(c.holds(player())) << c.line;
    }
}

TEST_F(ConsoleTest, DamageGoesThroughTheDamageRules) {
    // Two off the starting 8 leaves 6, and the hit also starts the invulnerable time that the next
    // command runs into.
    command("hit 2 -1");
    EXPECT_EQ(last_log(run).text, "Hit for 2 damage.");
    EXPECT_EQ(player().health.hp, 6);
    command("die");
    // The message tells that the command ran, not that the player died.
    EXPECT_EQ(last_log(run).text, "Dead.");
    // Still invulnerable from the hit: the damage rules apply, unlike fdmg.
    EXPECT_EQ(player().health.hp, 6);
    // Ends the invulnerable time by hand instead of stepping through it.
    player().health.invuln_frames = 0;
    command("die");
    // Only zero or below is asked for, so the test does not depend on how much damage the command
    // deals.
    EXPECT_LE(player().health.hp, 0);
}

TEST_F(ConsoleTest, HealthThatIsNotANumberIsRefused) {
    // Unlike water, where a word counts as 0, health must refuse it: 0 would be a real value here
    // and would take all the player's health.
    command("hp abc");
    EXPECT_EQ(last_log(run).text, "Couldn't set HP to abc.");
    EXPECT_EQ(last_log(run).colour, ERROR_COLOUR);
    EXPECT_EQ(player().health.hp, 8);
}

TEST_F(ConsoleTest, BadHitDirectionsAndNumbersOutOfRangeAreRefused) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The lowest int, -2147483648, has no positive counterpart in an int, so negating it or
    // subtracting it from the health would overflow. The range is checked before any such sum. The
    // hit in that case has a valid direction, so the number is the only ground for refusing it.
    const Case cases[] = {
        {"hit 1", "No third argument."},
        {"hit 1 0", "The direction must be 1 or -1."},
        {"hit 1 2", "The direction must be 1 or -1."},
        {"hit 1 left", "The direction must be 1 or -1."},
        {"hit -2147483648 -1", "Number out of range: give one from -1000000 to 1000000."},
        {"dmg -2147483648", "Number out of range: give one from -1000000 to 1000000."},
        {"fdmg -2147483648", "Number out of range: give one from -1000000 to 1000000."},
        {"hp 2147483647", "Number out of range: give one from -1000000 to 1000000."},
        {"water -2147483648", "Number out of range: give one from -1000000 to 1000000."},
    };
    for (const Case& c : cases) {
        command(c.line);
        EXPECT_EQ(last_log(run).text, c.error) << c.line;
        EXPECT_EQ(last_log(run).colour, ERROR_COLOUR) << c.line;
        EXPECT_EQ(player().health.hp, 8) << c.line;
        // A refused hit must not get half-way either: the health is whole and the player is not
        // knocked out of the neutral state.
        EXPECT_EQ(player().state, PlayerCharacter::NEUTRAL) << c.line;
    }
}

TEST_F(ConsoleTest, DamageAtTheEndsOfTheRangeSaturates) {
    // Only five below the largest int, so healing by a million would wrap round to a negative
    // number if it were added plainly.
    player().health.hp = std::numeric_limits<int>::max() - 5;
    command("fdmg -1000000");
    EXPECT_EQ(player().health.hp, std::numeric_limits<int>::max());
    // Negative damage heals. Forced damage above stopped only at the limit of an int, while a hit
    // also keeps the health at its maximum of 8. The direction 1 leaves the player facing -1.
    command("hit -1000000 1");
    EXPECT_EQ(player().health.hp, 8);
    EXPECT_EQ(player().facing_direction, -1);
    // The same at the other end: taking a million from here would pass the lowest int, and the
    // result has to be 0.
    player().health.hp = std::numeric_limits<int>::min() + 5;
    // The hit above could leave the player invulnerable, and dmg, unlike fdmg, would then do
    // nothing.
    player().health.invuln_frames = 0;
    command("dmg 1000000");
    EXPECT_EQ(player().health.hp, 0);
}

TEST_F(ConsoleTest, CommandsThatDoNothing) {
    size_t lines = console().log_text.size();
    // An empty line is neither logged nor remembered. The unknown nozzle is remembered but logs
    // nothing, so the history below has just that one entry.
    command("");
    command("aquapak sideways");
    EXPECT_EQ(console().log_text.size(), lines);
    EXPECT_EQ(player().pack.collected_nozzles, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(console().history, (std::vector<std::string>{"aquapak sideways"}));

    command("Jump high");
    // The word is given back as typed, capital included, although commands are matched in any
    // case, and the argument is left out.
    EXPECT_EQ(last_log(run).text, "Unknown command \"Jump\".");
    EXPECT_EQ(last_log(run).colour, ERROR_COLOUR);
}

TEST_F(ConsoleTest, ClassicAndLocale) {
    command("c");
    EXPECT_TRUE(run.singleton().classic);
    EXPECT_EQ(last_log(run).text, "Classic mode enabled.");
    // The same command switches back, so the two runs must give opposite states and messages.
    command("c");
    EXPECT_FALSE(run.singleton().classic);
    EXPECT_EQ(last_log(run).text, "Classic mode disabled.");
    command("locale fr");
    // Asks the translation service itself, as the message alone would not show that the language
    // changed.
    EXPECT_EQ(run.tree.service<TranslationServer>().get_locale(), "fr");
    EXPECT_EQ(last_log(run).text, "Locale set to \"fr\".");
}

TEST_F(ConsoleTest, CherryAddsASecondPlayerAboveTheFirst) {
    Vector2 first = player().get_position();
    command("cherry");
    Node* main = run.tree.get_current_scene();
    PlayerCharacter* second = nullptr;
    for (Node* child : main->get_children()) {
        auto* p = dynamic_cast<PlayerCharacter*>(child);
        // The room's player is still the first one; the added player is whichever other child has
        // that type.
        if (p && p != run.player()) second = p;
    }
    ASSERT_NE(second, nullptr);
    Vector2 offset = second->get_position() - first;
    // A range and not a point: up to 16 to either side, and from 48 to 80 above the first player,
    // as y grows downward.
    EXPECT_LE(std::abs(offset.x), 16);
    EXPECT_GE(offset.y, -64 - 16);
    EXPECT_LE(offset.y, -64 + 16);
}

TEST_F(ConsoleTest, PlayerCommandsWithoutAPlayer) {
    // The fixture's own run has a player, so the commands must go to this second run's console,
    // and its log is the one to read.
    GameRun empty("tests/console/no_player");
    for (const char* line : {"water 5", "hp 3", "die", "aquapak all", "cherry"}) {
        empty.console()->run_command(line);
        EXPECT_EQ(last_log(empty).text, "No player in this scene.") << line;
    }
}

// The tools and menus replace the scene without a transition when their scene exists, and
// say so cleanly, changing nothing, while it does not.
TEST_F(ConsoleTest, ToolsAndMenus) {
    struct Case {
        const char* line;
        const char* scene;
        const char* message;
        bool resets_game;
    };
    for (const Case& c : {Case{"ld", Console::DESIGNER_SCENE, "Entered Level Designer.", true},
                          Case{"designer", Console::DESIGNER_SCENE, "Entered Level Designer.", true},
                          Case{"menu", Console::MENU_SCENE, "Warped to menu.", true},
                          Case{"title", Console::TITLE_SCENE, "Warped to title.", true},
                          Case{"vqs", Console::VQS_SCENE, "Entering VQS editor.", false}}) {
        // A new run for each case: a pending scene change or a reset total left by one case would
        // spoil the next.
        GameRun fresh("tests/console/room");
        // A marker for the reset: the total falls to 0 where a new game begins and keeps its 3
        // where only a tool is opened.
        fresh.singleton().coin_total = 3;
        fresh.console()->run_command(c.line);
        // Both outcomes are valid, depending on whether the scene file is in the data. The second
        // branch checks that a missing one neither resets the game nor queues a change.
        if (file_exists(scene_file_path(c.scene))) {
            EXPECT_EQ(last_log(fresh).text, c.message) << c.line;
            EXPECT_EQ(fresh.singleton().coin_total, c.resets_game ? 0 : 3) << c.line;
            // Whether the tool's own scene loads is that scene's business.
            EXPECT_TRUE(fresh.tree.has_pending_scene_change()) << c.line;
        } else {
            EXPECT_EQ(last_log(fresh).text, "Scene does not exist.") << c.line;
            EXPECT_EQ(fresh.singleton().coin_total, 3) << c.line;
            EXPECT_FALSE(fresh.tree.has_pending_scene_change()) << c.line;
        }
    }
}

TEST_F(ConsoleTest, TheLogGrowsUpwardAsLinesAreAdded) {
    // Lets the log be laid out once, so that the margin read next is a settled one.
    run.frames(1);
    double before = console().get_logger()->get_margin(Control::SIDE_TOP);
    command("c");
    command("c");
    run.frames(1);
    // Each line takes its height and one pixel more. The two commands log a line each, so with a
    // height of 10, say, the top moves up by 22.
    double line = console().get_logger()->get_line_height() + 1;
    EXPECT_DOUBLE_EQ(console().get_logger()->get_margin(Control::SIDE_TOP), before - 2 * line);
}

TEST(ConsoleWords, SplitAndIntegers) {
    // Two blanks in a row give an empty word between them, so the words after it move on by one
    // place.
    EXPECT_EQ(Console::split_arguments("w  t1"), (std::vector<std::string>{"w", "", "t1"}));
    struct Case {
        const char* word;
        int value;
    };
    // Reads an optional sign and the digits at the start and ignores the rest, so "7up" is 7.
    // Without digits the result is 0, which cannot be told from a real 0; a command that must
    // refuse words has to check for them itself.
    for (const Case& c : {Case{"12", 12}, Case{"-3", -3}, Case{"+4", 4}, Case{"abc", 0}, Case{"", 0}, Case{"7up", 7}}) {
        EXPECT_EQ(Console::to_int(c.word), c.value) << c.word;
    }
}

}  // namespace
}  // namespace pello::testing

// Level scripts: what each operation of the level's API does, what a script is refused, and
// when a script trigger runs its script.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/log.h"
#include "engine/physics/static_body_2d.h"
#include "engine/ui/rich_text_label.h"
#include "game/classes/entity/enemy/klonder/klonder.h"
#include "game/classes/script/level_script_api.h"
#include "game/classes/script/script_platform.h"
#include "game/classes/script/script_trigger.h"
#include "game/gui/dialog_box/dialog_box.h"
#include "tests/game/game_run.h"
#include "tests/vqs/vqs_editor.h"

namespace pello {
namespace {

constexpr const char* ROOM = "tests/scripts/room";

// A running level with shortcuts to the nodes that the scripts act on. `run` has to stay the first
// member: main and player are initialised from it, and members are initialised in the order of
// their declaration. Both are read once, so a change of scene does not update them.
struct Room {
    testing::GameRun run{ROOM};
    Node* main = run.tree.get_current_scene();
    PlayerCharacter* player = run.player();

    // A trigger of the room at `at`, running `script` on `when`.
    ScriptTrigger* trigger(const std::string& script, const std::string& when = "start", Vector2 at = {0, 40},
                           bool once = true) {
        // The trigger is fully set up before add_child hands it to the tree, so a 'start' trigger
        // has its script from the moment it enters. The returned pointer does not own the node.
        auto t = std::make_unique<ScriptTrigger>();
        t->set_name("Gate");
        t->script = script;
        t->when = when;
        t->once = once;
        t->set_position(at);
        t->set_size(Vector2(32, 64));
        return main->get_node("Items")->add_child(std::move(t));
    }
    ScriptPlatform* bridge() const { return main->get_node_as<ScriptPlatform>("Items/Bridge"); }
    Klonder* stone() const { return main->get_node_as<Klonder>("Items/Stone"); }
    DialogBox* box() const { return main->get_node_as<DialogBox>("Player/Camera/HUD/HUDControl/DialogBox"); }
};

TEST(LevelScript, EachOperationDoesWhatItSays) {
    struct Case {
        const char* program;
        std::function<void(Room&)> check;
    };
    // Each program runs from a 'start' trigger in the first step; check then looks at the room and
    // steps further where an effect takes time. Totals follow from the amounts: 7 coins given and
    // 2 taken leave 5, and taking 9 from none leaves 0 rather than -9. Taking 3 health ends at 5,
    // and giving 2 back ends at 7. In the variable case visits is 2, plus 1 makes 3 coins, and the
    // unset variable adds none.
    const Case cases[] = {
        {"string-literal t Mind the gap!\nhc-call level say.S t\n",
         [](Room& r) {
             EXPECT_TRUE(r.box()->active);
             // The box is open at once, but its text is looked at only 120 steps later, which
             // gives the line time to appear.
             r.run.step(120);
             EXPECT_NE(r.box()->get_node_as<RichTextLabel>("Text")->get_text().find("Mind the gap!"), std::string::npos);
         }},
        {"hc-call level give_coins.S 7\nhc-call level take_coins.S 2\n",
         [](Room& r) { EXPECT_EQ(r.run.singleton().coin_total, 5); }},
        {"hc-call level take_coins.S 9\n", [](Room& r) { EXPECT_EQ(r.run.singleton().coin_total, 0); }},
        {"hc-call level take_water.S 30\nhc-call level give_water.S 10\n",
         [](Room& r) { EXPECT_DOUBLE_EQ(r.player->pack.water, 80); }},
        {"hc-call level take_health.S 3\n", [](Room& r) { EXPECT_EQ(r.player->health.hp, 5); }},
        {"hc-call level take_health.S 3\nhc-call level give_health.S 2\n",
         [](Room& r) { EXPECT_EQ(r.player->health.hp, 7); }},
        {"string-literal c CoinYellow\nhc-call level spawn.S c 120 -20\n",
         [](Room& r) {
             auto* coin = dynamic_cast<Node2D*>(r.main->get_node("Items")->get_children().back());
             ASSERT_TRUE(coin);
             EXPECT_EQ(coin->get_class(), "CoinEntity");
             EXPECT_EQ(coin->get_position(), Vector2(120, -20));
         }},
        {"string-literal b Bridge\nhc-call level move.S b 300 -50\n",
         [](Room& r) { EXPECT_EQ(r.bridge()->get_position(), Vector2(300, -50)); }},
        {"string-literal b Bridge\nhc-call level show.S b\n",
         [](Room& r) {
             EXPECT_TRUE(r.bridge()->is_visible());
             EXPECT_TRUE(r.bridge()->get_collision_layer() & 1u) << "shown, it is solid";
         }},
        {"string-literal b Bridge\nhc-call level show.S b\nhc-call level hide.S b\n",
         [](Room& r) {
             EXPECT_FALSE(r.bridge()->is_visible());
             EXPECT_FALSE(r.bridge()->get_collision_layer() & 1u);
         }},
        {"string-literal w Wheel\nhc-call level set_speed.S w 0\n",
         [](Room& r) { EXPECT_EQ(r.main->get_node("Items/Wheel")->get("speed").as_real(), 0); }},
        {"hc-call level play_sound.S Coin.S\n",
         [](Room& r) { EXPECT_TRUE(r.run.singleton().get_node("SFX/Coin")->get("playing").as_bool()); }},
        {"hc-call level set_var.S visits.S 2\nhc-call-set v level get_var.S visits.S\ncalc w v + 1\n"
         "hc-call level give_coins.S w\nhc-call-set u level get_var.S unset.S\nhc-call level give_coins.S u\n",
         [](Room& r) { EXPECT_EQ(r.run.singleton().coin_total, 3); }},
        {"hc-call level warp.S 50 -30\n", [](Room& r) { EXPECT_NEAR(r.player->get_position().x, 50, 0.01); }},
        {"hc-call level play_music.S lake_1.S\n",
         [](Room& r) {
             auto* music = r.run.singleton().get_node_as<AudioStreamPlayer>("CourseMusic");
             EXPECT_EQ(music->get_stream_path(), "res://music/lake_1.ogg");
             r.run.step(2);
             EXPECT_TRUE(music->is_playing()) << "the chosen song holds while the level goes on";
             // Loads the same room again, so r.main and r.player no longer belong to the current
             // scene. The music player is found under the singleton and not under the level, so it
             // can still be asked afterwards.
             r.run.tree.change_scene("res://" + std::string(ROOM) + ".scene");
             r.run.step(2);
             EXPECT_FALSE(music->is_playing()) << "the next scene plays its own";
         }},
        {"string-literal k Stone\nhc-call level attack.S k\n",
         [](Room& r) {
             Klonder* k = r.stone();
             EXPECT_EQ(k->_state, Klonder::ALERTED);
             const double rest_y = k->get_position().y;
             r.run.step(60);
             // y grows downwards, so a larger y means a fall.
             EXPECT_GT(k->get_position().y, rest_y + 20) << "it drops";
         }},
        {"hc-call level play_music.S lake_1.S\nhc-call level wait.S 2\nhc-call level play_music.S none.S\n",
         [](Room& r) {
             auto* music = r.run.singleton().get_node_as<AudioStreamPlayer>("CourseMusic");
             EXPECT_TRUE(music->is_playing());
             // The first step started the song and the wait of 2; four more steps are enough to
             // get past the wait to the second play_music.
             r.run.step(4);
             EXPECT_FALSE(music->is_playing()) << "none silences the level";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Room r;
        // Created after the room, so messages from loading the scene are not counted against the
        // script.
        LogCapture log;
        ScriptTrigger* t = r.trigger(c.program);
        r.run.step(1);
        EXPECT_TRUE(t->has_fired());
        EXPECT_EQ(log.error_count(), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
        c.check(r);
    }
}

// The palette's "Level" pieces and the operations a script may call are the same list, and
// a piece's program runs as it is in a level.
TEST(LevelScript, EveryLevelPieceCallsAnOperation) {
    PieceCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(VqsPiecePlacer::CATALOGUE_PATH));
    std::set<std::string> pieces;
    for (const PieceRecord& p : catalogue.pieces)
        if (p.category == "Level") pieces.insert(p.type);
    // Fails in both directions: for a piece with no operation behind it, and for an operation the
    // palette does not offer. Adding to one list means adding to the other.
    EXPECT_EQ(pieces,
              std::set<std::string>(std::begin(LevelScriptApi::OPERATIONS), std::end(LevelScriptApi::OPERATIONS)));

    std::string program;
    {
        testing::VqsEditor ed;
        VqsPiece* start = ed.piece("start", {40, 30});
        testing::VqsEditor::attach(start, ed.piece("play_music", {}, {"mountain_1"}));
        ASSERT_TRUE(ed.compiler()->compile_only(false)) << ed.compiler()->error_flagged;
        // The program is copied out, as the editor is destroyed at the end of this block, before
        // the room starts.
        program = ed.compiler()->source_code;
    }
    Room r;
    r.trigger(program);
    r.run.step(1);
    EXPECT_EQ(r.run.singleton().get_node_as<AudioStreamPlayer>("CourseMusic")->get_stream_path(),
              "res://music/mountain_1.ogg")
        << program;
}

// Traced for a wait of 3: step 1 gives the first coin and starts the wait, the total is still 1
// after step 4, and step 5 gives the second coin.
TEST(LevelScript, WaitGoesOnAfterItsSteps) {
    Room r;
    r.trigger("hc-call level give_coins.S 1\nhc-call level wait.S 3\nhc-call level give_coins.S 1\n");
    r.run.step(1);
    EXPECT_EQ(r.run.singleton().coin_total, 1);
    r.run.step(3);
    EXPECT_EQ(r.run.singleton().coin_total, 1);
    r.run.step(1);
    EXPECT_EQ(r.run.singleton().coin_total, 2);
}

TEST(LevelScript, AnythingElseIsRefusedNamingTheLine) {
    struct Case {
        const char* program;
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"print 1\nhc-call-set p level get_parent.S\n", "line 2", "a script may not call 'get_parent'"},
        {"hc-call-set c level duplicate.S\n", "line 1", "a script may not call 'duplicate'"},
        {"calc x 1\nhc-call self queue_free.S\n", "line 2", "unknown variable 'self'"},
        {"string-literal n Nobody\nhc-call level show.S n\n", "line 2", "no item is named 'Nobody'"},
        {"string-literal n Floor\nhc-call level set_speed.S n 3\n", "line 2", "'Floor' is not a moving solid"},
        {"string-literal c Rocket\nhc-call level spawn.S c 0 0\n", "line 2", "no catalogue item is called 'Rocket'"},
        {"hc-call level take_coins.S -1\n", "line 1", "must be 0 or more"},
        {"string-literal n Nobody\nhc-call level attack.S n\n", "line 2", "no item is named 'Nobody'"},
        {"string-literal n Bridge\nhc-call level attack.S n\n", "line 2", "'Bridge' is not a Klonder"},
        {"hc-call level play_sound.S Coin/../Back.S\n", "line 1", "no sound called"},
        {"hc-call level warp.S 1\n", "line 1", "does not take these arguments"},
        {"hc-call level play_music.S sea_shanty.S\n", "line 1", "no music track called 'sea_shanty' (there are "},
        {"hc-call level play_music.S ../music/lake_1.S\n", "line 1", "no music track called '../music/lake_1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Room r;
        LogCapture log;
        ScriptTrigger* t = r.trigger(c.program);
        r.run.step(1);
        // The same error has to arrive in two places, the log and the text the trigger shows. The
        // shown text puts the trigger's name first, 'Gate' as set by Room::trigger, and then the
        // line.
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_TRUE(log.contains(c.message));
        const std::string shown = t->shown_error();
        EXPECT_NE(shown.find("Script trigger 'Gate': " + std::string(c.line)), std::string::npos) << shown;
        r.run.step(ScriptTrigger::ERROR_STEPS);
        EXPECT_EQ(t->shown_error(), "") << "the line goes after a while";
    }
}

TEST(LevelScript, TriggersRunOnTheirEvent) {
    const std::string give = "hc-call level give_coins.S 1\n";
    struct Case {
        const char* when;
        bool once;
        int after_enter;
        int after_leave;
        int after_second_visit;
    };
    // The numbers are coin totals after entering, after leaving, and after a second full visit.
    // 'enter' once stays at 1 throughout. 'enter' every time gives 1, 1, 2, since leaving adds
    // nothing. 'leave' gives nothing on entry, 1 on leaving and 2 after the second visit.
    const Case cases[] = {
        {"enter", true, 1, 1, 1},
        {"enter", false, 1, 1, 2},
        {"leave", false, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.when) + (c.once ? " once" : " every time"));
        Room r;
        r.trigger(give, c.when, {0, 40}, c.once);
        r.run.step(1);
        // Moves the player sideways at its present height: x 0 is at the trigger, -300 is well
        // away from it. Two steps give the trigger time to notice.
        auto visit = [&](real_t x) {
            r.player->set_position(Vector2(x, r.player->get_position().y));
            r.run.step(2);
        };
        visit(0);
        EXPECT_EQ(r.run.singleton().coin_total, c.after_enter);
        visit(-300);
        EXPECT_EQ(r.run.singleton().coin_total, c.after_leave);
        visit(0);
        visit(-300);
        EXPECT_EQ(r.run.singleton().coin_total, c.after_second_visit);
    }

    Room r;
    r.trigger(give, "interact", {0, 40}, false);
    r.player->set_position(Vector2(0, r.player->get_position().y));
    r.run.step(2);
    EXPECT_EQ(r.run.singleton().coin_total, 0) << "standing inside is not enough";
    // Held for one step and then released: one press is worth one run, even though this trigger
    // may fire repeatedly.
    r.run.press("interact");
    r.run.step(1);
    r.run.release("interact");
    r.run.step(1);
    EXPECT_EQ(r.run.singleton().coin_total, 1);
}

TEST(LevelScript, ABadScriptIsReportedAndRunsNothing) {
    Room r;
    // The text opens like a saved graph, but its JSON breaks off at '[}'. The fault is on the
    // first line, hence 'the script:1:', and the trigger does not count as fired.
    ScriptTrigger* t = r.trigger("{\"format\": \"pello-script-graph\", \"version\": 1, \"pieces\": [}");
    r.run.step(1);
    EXPECT_FALSE(t->has_fired());
    EXPECT_EQ(t->shown_error().rfind("Script trigger 'Gate': the script:1:", 0), 0u) << t->shown_error();

    ScriptTrigger* endless = r.trigger("label top\nhc-call level give_coins.S 1\ngoto top\n");
    r.run.step(3);
    EXPECT_TRUE(endless->level_script().running());
    const int coins = r.run.singleton().coin_total;
    r.run.step(1);
    // One turn of the loop costs two commands, give_coins and goto; the label costs none. With 100
    // commands to a step that would be 50 coins. Only the gain over a single step is measured, so
    // coins from earlier steps do not matter.
    EXPECT_EQ(r.run.singleton().coin_total - coins, LevelScript::STEP_COMMANDS / 2)
        << "a loop of two commands takes its slice of each step and no more";
}

}  // namespace
}  // namespace pello

// Singleton and FlagServer in a running game: scene changes through warp_to, pause requests,
// the interface scale, per-room flags, the death fade and the key-bindings file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"
#include "game/classes/console/console.h"
#include "game/classes/global/death_manager.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/gui/notice/notice_banner.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// Each mode turns the window's size, measured against 640x360, into a whole scale. Whole multiples
// agree in the three modes, so the telling rows are the uneven ones: 1920x360 is three times as
// wide but no taller, and gives 1, 2 and 3 for modes -1, 0 and 1. A window smaller than 640x360
// still gets 1.
TEST(Singleton, ScreenScaleByMode) {
    struct Case {
        Vector2 window;
        int mode;
        double threshold;
        int scale;
    };
    // The last two rows pass a threshold of their own: with 0, a window slightly over 640x360
    // already gets 2, while with 1.5 one just short of three times that size stays at 2.
    for (Case c : {Case{{640, 360}, 0, -1, 1}, {{640, 360}, -1, -1, 1}, {{640, 360}, 1, -1, 1},
                   {{1280, 720}, 0, -1, 2}, {{1280, 720}, -1, -1, 2}, {{1280, 720}, 1, -1, 2},
                   {{960, 540}, 0, -1, 2}, {{960, 540}, -1, -1, 1}, {{960, 540}, 1, -1, 2},
                   {{1920, 360}, 0, -1, 2}, {{1920, 360}, -1, -1, 1}, {{1920, 360}, 1, -1, 3},
                   {{320, 200}, 0, -1, 1}, {{320, 200}, -1, -1, 1}, {{320, 200}, 1, -1, 1},
                   {{700, 400}, 0, 0, 2}, {{1900, 1070}, 0, 1.5, 2}}) {
        EXPECT_EQ(Singleton::screen_scale_for(c.window, c.mode, c.threshold), c.scale)
            << c.window << " mode " << c.mode << " threshold " << c.threshold;
    }
}

TEST(Singleton, AnyPauseRequestPauses) {
    GameRun run("tests/player/room_a");
    Singleton& s = run.singleton();
    s.set_pause("console", true);
    // Requests are kept by name, so a false one from "feedback" must not cancel the one "console"
    // still holds. If the latest call simply overwrote the result, the next check would fail.
    s.set_pause("feedback", false);
    EXPECT_TRUE(s.meta_paused);
    s.set_pause("console", false);
    EXPECT_FALSE(s.meta_paused);
}

TEST(Singleton, WarpChangesSceneAtEndOfFrameWithSignalsAroundIt) {
    GameRun run("tests/player/room_a");
    Singleton& s = run.singleton();
    std::vector<std::string> seen;
    // Each handler notes the scene that is current when it runs, so the list proves the order of
    // the signals and also that the old room is still in place for the first and the new one for
    // the second.
    s.connect("before_scene_change", nullptr, [&](const Array&) { seen.push_back("before:" + run.tree.current_scene_path()); });
    s.connect("after_scene_change", nullptr, [&](const Array&) { seen.push_back("after:" + run.tree.current_scene_path()); });

    // A player without carried state starts with 8, as the end of this test shows, so finding 5
    // after the warp can only come from the state taken from this player.
    run.player()->health.hp = 5;
    s.warp_to("tests/player/room_b", run.player(), Vector2(50, -1));
    EXPECT_EQ(run.tree.current_scene_path(), "tests/player/room_a") << "the change waits for the end of the frame";
    run.step();
    EXPECT_EQ(run.tree.current_scene_path(), "tests/player/room_b");
    EXPECT_EQ(seen, (std::vector<std::string>{"before:tests/player/room_a", "after:tests/player/room_b"}));
    ASSERT_TRUE(run.player());
    EXPECT_EQ(run.player()->health.hp, 5) << "the carried state is restored";
    EXPECT_FALSE(s.warp_data) << "and consumed";
    EXPECT_NEAR(run.player()->get_global_position().x, 50, 1e-9);

    // No position keeps the last one; no player keeps no carried state.
    s.warp_to("tests/player/room_a", nullptr);
    run.step();
    EXPECT_NEAR(run.player()->get_global_position().x, 50, 1e-9);
    EXPECT_EQ(run.player()->health.hp, 8);
}

TEST(Singleton, WarpWithEmptyPathKeepsTheScene) {
    GameRun run("tests/player/room_a");
    Singleton& s = run.singleton();
    int after = 0;
    s.connect("after_scene_change", nullptr, [&](const Array&) { ++after; });
    // The node itself is kept for comparison, since a reload of the same room would leave the path
    // unchanged.
    Node* scene = run.tree.get_current_scene();
    s.warp_to("", nullptr, Vector2(7, 8));
    run.step();
    EXPECT_EQ(run.tree.get_current_scene(), scene);
    // The signal still fires once and the position is still stored, so a listener can't take
    // after_scene_change as proof that the scene was replaced.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(s.warp_location, Vector2(7, 8));
}

TEST(Singleton, WarpToFirstTutorialRoomStartsTheSpeedrun) {
    GameRun run("tests/player/room_a");
    SpeedrunTimer* timer = run.singleton().timer();
    // Starting from 99 makes the reset visible. No step is run before the checks, so the timer has
    // to restart inside warp_to, ahead of the scene change itself.
    timer->frames = 99;
    run.singleton().warp_to(SpeedrunTimer::RESET_SCENE_PATH, nullptr);
    EXPECT_TRUE(timer->running);
    EXPECT_EQ(timer->frames, 0);
}

TEST(Singleton, VolumeKeysStepTheBusesByOneDecibel) {
    GameRun run("tests/player/room_a");
    AudioMixer& mixer = run.tree.service<AudioService>().get_mixer();
    const int sfx = mixer.get_bus_index("SFX");
    const int music = mixer.get_bus_index("Music");
    ASSERT_GE(sfx, 0);
    // Starting levels are read first and only differences are checked, so the test holds whatever
    // volumes the buses begin with.
    const double sfx_db = mixer.get_bus_volume_db(sfx);
    const double music_db = mixer.get_bus_volume_db(music);
    // The release gets a step of its own, so the next round counts as a new press: ten rounds
    // lower the bus by 10 dB.
    for (int i = 0; i < 10; ++i) {
        run.press("volume_sfx-");
        run.step();
        run.release("volume_sfx-");
        run.step();
    }
    run.press("volume_music+");
    run.step(5);  // held, not pressed again: one step up
    EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db(sfx), sfx_db - 10);
    EXPECT_DOUBLE_EQ(mixer.get_bus_volume_db(music), music_db + 1);
}

TEST(Singleton, LogLinesCarryTheirColourToTheConsole) {
    GameRun run("tests/player/room_a");
    Singleton& s = run.singleton();
    s.log_msg("careful", Singleton::WARNING);
    s.log_msg("broken", Singleton::ERROR);
    // The whole text is compared: each message brings its own leading line break and colour tag,
    // and anything else logged during start-up would break the match.
    EXPECT_EQ(run.console()->log_text, "\n[color=#f2d67c]careful[/color]\n[color=#f28d7c]broken[/color]");
    EXPECT_EQ(s.line_count, 2);
}

TEST(FlagServer, RoomsRememberTheirOwnFlags) {
    GameRun run("tests/player/room_a");
    FlagServer& flags = run.flags();
    // Ids are handed out in claiming order from 0. The expected 0, 1, 2 also rely on room_a having
    // claimed none before the test does.
    std::vector<int> ids = flags.claim_flag_id_array(3);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    flags.set_flag_state(0, true);
    flags.set_flag_state(1, true);

    run.singleton().warp_to("tests/player/room_b", nullptr);
    run.step();
    ids = flags.claim_flag_id_array(5);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4})) << "every warp counts from 0 again";
    for (int id : ids) EXPECT_FALSE(flags.get_flag_state(id)) << "room_b has flags of its own";

    run.singleton().warp_to("tests/player/room_a", nullptr);
    run.step();
    // The same claims in the same order give the same ids, which is what ties a stored state to
    // its object when the room is entered again. Claiming in another order would hand one object's
    // state to another.
    ids = flags.claim_flag_id_array(3);
    EXPECT_TRUE(flags.get_flag_state(0));
    EXPECT_TRUE(flags.get_flag_state(1));
    EXPECT_FALSE(flags.get_flag_state(2)) << "only the third coin is back";

    // Going back to the same room again would otherwise keep flag 0 set, as the previous visit
    // showed, so the false below is due to the reset.
    run.singleton().reset_game_state();
    run.singleton().warp_to("tests/player/room_a", nullptr);
    run.step();
    flags.claim_flag_id_array(3);
    EXPECT_FALSE(flags.get_flag_state(0)) << "a reset brings everything back";
}

TEST(DeathManager, DeathFadesReloadsAndKeepsFlags) {
    GameRun run("tests/player/room_a");
    Singleton& s = run.singleton();
    FlagServer& flags = run.flags();
    flags.set_flag_state(flags.claim_flag_id(), true);
    // The reloaded player is placed here, which the check for x = 60 confirms after the fade.
    s.warp_location = Vector2(60, -1);
    PlayerCharacter* p = run.player();
    p->health.coins_toward_health = 3;
    p->health.hp = 0;
    run.step();
    ASSERT_TRUE(s.death_manager()->player_dead);
    EXPECT_TRUE(p->health.dead);
    run.step(28);
    EXPECT_EQ(run.player(), p) << "the room is still the old one before the fade is complete";
    // The step that notices the death already counts as the first of the fade: 1 + 28 steps at a
    // thirtieth each make 29/30. The reload follows once the thirtieth is done.
    EXPECT_NEAR(s.death_manager()->get_opacity(), 29.0 / 30.0, 1e-9);
    run.step(2);
    ASSERT_NE(run.player(), nullptr);
    // The old pointer serves only as an address to compare with from here on, because its room has
    // been replaced. Read the new player through run.player().
    EXPECT_NE(run.player(), p) << "the room was reloaded";
    EXPECT_EQ(run.player()->health.hp, 8);
    EXPECT_EQ(run.player()->health.coins_toward_health, 3);
    EXPECT_NEAR(run.player()->get_global_position().x, 60, 1e-9);
    // The reloaded room counts ids from 0 again, so one has to be claimed before flag 0 is looked
    // at.
    flags.claim_flag_id();
    EXPECT_TRUE(flags.get_flag_state(0)) << "a death keeps collected flags";
    run.step(30);
    EXPECT_EQ(s.death_manager()->get_opacity(), 0) << "the picture fades back in";
}

TEST(DeathManager, DeathWithoutWarpLocationRestartsAtSceneStart) {
    GameRun run("tests/player/room_b");
    // Moved away from the room's start at x = 100, so that ending there can't be confused with
    // restarting where the player died.
    run.player()->set_global_position(Vector2(300, -1));
    run.player()->health.hp = 0;
    // As many steps as the fade test takes to see the reloaded room: 1 + 28 + 2.
    run.step(31);
    ASSERT_TRUE(run.player());
    EXPECT_NEAR(run.player()->get_global_position().x, 100, 1e-9);
}

// Gives each test a user folder of its own, holding just the bindings file the test writes. A test
// must call write() before it creates its GameRun, because the file is read when the game starts.
class BindingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the cases of this suite at the same time.
        dir_ = std::filesystem::path(PELLO_TEST_TMP) / "bindings" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left behind, such as a set-aside copy that the search for one
        // would find again.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
    }
    // Later tests in the same process must not pick up this folder as theirs.
    void TearDown() override { unsetenv("PELLO_USER_DIR"); }
    void write(const std::string& text) { std::ofstream(dir_ / "controls.json") << text; }
    std::string read() { return read_file(Singleton::CONTROLS_PATH).value_or("<none>"); }
    std::filesystem::path dir_;
};

TEST_F(BindingsFile, NoFileMeansBuiltInBindingsAndNothingWritten) {
    GameRun run("tests/player/room_a");
    EXPECT_EQ(run.singleton().get_input_map_json_current(), run.singleton().default_input_map);
    EXPECT_FALSE(file_exists(Singleton::CONTROLS_PATH));
}

TEST_F(BindingsFile, SavedBindingsAreLoadedAtStart) {
    write(R"({"jump": ["k:74"]})");
    GameRun run("tests/player/room_a");
    // The saved file replaces the whole map: only "jump" is listed afterwards. This differs from a
    // damaged file, where the actions that could not be read keep their built-in bindings.
    EXPECT_EQ(run.singleton().get_input_map_json_current(), R"({"jump":["k:74"]})");
    EXPECT_NE(run.singleton().default_input_map, run.singleton().get_input_map_json_current())
        << "the defaults were captured before the file was applied";
    run.singleton().load_input_map(run.singleton().default_input_map);
    EXPECT_EQ(run.singleton().get_input_map_json_current(), run.singleton().default_input_map);
}

TEST_F(BindingsFile, DamagedFileIsSetAsideKeepingWhatRead) {
    // "left" is read whole; the file breaks off inside "jump", so "jump" and every action after
    // it keep their built-in bindings.
    write("{\"left\": [\"k:65\"], \"jump\": [\"k:3");
    GameRun run("tests/player/room_a");
    // Parsed rather than compared as text, so that single actions can be checked against their
    // different sources.
    const Json now = Json::parse(run.singleton().get_input_map_json_current());
    const Json built_in = Json::parse(run.singleton().default_input_map);
    EXPECT_EQ(now["left"], Json::array({"k:65"}));
    EXPECT_EQ(now["jump"], built_in["jump"]);
    EXPECT_EQ(now["pause"], built_in["pause"]);

    EXPECT_FALSE(file_exists(Singleton::CONTROLS_PATH)) << "moved aside, never overwritten";
    std::string kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        // Only the beginning of the new name is known here, so the folder is searched for it;
        // rfind with position 0 tests for a prefix.
        if (name.rfind("controls.json.unreadable-", 0) == 0) kept = name;
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(read_file((dir_ / kept).string()), "{\"left\": [\"k:65\"], \"jump\": [\"k:3");

    run.step(2);
    auto* notices = dynamic_cast<NoticeBanner*>(run.singleton().get_node_or_null("Notices"));
    ASSERT_NE(notices, nullptr);
    EXPECT_NE(notices->current().find(kept), std::string::npos) << notices->current();
    EXPECT_NE(notices->current().find("controls.json"), std::string::npos);
}

}  // namespace
}  // namespace pello

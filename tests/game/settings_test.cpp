/*
 * Checks that the player's options last from one game to the next through a settings file, and
 * that a faulty file costs only its faulty values. The tests change options on the running game's
 * own services and Singleton, and step until the keeper writes them out. A second game in the same
 * user folder, or the file itself, then shows what was kept. The last test covers the tree's time
 * scale, which the game speed option sets.
 */
#include "game/classes/global/game_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/settings_keeper.h"
#include "game/classes/global/speedrun_timer.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;
namespace fs = std::filesystem;

// Each test has its own emptied folder, named before any game starts, so the games within one test
// share a settings file and those of different tests do not.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(PELLO_TEST_TMP) / "settings" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
    }
    // Without this, a later test in the same process would start with these settings.
    void TearDown() override { unsetenv("PELLO_USER_DIR"); }
    void write(const std::string& text) { std::ofstream(dir_ / "settings.json") << text; }
    static double bus_db(GameRun& run, const char* bus) {
        AudioMixer& mixer = run.tree.service<AudioService>().get_mixer();
        return mixer.get_bus_volume_db(mixer.get_bus_index(bus));
    }
    static bool bus_mute(GameRun& run, const char* bus) {
        AudioMixer& mixer = run.tree.service<AudioService>().get_mixer();
        return mixer.is_bus_mute(mixer.get_bus_index(bus));
    }
    fs::path dir_;
};

TEST_F(SettingsFile, OptionsChangedInOneRunAreThereInTheNext) {
    {
        GameRun run("tests/player/room_a");
        EXPECT_FALSE(file_exists(GameSettings::PATH)) << "nothing is written before anything changes";
        run.tree.service<TranslationServer>().set_locale("fr");
        // A volume step is taken for each new press, so the key is released for a step in between;
        // holding it down would not be three presses.
        for (int i = 0; i < 3; ++i) {
            run.press("volume_music-");
            run.step(1);
            run.release("volume_music-");
            run.step(1);
        }
        AudioMixer& mixer = run.tree.service<AudioService>().get_mixer();
        // Only this bus is muted by hand; the underwater one checked after the restart has to
        // follow from it.
        mixer.set_bus_mute(mixer.get_bus_index("SFX"), true);
        run.singleton().disable_limits = true;
        run.singleton().timer()->shown = false;
        run.singleton().game_speed = 75;
        run.singleton().infinite_water = true;
        run.singleton().ghost = true;
        // The keeper waits until the options have stayed the same for SETTLE_FRAMES frames before
        // it writes, so a run of changes ends in one write. The 2 extra steps leave room for
        // noticing the change and writing.
        run.step(SettingsKeeper::SETTLE_FRAMES + 2);
        ASSERT_TRUE(file_exists(GameSettings::PATH)) << "written once the options settle";
    }
    GameRun run("tests/player/room_a");
    EXPECT_EQ(run.tree.service<TranslationServer>().get_locale(), "fr");
    EXPECT_EQ(bus_db(run, "Music"), run.singleton().settings_keeper()->settings().music_volume_db);
    EXPECT_TRUE(bus_mute(run, "SFX"));
    EXPECT_TRUE(bus_mute(run, "SFX Clear In Water")) << "muting sound mutes the underwater sounds too";
    EXPECT_TRUE(run.singleton().disable_limits);
    EXPECT_FALSE(run.singleton().timer()->shown);
    EXPECT_EQ(run.singleton().game_speed, 75);
    // The speed is a percentage: 75 must reach the tree as a time scale of 0.75, not just be
    // stored in Singleton.
    EXPECT_DOUBLE_EQ(run.tree.get_time_scale(), 0.75);
    EXPECT_TRUE(run.singleton().infinite_water);
    EXPECT_TRUE(run.singleton().ghost);
    const Json saved = Json::parse(*read_file(GameSettings::PATH));
    EXPECT_DOUBLE_EQ(saved["music_volume_db"].get<double>(), bus_db(run, "Music"));
}

TEST_F(SettingsFile, ADamagedFileKeepsItsGoodKeysAndNamesTheFile) {
    // Good: language, camera_fix. Bad: game_speed (not 50/75/100), show_timer (not a bool).
    // Then the text breaks off in the middle of infinite_water.
    write("{\"language\": \"nl\", \"game_speed\": 60, \"show_timer\": \"no\", \"camera_fix\": true,"
          " \"future_key\": 1, \"infinite_water\": tr");
    LogCapture log;
    GameRun run("tests/player/room_a");
    EXPECT_EQ(run.tree.service<TranslationServer>().get_locale(), "nl");
    // "camera_fix" is the file's key for disable_limits.
    EXPECT_TRUE(run.singleton().disable_limits);
    // 60 is not one of the allowed speeds, so the default of 100 stands; it is not moved to the
    // nearest one.
    EXPECT_EQ(run.singleton().game_speed, 100);
    EXPECT_TRUE(run.singleton().timer()->shown);
    EXPECT_FALSE(run.singleton().infinite_water);
    std::string kept;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().rfind("settings.json.unreadable-", 0) == 0) kept = entry.path().filename();
    EXPECT_FALSE(kept.empty()) << "the player's file is set aside, not overwritten";
    // One warning covers both wrong values and the missing end.
    EXPECT_EQ(log.count(LogLevel::WARNING), 1);
    EXPECT_TRUE(log.contains("settings.json"));

    // The damaged file has been moved away, so the keeper has to write a new one although no
    // option was changed in this game.
    run.step(SettingsKeeper::SETTLE_FRAMES + 2);
    const Json saved = Json::parse(*read_file(GameSettings::PATH));
    EXPECT_EQ(saved["language"], "nl") << "the good keys are written back";
    EXPECT_EQ(saved["game_speed"], 100);
    EXPECT_EQ(saved["future_key"], 1) << "a key of another version survives";
}

TEST_F(SettingsFile, WrongValuesAreEachNamed) {
    std::string problems;
    const GameSettings base;
    const Json doc = Json::parse(R"({"language": "xx", "music_volume_db": 1e9, "window_size": [100, 720],
        "touch_layout": "round", "touch_button_scale": 0, "fullscreen": 1, "game_speed": 50})");
    // Values that pass replace those of base; one that fails leaves base's value and adds its key
    // to the problems.
    const GameSettings read = GameSettings::from_json(doc, base, "settings.json", &problems);
    // The quotes around the key make sure that the name is found as a key, not as part of another
    // word.
    for (const char* key : {"language", "music_volume_db", "window_size", "touch_layout", "touch_button_scale", "fullscreen"})
        EXPECT_NE(problems.find(std::string("\"") + key + "\""), std::string::npos) << key << "\n" << problems;
    EXPECT_EQ(problems.find("game_speed"), std::string::npos);
    // Comparing whole objects shows that none of the six bad values got through, beside the one
    // good value that did.
    GameSettings expected = base;
    expected.game_speed = 50;
    EXPECT_EQ(read, expected);
}

TEST(TimeScale, HalfSpeedKeepsTheStepsAndSpacesThemOut) {
    SceneTree tree;
    tree.set_time_scale(0.5);
    int steps = 0;
    // iteration returns the number of physics steps it made. 120 frames of 1/60 s at half speed
    // are 120 * 0.5 = 60 steps, so each step keeps its length and comes at every second frame.
    for (int frame = 0; frame < 120; ++frame) steps += tree.iteration(SceneTree::PHYSICS_DELTA);
    EXPECT_EQ(steps, 60) << "two seconds of wall time are one second of game time";
    // The scale is still 0.5 here; if it counted during a pause, the 60 frames below would give 30
    // steps.
    tree.set_paused(true);
    steps = 0;
    for (int frame = 0; frame < 60; ++frame) steps += tree.iteration(SceneTree::PHYSICS_DELTA);
    EXPECT_EQ(steps, 60) << "a paused game's menus run at the wall clock's pace";
}

}  // namespace
}  // namespace pello

// The runtime utilities: the performance monitor's lag lines and dump, the window keys and
// the tutorial song that plays across tutorial rooms only.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/os.h"
#include "engine/io/json.h"
#include "engine/render/render_server.h"
#include "game/classes/global/course_music.h"
#include "game/classes/global/performance.h"
#include "game/classes/global/window_keys.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// A game run whose process clock stands where the test puts it, with the monitor's lines
// collected.
class MonitorRun : public ::testing::Test {
protected:
    // The run member is already constructed at this point, but the tests step it only later, so
    // their steps see the test's clock. The clock reads clock_usec through this at each call, so a
    // test moves time by assigning to it.
    void SetUp() override {
        OS::set_clock([this] { return clock_usec; });
        monitor = dynamic_cast<Performance*>(run.singleton().get_node_or_null("Performance"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use monitor
        // without a check.
        ASSERT_TRUE(monitor);
        monitor->set_output(&lines);
    }
    // The clock function holds a pointer to this fixture and must be dropped before the fixture is
    // destroyed.
    void TearDown() override { OS::set_clock({}); }

    void fps(double f) { run.tree.service<RenderServer>().set_fps(f); }
    // Each report ends in one newline, so the newlines count the reports.
    int line_count() const {
        std::string all = lines.str();
        return int(std::count(all.begin(), all.end(), '\n'));
    }

    // Four seconds, in microseconds: past the silent start, so a test that is not about it need
    // not set the clock.
    uint64_t clock_usec = 4'000'000;
    GameRun run{"tests/camera/menu"};
    Performance* monitor = nullptr;
    std::ostringstream lines;
};

TEST_F(MonitorRun, SilentInTheFirstThreeSecondsWhateverTheFrameRate) {
    // Exactly three seconds still counts as the silent start; 3.001 s below is the first time past
    // it.
    clock_usec = 3'000'000;
    fps(20);
    run.step(200);
    EXPECT_EQ(lines.str(), "");
    EXPECT_EQ(monitor->fps_lag, 0);
    clock_usec = 3'001'000;
    // Ten steps are the usual delay before a report. The 200 silent ones did not count towards it,
    // as fps_lag was still 0 after them.
    run.step(10);
    EXPECT_EQ(lines.str(), "FPS lag. FPS:20 Max:60\n");
}

TEST_F(MonitorRun, FiftyEightAfterSixtyIsReportedAfterTenStepsThenEverySecond) {
    fps(60);
    // One step at 60 lets the monitor see the full rate before it drops.
    run.step();
    fps(58);
    run.step(9);
    EXPECT_EQ(line_count(), 0);
    // The tenth low step prints. The next line is due 60 steps later, so 59 more stay silent and
    // the one after them prints again.
    run.step();
    EXPECT_EQ(lines.str(), "FPS lag. FPS:58 Max:60\n");
    run.step(59);
    EXPECT_EQ(line_count(), 1);
    run.step();
    EXPECT_EQ(line_count(), 2);
}

TEST_F(MonitorRun, FiftyNineIsNotALag) {
    fps(60);
    run.step();
    fps(59);
    // Far more than the ten steps after which 58 is reported, so the silence comes from the
    // tolerance of one frame and not from too short a wait.
    run.step(200);
    EXPECT_EQ(lines.str(), "");
}

TEST_F(MonitorRun, SlowPhysicsIsReportedOnItsFirstStepThenEverySecond) {
    const double d = 1.0 / 60;
    // Calls check directly, so the physics time is a chosen number and not a measured one. The
    // loss is the time over the step: 0.02 - 0.016667 = 0.003333.
    monitor->check(60, 0.02, d, 4000);
    EXPECT_EQ(lines.str(), "PHYSICS lag. Loss:0.003333 Delta:0.016667\n");
    for (int i = 0; i < 59; ++i) monitor->check(60, 0.02, d, 4000);
    EXPECT_EQ(line_count(), 1);
    monitor->check(60, 0.02, d, 4000);
    EXPECT_EQ(line_count(), 2);
    // A step that fits in its time clears the counter, so the next slow one would count as a first
    // step again.
    monitor->check(60, 0.01, d, 4000);
    EXPECT_EQ(monitor->physics_lag, 0);
}

TEST_F(MonitorRun, DumpPrintsOneJsonLineWithItsKeysInOrder) {
    run.press("dump");
    run.step();
    const std::string text = lines.str();
    ASSERT_EQ(line_count(), 1);
    std::optional<Json> j = parse_json(text, "dump");
    ASSERT_TRUE(j && j->is_object());
    std::vector<std::string> keys;
    // The keys are compared as a list, so their order counts; a new field in the dump needs its
    // place in the list below.
    for (const auto& item : j->items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"fps", "process", "physics", "objects", "resources", "nodes", "orphans",
                                              "render_items", "draw_calls", "mem_texture", "mem_vertex", "rigids",
                                              "pairs", "islands", "latency"}));
    EXPECT_EQ((*j)["nodes"], run.tree.get_node_count());
}

TEST(WindowKeys, SizeStepsKeepTheBaseShapeOnTheScreenAndAboveTheBaseSize) {
    struct Case {
        Vector2i window;
        bool grow;
        Vector2i expected;
    };
    const Vector2i screen{1920, 1080};
    // The smaller of the two ratios to 640 x 360 decides. For 1700 x 700 that is the height, 700 /
    // 360 = 1.94, so shrinking gives 1 and growing gives 2. Growing from 2 stays at 2 because 1920
    // x 1080 would fill the screen, yet shrinking from 2000 x 1200 may land on that size.
    for (Case c : {Case{{1280, 720}, true, {1280, 720}}, Case{{1280, 720}, false, {640, 360}},
                   Case{{640, 360}, false, {640, 360}}, Case{{640, 360}, true, {1280, 720}},
                   // Resized by hand: the next step is a whole multiple of 640 x 360 again.
                   Case{{1700, 700}, false, {640, 360}}, Case{{1700, 700}, true, {1280, 720}},
                   Case{{1900, 1075}, true, {1280, 720}}, Case{{2000, 1200}, false, {1920, 1080}}}) {
        EXPECT_EQ(WindowKeys::stepped_size(c.window, screen, c.grow), c.expected) << c.window.x << (c.grow ? "+" : "-");
    }
}

TEST(WindowKeys, KeysResizeTheWindowAndSwitchFullscreen) {
    GameRun run("tests/camera/menu");
    RenderServer& render = run.tree.service<RenderServer>();
    // The size expected after the key depends on this start: one step down from twice the base is
    // the base itself.
    ASSERT_EQ(render.get_window_size(), Vector2i(1280, 720));
    run.press("screen-");
    run.step();
    EXPECT_EQ(render.get_window_size(), Vector2i(640, 360));
    run.press("fullscreen");
    run.step();
    EXPECT_TRUE(render.is_fullscreen());
}

TEST(CourseMusic, PlaysAcrossTutorialRoomsAndStopsOnTheFirstFrameElsewhere) {
    GameRun run("tests/camera/tutorial_room");
    auto* music = dynamic_cast<CourseMusic*>(run.singleton().get_node_or_null("CourseMusic"));
    ASSERT_TRUE(music);
    run.step();
    ASSERT_TRUE(music->is_playing());
    run.step(30);
    const double position = music->get_playback_position();
    // The same scene is loaded anew; the music must take this as a move between tutorial rooms.
    run.tree.change_scene("tests/camera/tutorial_room");
    run.step(2);
    EXPECT_TRUE(music->is_playing());
    EXPECT_GT(music->get_playback_position(), position) << "not restarted by the next tutorial room";

    run.tree.change_scene("tests/camera/menu");
    // This step carries out the scene change, and the following one is the first whole frame in
    // the menu. The music is checked only after that.
    run.step();
    ASSERT_EQ(run.tree.current_scene_path(), "tests/camera/menu");
    run.step();
    EXPECT_FALSE(music->is_playing());
}

TEST(CourseMusic, EachCourseStartsItsOwnSongAndACourseWithoutOneIsQuiet) {
    // The course folder picks the song, and the room's own name does not appear in it. A path
    // without a song gives an empty string.
    EXPECT_EQ(CourseMusic::song_path_for("scenes/levels/mountain_1/mountain_1_2"), "res://music/mountain_1.ogg");
    EXPECT_EQ(CourseMusic::song_path_for("scenes/levels/tutorial_1/tutorial_1_2"), "res://music/tutorial.ogg");
    EXPECT_EQ(CourseMusic::song_path_for("scenes/menus/title/title"), "");

    GameRun run("tests/camera/tutorial_room");
    auto* music = dynamic_cast<CourseMusic*>(run.singleton().get_node_or_null("CourseMusic"));
    ASSERT_TRUE(music);
    run.step(2);
    ASSERT_TRUE(music->is_playing());
    run.tree.change_scene("scenes/levels/mountain_1/mountain_1_1");
    run.step(2);
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(music->get_stream_path(), "res://music/mountain_1.ogg");
    // Two steps are about 0.03 s, so a position carried over from a longer play would show.
    EXPECT_LT(music->get_playback_position(), 0.1) << "a new course starts its song from the beginning";
    run.tree.change_scene("scenes/levels/samples/script_cliffs");
    run.step(2);
    // Makes sure the scene really changed, as the quiet would prove nothing otherwise. It lies
    // under scenes/levels too, so that folder alone does not bring a song.
    ASSERT_EQ(run.tree.current_scene_path(), "scenes/levels/samples/script_cliffs");
    EXPECT_FALSE(music->is_playing()) << "the samples have no song";
}

}  // namespace
}  // namespace pello

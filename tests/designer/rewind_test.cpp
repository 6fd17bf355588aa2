// Test play is recorded and can be rewound: holding the rewind key goes back through the
// play, and letting go plays on from exactly the state the play had at that step; "Edit here"
// brings the designer back with its view on the player; the recording of a test play plays
// back to the same end.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/core/resource_cache.h"
#include "engine/io/file_access.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_recorder.h"
#include "engine/platform/state_hash.h"
#include "engine/render/render_server.h"
#include "engine/ui/gui_root.h"
#include "game/classes/global/replay_keeper.h"
#include "game/scenes/menus/level_designer/designer_camera.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/test_play.h"
#include "game/scenes/menus/level_designer/test_play_bar.h"
#include "game/scenes/menus/level_designer/test_play_rewind.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

constexpr const char* DESIGNER = "scenes/menus/level_designer/level_designer";

int id_of(const LdMain& main, const char* name) {
    for (size_t i = 0; i < main.catalogue.items.size(); ++i)
        if (main.catalogue.items[i] && main.catalogue.items[i]->name == name) return int(i);
    ADD_FAILURE() << name;
    return -1;
}

// The designer with a level that has things which move and change on their own and under the
// player: ground, coins to take, an enemy walking, a moving platform. Recorded as the game
// records, and rewindable.
struct Course {
    Course() {
        ReplayKeeper::install(d.run.tree);
        TestPlayRewind::install(d.run.tree);
        LdMain& main = d.main();
        main.place_terrain({{-200, 0}, {1400, 0}, {1400, 96}, {-200, 96}, {-200, 0}});
        main.place_terrain({{520, -40}, {600, -40}, {600, 0}, {520, 0}, {520, -40}});
        d.put(id_of(main, "PlayerStart"), Vector2(32, -16));
        for (int x = 96; x <= 480; x += 48) d.put(id_of(main, "CoinYellow"), Vector2(real_t(x), -24));
        d.put(id_of(main, "Grubbet"), Vector2(700, -16));
        d.put(id_of(main, "MovingPlatform"), Vector2(300, -96));
        d.put(id_of(main, "CoinRed"), Vector2(900, -24));
    }

    DesignerRun d{DESIGNER};
};

// The same input every time: run right with jumps, turn back, spin; a change every few steps.
void play_input(GameRun& run, int from, int to) {
    struct Change {
        int step;
        const char* action;
        bool press;
    };
    static const Change changes[] = {
        {0, "right", true},    {40, "jump", true},   {52, "jump", false},   {130, "spin", true}, {134, "spin", false},
        {200, "jump", true},   {230, "jump", false}, {290, "right", false}, {291, "left", true}, {340, "left", false},
        {341, "right", true},  {380, "dive", true},  {390, "dive", false},  {450, "jump", true}, {452, "jump", false},
        {520, "right", false}, {530, "pound", true}, {531, "pound", false},
    };
    for (int step = from; step < to; ++step) {
        for (const Change& c : changes) {
            if (c.step != step) continue;
            if (c.press)
                run.press(c.action);
            else
                run.release(c.action);
        }
        run.step();
    }
}

std::vector<ObjectStateHash> state_of(GameRun& run) { return hash_scene_objects(*run.tree.get_current_scene()); }

void expect_same(const std::vector<ObjectStateHash>& got, const std::vector<ObjectStateHash>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].path, want[i].path);
        EXPECT_EQ(got[i].hash, want[i].hash) << got[i].path << " differs";
    }
}

void rewind_key(GameRun& run, bool pressed) {
    InputEvent e = InputEvent::make_key(Key::Backspace, pressed);
    run.tree.input_event(e);
}

std::optional<Replay> read_replay(const std::string& path) {
    std::optional<std::string> bytes = read_file(path);
    if (!bytes) return std::nullopt;
    std::string error;
    std::optional<Replay> replay =
        parse_replay(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), path, &error);
    EXPECT_TRUE(replay) << error;
    return replay;
}

TEST(Rewind, HoldingGoesBackAndReleasingPlaysOnFromTheStateAtThatStep) {
    // What the first 5 s of the play come to.
    std::vector<ObjectStateHash> after_five;
    {
        Course c;
        ASSERT_TRUE(c.d.main().start_test_play());
        play_input(c.d.run, 0, 300);
        after_five = state_of(c.d.run);
    }
    Course c;
    GameRun& run = c.d.run;
    ASSERT_TRUE(c.d.main().start_test_play());
    play_input(run, 0, 600);
    const std::vector<ObjectStateHash> after_ten = state_of(run);
    ASSERT_FALSE(std::equal(after_ten.begin(), after_ten.end(), after_five.begin(), after_five.end(),
                            [](const ObjectStateHash& a, const ObjectStateHash& b) { return a.hash == b.hash; }))
        << "the play changed between 5 s and 10 s";
    TestPlayRewind& rewind = *TestPlayRewind::of(run.tree);

    // 2.5 s held at twice the speed of play: 5 s back.
    rewind_key(run, true);
    run.step();
    ASSERT_TRUE(rewind.rewinding());
    EXPECT_TRUE(run.tree.is_paused()) << "the play stands still while it rewinds";
    auto* bar = dynamic_cast<TestPlayBar*>(run.tree.get_current_scene()->get_node_or_null(TestPlayBar::NODE_NAME));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->is_rewinding());
    EXPECT_EQ(bar->get_text().find("Rewinding"), 3u) << bar->get_text();
    run.step(149);
    EXPECT_EQ(rewind.shown_step(), 300u);
    // What is shown is the play made again, every object as it was at 5 s.
    expect_same(state_of(run), after_five);
    rewind_key(run, false);
    run.step();
    ASSERT_FALSE(rewind.rewinding());
    EXPECT_FALSE(run.tree.is_paused());
    expect_same(state_of(run), after_five);

    // The play goes on from there, and so does its recording.
    const ReplayRecorder& recorder = *run.tree.find_service<ReplayRecorder>();
    ASSERT_TRUE(recorder.is_recording());
    EXPECT_EQ(recorder.current().steps, 300u);
    play_input(run, 300, 600);
    expect_same(state_of(run), after_ten);
}

TEST(Rewind, StopsAtTheStartAndDoesNothingOutsideTestPlay) {
    Course c;
    GameRun& run = c.d.run;
    TestPlayRewind& rewind = *TestPlayRewind::of(run.tree);
    rewind_key(run, true);
    run.step(3);
    EXPECT_FALSE(rewind.rewinding()) << "in the designer, Backspace deletes";
    rewind_key(run, false);
    run.step();

    ASSERT_TRUE(c.d.main().start_test_play());
    play_input(run, 0, 60);
    rewind_key(run, true);
    run.step(60);
    EXPECT_EQ(rewind.shown_step(), 0u);
    rewind_key(run, false);
    run.step();
    EXPECT_EQ(run.tree.find_service<ReplayRecorder>()->current().steps, 0u);
    ASSERT_TRUE(c.d.run.player());
    // Back at the start; the first step after it is the first the play makes again.
    play_input(run, 0, 60);
    rewind_key(run, true);
    run.step();
    rewind_key(run, false);
    run.step();
    EXPECT_EQ(run.tree.find_service<ReplayRecorder>()->current().steps, 58u);
}

TEST(EditHere, TheDesignerComesBackWithItsViewOnThePlayer) {
    Course c;
    GameRun& run = c.d.run;
    const size_t items = c.d.main().level_objects(0).size();
    ASSERT_TRUE(c.d.main().start_test_play());
    play_input(run, 0, 150);
    ASSERT_TRUE(run.player());
    const Vector2 player = run.player()->get_global_position();
    ASSERT_GT(player.x, 200) << "the player ran some way";
    run.press("ld_edit_here");
    run.step();
    run.release("ld_edit_here");
    run.step();
    ASSERT_FALSE(c.d.main().in_level);
    auto* camera = dynamic_cast<DesignerCamera*>(c.d.main().get_node("Camera"));
    ASSERT_TRUE(camera);
    // The camera's place is the view's top-left corner.
    Vector2i view = run.tree.service<RenderServer>().get_view_size();
    real_t scale = real_t(run.tree.service<GuiRoot>().get_ui_scale()) * camera->get_view_zoom();
    Vector2 centre = camera->get_position() + Vector2(real_t(view.x), real_t(view.y)) / (2 * scale);
    EXPECT_NEAR(centre.x, player.x, 8);
    EXPECT_NEAR(centre.y, player.y, 8);
    EXPECT_EQ(c.d.main().level_objects(0).size(), items) << "the level is back whole";
}

TEST(TestPlayRecording, PlaysBackToTheSameEnd) {
    std::string file;
    Vector2 start_at(64, -16);
    {
        Course c;
        GameRun& run = c.d.run;
        ASSERT_TRUE(c.d.main().start_test_play_at(start_at));
        play_input(run, 0, 400);
        // A rewind in the middle is part of the run as it is kept.
        rewind_key(run, true);
        run.step(30);
        rewind_key(run, false);
        run.step();
        play_input(run, 340, 560);
        run.press("ld_exit");
        run.step(2);
        run.release("ld_exit");
        file = ReplayKeeper::of(run.tree)->last_replay();
        ASSERT_FALSE(file.empty());
    }
    std::optional<Replay> replay = read_replay(file);
    ASSERT_TRUE(replay);
    EXPECT_FALSE(replay->level.empty());
    EXPECT_EQ(replay->scene, DESIGNER);
    EXPECT_EQ(replay->steps, 340u + 220u + 1u);
    ASSERT_TRUE(replay->start.contains(TestPlay::START_AT_KEY));
    EXPECT_EQ(replay->start[TestPlay::START_AT_KEY], Json::array({64.0, -16.0}));

    // In a game that never saw the designer.
    GameRun fresh("tests/counter");
    ReplayKeeper::install(fresh.tree).set_enabled(false);
    TestPlayRewind::install(fresh.tree);
    ReplayPlayback& playback = fresh.tree.service<ReplayPlayback>();
    std::string error;
    ASSERT_TRUE(playback.begin(*replay, ResourceCache::get(), &error)) << error;
    while (playback.step()) {
    }
    Json end = playback.end_state();
    EXPECT_EQ(end["same"], true) << playback.divergence();
    EXPECT_EQ(end["end_hash"], end["recorded_end_hash"]);
}

TEST(TestPlayRecording, AReplayOfSomethingElseIsRefusedClearly) {
    GameRun fresh("tests/counter");
    ReplayKeeper::install(fresh.tree).set_enabled(false);
    TestPlayRewind::install(fresh.tree);
    Replay replay;
    replay.start = fresh.tree.service<ReplayHooks>().capture_start();
    replay.behaviour = ReplayKeeper::behaviour();
    replay.level = {1, 2, 3};
    replay.scene = "tests/counter";
    std::string error;
    EXPECT_FALSE(fresh.tree.service<ReplayPlayback>().begin(replay, ResourceCache::get(), &error));
    EXPECT_NE(error.find("'tests/counter' is not a designer"), std::string::npos) << error;
}

}  // namespace
}  // namespace pello::testing

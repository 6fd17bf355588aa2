// Every room, played with random input and recorded as the game records it, replays in a
// fresh game with every object's state hash the same at every step; a replay whose input was
// changed names the step and the object where the runs part. The replay folder keeps the last
// runs and the kept ones.

#include <gtest/gtest.h>

#include <cctype>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/io/file_access.h"
#include "engine/platform/headless_runner.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_recorder.h"
#include "engine/ui/label.h"
#include "game/classes/global/replay_keeper.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/register_game_types.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// Not a room: runs there are not recorded.
constexpr const char* HOLDING_SCENE = "tests/counter";

// Rooms of the game: level scenes whose root is "Main" with a "Player".
std::vector<std::string> rooms() {
    register_engine_types();
    register_game_types();
    std::vector<std::string> out;
    const std::filesystem::path levels = std::filesystem::path(PELLO_DATA_DIR) / "scenes/levels";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
        if (entry.path().extension() != ".scene") continue;
        std::string path = std::filesystem::relative(entry.path(), PELLO_DATA_DIR).replace_extension().string();
        std::unique_ptr<Node> scene = load_scene(path, ResourceCache::get(), nullptr);
        if (scene && scene->get_name() == "Main" && scene->get_node_or_null("Player")) out.push_back(path);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class ReplayFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::string(PELLO_TEST_TMP) + "/replays-" + name;
        std::filesystem::remove_all(dir_);
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
    }
    void TearDown() override { unsetenv("PELLO_USER_DIR"); }

    std::vector<std::string> files(const std::string& prefix) const {
        std::vector<std::string> out;
        if (!std::filesystem::exists(dir_ + "/replays")) return out;
        for (const auto& e : std::filesystem::directory_iterator(dir_ + "/replays"))
            if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string dir_;
};

// Enters `room` from the holding scene as a warp does, with carried state, plays `steps` of
// random input and leaves; returns the file the game wrote.
std::string record_random_run(const std::string& room, uint64_t seed, int steps, bool detail) {
    GameRun run(HOLDING_SCENE);
    ReplayKeeper& keeper = ReplayKeeper::install(run.tree);
    keeper.set_detail(detail);
    run.singleton().coin_total = 7;
    InterSceneData carried;
    carried.hp = 5;
    run.singleton().warp_data = carried;
    run.step(2);
    run.singleton().warp_to(room, nullptr);
    run.step(1);
    Random rng(seed);
    const char* actions[] = {"left", "right", "jump", "dive", "spin", "pound", "up", "down"};
    for (int i = 0; i < steps; ++i) {
        if (rng.randi_range(0, 5) == 0) {
            const char* action = actions[rng.randi_range(0, 7)];
            if (run.tree.get_input().is_action_pressed(action))
                run.release(action);
            else
                run.press(action);
        }
        run.step();
    }
    run.tree.change_scene(HOLDING_SCENE);
    run.step();
    return keeper.last_replay();
}

struct Played {
    std::string divergence;
    Json end;
};

Played play(Replay replay) {
    GameRun run(HOLDING_SCENE);
    ReplayKeeper::install(run.tree);
    ReplayPlayback& playback = run.tree.service<ReplayPlayback>();
    std::string error;
    EXPECT_TRUE(playback.begin(std::move(replay), ResourceCache::get(), &error)) << error;
    while (playback.step()) {
    }
    Played p;
    p.end = playback.end_state();
    p.divergence = playback.divergence();
    return p;
}

// A room's random input comes from its own path, so a room added to the game leaves every
// other room's run as it was.
uint64_t seed_of(const std::string& room) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : room) h = (h ^ c) * 1099511628211ull;
    return h;
}

// One case per room, so the rooms run side by side and a slow build (the sanitizers) takes
// a room's time per case, not the whole game's.
class RoomReplay : public ReplayFolder, public ::testing::WithParamInterface<std::string> {};

TEST_P(RoomReplay, ReplaysWithEveryObjectTheSameAtEveryStep) {
    const std::string room = GetParam();
    std::string file = record_random_run(room, seed_of(room), 600, true);
    ASSERT_FALSE(file.empty());
    std::string error;
    std::optional<Replay> replay = HeadlessRunner::load_replay(file, &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->steps, 601u);  // with the step that left the room
    EXPECT_EQ(replay->detail.size(), replay->steps);
    EXPECT_EQ(replay->start.value("coin_total", -1), 7);
    Played p = play(*replay);
    EXPECT_EQ(p.divergence, "");
    EXPECT_EQ(p.end["end_hash"], hash_hex(replay->end_hash)) << p.end.dump();
    EXPECT_EQ(p.end["steps"], replay->steps);
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, RoomReplay, ::testing::ValuesIn(rooms()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(info.param.rfind('/') + 1);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(ReplayFolder, ChangedInputIsFoundAtItsStepAndObject) {
    std::string file = record_random_run(rooms().front(), 99, 300, true);
    std::string error;
    std::optional<Replay> replay = HeadlessRunner::load_replay(file, &error);
    ASSERT_TRUE(replay) << error;
    // From step 151 on, "right" is held where it was not (or let go where it was).
    Replay changed;
    changed.actions = replay->actions;
    uint64_t step = 0;
    uint32_t right = 1u << 1;
    for (const ReplayRun& run : replay->runs) {
        for (uint32_t i = 0; i < run.length; ++i, ++step)
            changed.add_step(step >= 150 ? run.held ^ right : run.held, i == 0 ? run.extra : 0);
    }
    replay->runs = changed.runs;
    Played p = play(*replay);
    EXPECT_EQ(p.end["diverged_at"], 151) << p.divergence;
    EXPECT_EQ(p.end["first_difference"], "Main/Player") << p.divergence;
    EXPECT_NE(p.divergence.find("at step 151: Main/Player differs first"), std::string::npos) << p.divergence;
}

TEST_F(ReplayFolder, KeepsTheLastRunsAndTheBestAndShineRuns) {
    const std::string room = rooms().front();
    GameRun run(HOLDING_SCENE);
    ReplayKeeper& keeper = ReplayKeeper::install(run.tree);
    auto room_run = [&](int steps, const std::string& next) {
        run.tree.change_scene(room);
        run.step(steps);
        run.tree.change_scene(next);
        run.step();
    };
    room_run(30, HOLDING_SCENE);  // the first finished run is the best so far
    EXPECT_EQ(keeper.best_run(room)->steps, 30u);
    for (int i = 0; i < int(ReplayKeeper::KEEP_LAST) + 2; ++i) room_run(40, room);  // restarts: never a best
    room_run(10, HOLDING_SCENE);                                                       // a new best
    EXPECT_EQ(keeper.last_delta_steps(), -20);
    EXPECT_EQ(keeper.best_run(room)->steps, 10u);
    run.tree.change_scene(room);
    run.step(5);
    keeper.mark_shine();
    keeper.finish("quit");

    EXPECT_EQ(files("run-").size(), ReplayKeeper::KEEP_LAST);
    EXPECT_EQ(files("kept-").size(), 3u);
    std::string error;
    std::optional<Replay> last = HeadlessRunner::load_replay(keeper.last_replay(), &error);
    ASSERT_TRUE(last) << error;
    EXPECT_EQ(last->outcome, "shine");
    // The rolling runs are the newest: the oldest restarts went first.
    EXPECT_EQ(HeadlessRunner::load_replay(dir_ + "/replays/" + files("run-").front(), &error)->outcome, "restart");
}

// At each room change the speedrun timer's split says how far ahead of or behind the room's
// best run the room just left was.
TEST_F(ReplayFolder, TheSplitShowsAheadOrBehindTheRoomsBestRun) {
    const std::string room = rooms().front();
    GameRun run(HOLDING_SCENE);
    ReplayKeeper::install(run.tree);
    SpeedrunTimer& timer = *run.singleton().timer();
    timer.running = true;
    auto room_run = [&](int steps) {
        run.singleton().warp_to(room, nullptr);
        run.step(2);
        run.step(steps);
        run.singleton().warp_to(HOLDING_SCENE, nullptr);
        run.step(2);
        auto* split = dynamic_cast<Label*>(timer.get_node_or_null("Display/SplitRect/Split"));
        return split ? split->get_text() : std::string("no split");
    };
    const std::string first = room_run(58);
    EXPECT_EQ(first.find(' '), std::string::npos) << first << ": no best run to compare with yet";
    EXPECT_TRUE(room_run(48).ends_with(" -0.166")) << "10 steps ahead";
    EXPECT_TRUE(room_run(108).ends_with(" +1.000")) << "60 steps behind the new best";
    EXPECT_EQ(SpeedrunTimer::format_delta(-3661), "-61.016");
}

}  // namespace
}  // namespace pello

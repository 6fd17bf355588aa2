// Replay files: what is written reads back the same, damaged or foreign files are refused
// with a message naming the problem, and recorded input plays back with its taps and
// re-presses seen exactly as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/replay.h"

namespace pello {
namespace {

// A small replay whose parts agree with each other: five steps, a detail list for each step, and
// two checks for a check every 2 steps. The refusal cases each break one such agreement or the
// encoded bytes, so a change here must keep the rest consistent.
Replay sample() {
    Replay r;
    r.game_version = "v9";
    r.behaviour = "abc123";
    r.scene = "scenes/levels/demo/room";
    r.outcome = "warp";
    r.recorded_at = "2027-01-02T07:00:00Z";
    // Above 2^53, so a reader that passed the seed through a double would lose its low bits.
    r.seed = 0x1234567890abcdefull;
    r.start = {{"coin_total", 3}};
    r.actions = {"left", "right", "jump"};
    // Bit i stands for actions[i]: 0b010 is "right", and 0b110 below adds "jump".
    r.held_at_start = 0b010;
    r.check_every = 2;
    r.level = {0, 1, 2, 250};
    // Steps one and two are equal and share a run of length 2. The fourth holds the same actions
    // as the third, but its extra bit gives it a run of its own, so five steps make four runs.
    r.add_step(0b010, 0);
    r.add_step(0b010, 0);
    r.add_step(0b110, 0);
    r.add_step(0b110, 0b001);
    r.add_step(0b000, 0);
    r.steps = 5;
    r.checks = {7, 0xffffffffu};
    r.end_hash = 0xdeadbeef;
    // Negative places and one beyond 16 bits make sure the track keeps both sign and size.
    r.track = {{10, 20}, {-5, 20}, {100000, -3}};
    r.detail_objects = {"Main", "Main/Player"};
    r.detail = {{{0, 1}, {1, 0xfffe}}, {}, {{1, 3}}, {}, {{0, 0}}};
    return r;
}

// The fixed name is what every refusal message is expected to begin with.
std::optional<Replay> parse(const std::vector<uint8_t>& bytes, std::string* error) {
    return parse_replay(bytes, "demo.pelloreplay", error);
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
    Replay r = sample();
    std::string error;
    std::optional<Replay> back = parse(encode_replay(r), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->game_version, r.game_version);
    EXPECT_EQ(back->behaviour, r.behaviour);
    EXPECT_EQ(back->scene, r.scene);
    EXPECT_EQ(back->outcome, r.outcome);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->start, r.start);
    EXPECT_EQ(back->actions, r.actions);
    EXPECT_EQ(back->held_at_start, r.held_at_start);
    EXPECT_EQ(back->level, r.level);
    EXPECT_EQ(back->runs, r.runs);
    EXPECT_EQ(back->checks, r.checks);
    EXPECT_EQ(back->end_hash, r.end_hash);
    EXPECT_EQ(back->track, r.track);
    EXPECT_EQ(back->detail_objects, r.detail_objects);
    EXPECT_EQ(back->detail, r.detail);
    // Equal steps share one run; a step with a tap stands alone.
    EXPECT_EQ(r.runs.size(), 4u);
}

TEST(ReplayFile, RefusesDamagedAndForeignFiles) {
    const std::vector<uint8_t> good = encode_replay(sample());
    // Changes a fresh sample before encoding, so the file is written in the normal way and only
    // the changed field disagrees with the rest.
    auto with = [&](auto change) {
        Replay r = sample();
        change(r);
        return encode_replay(r);
    };
    std::vector<uint8_t> other_version = good;
    // The format number follows directly after the magic bytes.
    other_version[Replay::MAGIC.size()] = 2;
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    // A seed written as a number no 64-bit integer holds, in the same number of bytes.
    std::vector<uint8_t> huge_seed = good;
    // Both texts have 19 characters, and the value is above 2^64, about 1.8e19. Equal length lets
    // the copy below overwrite in place without shifting later bytes; the assertion catches a new
    // sample seed with another digit count.
    const std::string seed = std::to_string(sample().seed), huge = "4.26851844674407e19";
    ASSERT_EQ(seed.size(), huge.size());
    auto at = std::search(huge_seed.begin(), huge_seed.end(), seed.begin(), seed.end());
    ASSERT_NE(at, huge_seed.end());
    std::copy(huge.begin(), huge.end(), at);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"not a replay", {'h', 'e', 'l', 'l', 'o', '!', '!', '!', 1}, "not a replay file"},
        {"empty", {}, "not a replay file"},
        {"other format", other_version, "replay format 2; this game reads format 1 only"},
        {"steps disagree", with([](Replay& r) { r.steps = 6; }), "the input covers 5 steps, the header says 6"},
        {"unlisted action", with([](Replay& r) { r.runs[0].held = 0b1000; }), "names an action not listed"},
        {"bytes after the end", trailing, "bytes after the last section"},
        {"number out of range", huge_seed, "header field \"seed\" is not a whole number in range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(parse(c.bytes, &error));
        // The message has to name the expected problem, so a file refused for some other reason
        // still fails its case.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("demo.pelloreplay", 0), 0u) << error;
    }
    // Cut anywhere, the file is refused, never read past its end.
    for (size_t size = 0; size < good.size(); ++size) {
        std::string error;
        // A separate copy, so the bytes cut off are not sitting right behind the end where a read
        // too far would find them.
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(size));
        EXPECT_FALSE(parse(cut, &error)) << size;
    }
}

// Runs the script twice: live, recording each step and what a query sees in it, then from the
// recording alone into a fresh Input. Both must look the same at each step. The fourth step
// releases and presses "right" again, so what is held before and after is equal and the held bits
// alone could not show it.
TEST(ReplayInput, PlaysTapsAndRePressesAsTheyWereSeen) {
    // Per step: actions pressed (+) and released (-) before it, in order.
    const std::vector<std::vector<std::string>> script = {
        {"+right"}, {}, {"+jump", "-jump"}, {"-right", "+right"}, {"-right"}, {"+left", "-left", "+left"}, {},
    };
    auto make_input = [](Input& input) {
        for (const char* a : {"left", "right", "jump"}) input.get_input_map().add_action(a);
    };
    struct Seen {
        bool held[3], just_pressed[3], just_released[3];
        // Compared element by element, because == on built-in arrays would compare their
        // addresses.
        bool operator==(const Seen& o) const {
            for (int i = 0; i < 3; ++i)
                if (held[i] != o.held[i] || just_pressed[i] != o.just_pressed[i] || just_released[i] != o.just_released[i])
                    return false;
            return true;
        }
    };
    const std::vector<std::string> actions = {"left", "right", "jump"};
    // Asks from within a physics step, then switches that off again, so live and replayed input
    // are questioned under the same conditions.
    auto look = [&](Input& input) {
        Seen s{};
        input.set_in_physics(true);
        for (int i = 0; i < 3; ++i) {
            s.held[i] = input.is_action_pressed(actions[i]);
            s.just_pressed[i] = input.is_action_just_pressed(actions[i]);
            s.just_released[i] = input.is_action_just_released(actions[i]);
        }
        input.set_in_physics(false);
        return s;
    };

    Input live;
    make_input(live);
    Replay r;
    r.actions = actions;
    // The same list goes to the recorder and the replay, so that bit i means the same action in
    // both. The state taken next, before any event, is what was held at the start.
    live.watch_actions(actions);
    r.held_at_start = live.take_watched_step().held;
    std::vector<Seen> seen_live;
    for (size_t step = 0; step < script.size(); ++step) {
        for (const std::string& e : script[step]) {
            if (e[0] == '+')
                live.action_press(e.substr(1));
            else
                live.action_release(e.substr(1));
        }
        // The events come first, then the step begins, then its input is taken and looked at. The
        // replay below keeps this order, with apply_next in place of the events.
        live.begin_physics_step(step);
        Input::WatchedStep w = live.take_watched_step();
        r.add_step(w.held, w.extra);
        seen_live.push_back(look(live));
    }
    r.steps = script.size();

    Input replayed;
    make_input(replayed);
    ReplayInput player(r);
    // Comes before the first apply_next, so the playback starts from the recorded beginning.
    player.begin(replayed);
    for (size_t step = 0; step < script.size(); ++step) {
        ASSERT_TRUE(player.apply_next(replayed));
        replayed.begin_physics_step(step);
        EXPECT_TRUE(look(replayed) == seen_live[step]) << "step " << step;
    }
    // With all seven steps used up, apply_next reports the end by returning false.
    EXPECT_FALSE(player.apply_next(replayed));
}

}  // namespace
}  // namespace pello

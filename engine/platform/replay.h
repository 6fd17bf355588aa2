#pragma once
// Replay: one recorded run, as a value, and its file format (docs/replay-format.md).
//
// A run is its start (scene, the level bytes of a designer level, the game's own start state
// as JSON, the generator seed, the actions held as it began) and the input of every physics
// step: which watched actions are held, and which changed twice since the step before (a tap
// or a re-press). Equal steps are stored as runs of one value and a length.
//
// Checks let a replay prove it plays the same run: the state hash after every `check_every`
// steps and at the end. A replay may also carry detail (every object's hash at every step,
// only the changes), which names the first object that plays differently.
//
// `parse_replay` is the only reader: it takes untrusted bytes and returns a Replay or one
// message naming what is wrong and where. It never throws and never reads past the input.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"
#include "engine/math/vector2.h"

namespace pello {

struct ReplayRun {
    uint32_t held = 0;   // bit i: actions[i] held during the step
    uint32_t extra = 0;  // bit i: actions[i] changed twice before the step
    uint32_t length = 1;
    bool operator==(const ReplayRun&) const = default;
};

// One object's state hash in the detail of a step, folded to 16 bits (0: the object is gone).
struct ReplayObjectHash {
    uint32_t object = 0;  // index into detail_objects
    uint16_t hash = 0;
    bool operator==(const ReplayObjectHash&) const = default;
};

struct Replay {
    static constexpr uint32_t FORMAT_VERSION = 1;
    static constexpr std::string_view MAGIC = "PELLORPL";
    static constexpr std::string_view EXTENSION = ".pelloreplay";
    // Ghost track: the player's position every this many steps.
    static constexpr uint32_t TRACK_EVERY = 4;
    static constexpr size_t MAX_ACTIONS = 32;

    // Header.
    std::string game_version;
    std::string behaviour;  // which game behaviour played it (see the format document)
    std::string scene;
    std::string outcome;    // how the run ended: "warp", "restart", "shine", "quit" or ""
    std::string recorded_at;  // UTC, "2027-01-02T15:04:05Z" (recorded_at_now)
    uint64_t seed = 0;
    Json start = Json::object();
    std::vector<std::string> actions;
    uint32_t held_at_start = 0;
    Vector2i view;  // the window size the game saw; (0, 0) when not known
    uint32_t check_every = 120;
    uint64_t steps = 0;
    uint32_t end_hash = 0;
    // Steps (first, last; counted from 1) in which the game was paused: a menu over the room.
    // Input still arrives in them, and nothing in the room moves.
    std::vector<std::pair<uint64_t, uint64_t>> paused;

    std::vector<uint8_t> level;  // a designer level's file; empty for a room of the game
    std::vector<ReplayRun> runs;
    std::vector<uint32_t> checks;  // hash after step check_every * (i + 1)
    std::vector<Vector2i> track;   // position after step TRACK_EVERY * i (0: at the start)
    std::vector<std::string> detail_objects;
    std::vector<std::vector<ReplayObjectHash>> detail;  // per step, objects whose hash changed

    // Appends one step's input, extending the last run when it is the same.
    void add_step(uint32_t held, uint32_t extra);
    uint64_t input_steps() const;
    // Counts `step` (from 1) as paused, extending the last range when it follows it.
    void add_paused_step(uint64_t step);
    bool is_paused_step(uint64_t step) const;
    // Seconds of play.
    double seconds() const { return double(steps) / 60.0; }
};

std::vector<uint8_t> encode_replay(const Replay& replay);
// Reads a replay file's bytes; `source` names it in the message.
std::optional<Replay> parse_replay(std::span<const uint8_t> bytes, std::string_view source, std::string* error);
// The header as JSON, as `pello replay info` prints it.
Json replay_info(const Replay& replay);
// The time now as a header's `recorded_at`.
std::string recorded_at_now();
// A full object hash as detail keeps it: 16 bits, never 0.
inline uint16_t detail_hash(uint32_t hash) {
    uint16_t h = uint16_t(hash ^ (hash >> 16));
    return h ? h : 1;
}
// "0x1234abcd".
std::string hash_hex(uint32_t hash);

// Plays a replay's input into an Input, one step at a time, from its start.
class ReplayInput {
public:
    explicit ReplayInput(const Replay& replay) : replay_(replay) {}
    // The actions held as the run began, pressed without being "just pressed" at step 1.
    void begin(class Input& input);
    // The input of the next step; false when every step has been played.
    bool apply_next(class Input& input);
    uint64_t steps_applied() const { return step_; }

private:
    void set(Input& input, size_t action, bool held);
    const Replay& replay_;
    size_t run_ = 0;
    uint32_t in_run_ = 0;
    uint64_t step_ = 0;
    uint32_t held_ = 0;
};

}  // namespace pello

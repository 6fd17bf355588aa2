/*
 * Packs recorded runs into bytes, unpacks and checks them, and plays their input back.
 * encode_replay() writes the magic, the version, a JSON header and the level, then input runs,
 * checks, track and per-step detail; parse_replay() reads the same sections in the same order, so
 * the two have to change together. Parsing goes through one Reader that remembers its first
 * failure, and a Replay is returned only when no check has failed. ReplayInput walks the input
 * runs: begin() sets the starting state, then each apply_next() feeds one step to Input.
 */
#include "engine/platform/replay.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <type_traits>
#include <utility>

#include "engine/input/input.h"

namespace pello {

namespace {

// Limits a reader holds every file to, so a damaged length cannot make it allocate wildly.
constexpr uint64_t MAX_SECTION = uint64_t(64) << 20;

// Seven bits per byte, lowest first, with the high bit set on every byte but the last. 300 becomes
// 0xAC 0x02; values below 128 take one byte.
void put_varint(std::vector<uint8_t>& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(uint8_t(v) | 0x80);
        v >>= 7;
    }
    out.push_back(uint8_t(v));
}

// Moves the sign into the low bit so that small negative numbers stay short as varints: 0, -1, 1,
// -2 become 0, 1, 2, 3. The signed shift by 63 gives all ones for a negative value and zero
// otherwise.
uint64_t zigzag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
int64_t unzigzag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

// Fixed width, low byte first, whatever the machine's byte order. Reader::u32 reads it back the
// same way.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put_bytes(std::vector<uint8_t>& out, std::string_view bytes) {
    put_varint(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A bounded cursor over the file; the first failure sticks and names its place.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, std::string_view source) : bytes_(bytes), source_(source) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Later failures are dropped, since they usually follow from the first one and would hide the
    // real place.
    void fail(const std::string& what) {
        if (error_.empty()) error_ = std::string(source_) + ": " + what + " at byte " + std::to_string(pos_);
    }

    uint64_t varint(const char* what) {
        uint64_t v = 0;
        // Ten bytes at most (shifts 0 to 63), so a run of bytes with the high bit set cannot keep
        // the loop going or shift past the width of v.
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= bytes_.size()) {
                fail(std::string("file ends inside ") + what);
                return 0;
            }
            uint8_t b = bytes_[pos_++];
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        fail(std::string("overlong number in ") + what);
        return 0;
    }
    // A value that is too large is recorded as a failure but still returned, cut to 32 bits, so
    // callers must look at ok() before they use the result.
    uint32_t varint32(const char* what) {
        uint64_t v = varint(what);
        if (v > UINT32_MAX) fail(std::string("number too large in ") + what);
        return uint32_t(v);
    }
    uint32_t u32(const char* what) {
        if (bytes_.size() - pos_ < 4) {
            fail(std::string("file ends inside ") + what);
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(bytes_[pos_++]) << (8 * i);
        return v;
    }
    uint16_t u16(const char* what) {
        if (bytes_.size() - pos_ < 2) {
            fail(std::string("file ends inside ") + what);
            return 0;
        }
        uint16_t v = uint16_t(bytes_[pos_] | bytes_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    // The result is a view into the file's bytes, not a copy. After an earlier failure it is empty
    // and the cursor stays where it is.
    std::string_view bytes(uint64_t count, const char* what) {
        if (!ok()) return {};
        // Compared with the bytes left rather than as pos_ + count, because a huge count from the
        // file could wrap that sum.
        if (count > bytes_.size() - pos_) {
            fail(std::string("file ends inside ") + what);
            return {};
        }
        std::string_view v(reinterpret_cast<const char*>(bytes_.data() + pos_), size_t(count));
        pos_ += size_t(count);
        return v;
    }
    // A count of items each at least `min_bytes` long: more than the bytes left is damage.
    uint64_t count(const char* what, uint64_t min_bytes = 1) {
        uint64_t n = varint(what);
        if (ok() && n * min_bytes > bytes_.size() - pos_) fail(std::string("too many ") + what + " for the file's size");
        // Zero after any failure, so a loop over the count does nothing and the caller can test
        // ok() later.
        return ok() ? n : 0;
    }
    bool at_end() const { return pos_ == bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
    std::string_view source_;
    // Never passes bytes_.size(): each read checks what is left before it moves on. The
    // subtractions bytes_.size() - pos_ depend on this, as they are unsigned.
    size_t pos_ = 0;
    std::string error_;
};

std::string header_text(const Replay& r) {
    Json h = Json::object();
    h["game"] = r.game_version;
    h["behaviour"] = r.behaviour;
    h["scene"] = r.scene;
    h["outcome"] = r.outcome;
    h["recorded_at"] = r.recorded_at;
    h["seed"] = r.seed;
    h["actions"] = r.actions;
    h["held_at_start"] = r.held_at_start;
    h["view"] = Json::array({r.view.x, r.view.y});
    h["check_every"] = r.check_every;
    h["steps"] = r.steps;
    // Kept as text in the exact form read_header() expects: 0x and eight padded digits.
    h["end_hash"] = hash_hex(r.end_hash);
    // Left out when no step was paused; read_header() treats a missing "paused" as none.
    if (!r.paused.empty()) h["paused"] = r.paused;
    h["start"] = r.start;
    return h.dump();
}

// Copies one required header field into `out`, or explains in `why` what is wrong with it. `why`
// is written without a null check, so it must point to a string.
template <class T>
bool read_field(const Json& h, const char* name, T& out, std::string* why) {
    auto it = h.find(name);
    if (it == h.end()) {
        *why = std::string("header has no \"") + name + "\"";
        return false;
    }
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // A number is taken only when it is a whole number T can hold: nlohmann's own
        // conversion truncates a fraction and wraps or overflows on a value out of range.
        const bool fits = it->is_number_unsigned()  ? std::in_range<T>(it->template get<uint64_t>())
                          : it->is_number_integer() ? std::in_range<T>(it->template get<int64_t>())
                                                    : false;
        if (!fits) {
            *why = std::string("header field \"") + name + "\" is not a whole number in range";
            return false;
        }
    }
    // get() throws when the JSON type does not fit, for example a number where a string is wanted.
    // Catching it here turns a bad file into a message.
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
        *why = std::string("header field \"") + name + "\" has the wrong type";
        return false;
    }
    return true;
}

// Fills `r` as it goes, so after a false return `r` may be half filled and should be dropped.
// "steps" has to be read before "paused", whose ranges are checked against it.
bool read_header(const Json& h, Replay& r, std::string* why) {
    if (!h.is_object()) {
        *why = "header is not a JSON object";
        return false;
    }
    std::string end_hash;
    if (!read_field(h, "game", r.game_version, why) || !read_field(h, "behaviour", r.behaviour, why) ||
        !read_field(h, "scene", r.scene, why) || !read_field(h, "outcome", r.outcome, why) ||
        !read_field(h, "recorded_at", r.recorded_at, why) || !read_field(h, "seed", r.seed, why) ||
        !read_field(h, "actions", r.actions, why) || !read_field(h, "held_at_start", r.held_at_start, why) ||
        !read_field(h, "check_every", r.check_every, why) || !read_field(h, "steps", r.steps, why) ||
        !read_field(h, "end_hash", end_hash, why))
        return false;
    if (auto view = h.find("view"); view != h.end()) {
        if (!view->is_array() || view->size() != 2 || !(*view)[0].is_number_integer() || !(*view)[1].is_number_integer() ||
            (*view)[0].get<int64_t>() < 0 || (*view)[1].get<int64_t>() < 0 || (*view)[0].get<int64_t>() > 16384 ||
            (*view)[1].get<int64_t>() > 16384) {
            *why = "\"view\" is not [width, height]";
            return false;
        }
        r.view = Vector2i(int((*view)[0].get<int64_t>()), int((*view)[1].get<int64_t>()));
    }
    if (auto paused = h.find("paused"); paused != h.end()) {
        uint64_t last = 0;
        bool ok = paused->is_array();
        for (size_t i = 0; ok && i < paused->size(); ++i) {
            const Json& range = (*paused)[i];
            ok =
                range.is_array() && range.size() == 2 && range[0].is_number_unsigned() && range[1].is_number_unsigned();
            if (!ok) break;
            uint64_t first = range[0].get<uint64_t>(), end = range[1].get<uint64_t>();
            // Steps count from 1 and each range must start after the one before ended: [1, 3], [4,
            // 5] passes, [3, 5], [5, 8] does not. The binary search in is_paused_step() needs this
            // order.
            ok = first > last && first <= end && end <= r.steps;
            last = end;
            r.paused.emplace_back(first, end);
        }
        if (!ok) {
            *why = "\"paused\" is not a list of rising [first, last] steps within the run";
            return false;
        }
    }
    auto start = h.find("start");
    if (start == h.end() || !start->is_object()) {
        *why = "header has no \"start\" object";
        return false;
    }
    r.start = *start;
    // Each action is one bit of a 32-bit mask, so a 33rd would have no bit.
    if (r.actions.size() > Replay::MAX_ACTIONS) {
        *why = "more than 32 actions";
        return false;
    }
    // parse_replay() divides by check_every, so zero has to be refused here.
    if (r.check_every == 0) {
        *why = "\"check_every\" is 0";
        return false;
    }
    unsigned value = 0;
    int used = 0;
    // %n stores how many characters were consumed and does not count in sscanf's result, hence the
    // 1. "0x12g45678" has the right length, but scanning stops at the g with used at 4.
    if (end_hash.size() != 10 || std::sscanf(end_hash.c_str(), "0x%8x%n", &value, &used) != 1 || used != 10) {
        *why = "\"end_hash\" is not 0x and 8 hexadecimal digits";
        return false;
    }
    r.end_hash = value;
    return true;
}

}  // namespace

std::string hash_hex(uint32_t hash) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", hash);
    return text;
}

// Steps must be added in rising order. Steps 4, 5, 6 and 9 become the ranges [4, 6] and [9, 9].
void Replay::add_paused_step(uint64_t step) {
    if (!paused.empty() && paused.back().second + 1 == step)
        paused.back().second = step;
    else
        paused.emplace_back(step, step);
}

bool Replay::is_paused_step(uint64_t step) const {
    // Finds the first range that starts after the step; only the one before it can contain the
    // step. With [4, 6] and [9, 9], step 7 lands on [4, 6], which ends too early, so the answer is
    // false.
    auto it = std::upper_bound(paused.begin(), paused.end(), step,
                               [](uint64_t s, const std::pair<uint64_t, uint64_t>& r) { return s < r.first; });
    return it != paused.begin() && std::prev(it)->second >= step;
}

void Replay::add_step(uint32_t held, uint32_t extra) {
    // Steps with the same held mask share one run: three steps holding only action 0 are stored as
    // {1, 0, 3}. A step with extra changes gets a run of its own, and a full 32-bit length starts
    // a new run instead of wrapping.
    if (!runs.empty() && runs.back().held == held && runs.back().extra == extra && extra == 0 &&
        runs.back().length < UINT32_MAX) {
        ++runs.back().length;
        return;
    }
    runs.push_back({held, extra, 1});
}

// Summed in 64 bits, since a single run can already be as long as 32 bits allow.
uint64_t Replay::input_steps() const {
    uint64_t n = 0;
    for (const ReplayRun& run : runs) n += run.length;
    return n;
}

std::vector<uint8_t> encode_replay(const Replay& r) {
    std::vector<uint8_t> out(Replay::MAGIC.begin(), Replay::MAGIC.end());
    put_varint(out, Replay::FORMAT_VERSION);
    put_bytes(out, header_text(r));
    put_bytes(out, std::string_view(reinterpret_cast<const char*>(r.level.data()), r.level.size()));

    // Holding actions 0 and 2 (mask 5) for 40 steps with no extra takes two bytes, 10 and 40. That
    // is the smallest run, and the reader's minimum of 2 bytes per run comes from it.
    put_varint(out, r.runs.size());
    for (const ReplayRun& run : r.runs) {
        // The held mask shifted left once; the low bit says an extra mask follows.
        put_varint(out, (uint64_t(run.held) << 1) | (run.extra ? 1 : 0));
        if (run.extra) put_varint(out, run.extra);
        put_varint(out, run.length);
    }

    put_varint(out, r.checks.size());
    for (uint32_t h : r.checks) put_u32(out, h);

    put_varint(out, r.track.size());
    Vector2i last;
    for (Vector2i p : r.track) {
        // Each point is stored as its difference from the one before: going from (100, 50) to
        // (103, 48) stores 3 and -2, zigzagged to 6 and 3. The subtraction is done in 64 bits
        // because two 32-bit coordinates can lie further apart than 32 signed bits hold.
        put_varint(out, zigzag(int64_t(p.x) - last.x));
        put_varint(out, zigzag(int64_t(p.y) - last.y));
        last = p;
    }

    put_varint(out, r.detail_objects.size());
    for (const std::string& name : r.detail_objects) put_bytes(out, name);
    put_varint(out, r.detail.size());
    for (const auto& step : r.detail) {
        put_varint(out, step.size());
        // Starts again at 0 for each step, as the reader does. Objects 2, 5 and 6 are stored as
        // the gaps 2, 3 and 1.
        uint32_t last_object = 0;
        for (const ReplayObjectHash& o : step) {
            // Objects in increasing order: the gap from the one before.
            put_varint(out, o.object - last_object);
            out.push_back(uint8_t(o.hash));
            out.push_back(uint8_t(o.hash >> 8));
            last_object = o.object;
        }
    }
    return out;
}

// Reads the sections in order and refuses the file at the first thing that does not hold. `error`
// may be null. The level, track and strings are copied into the result, so `bytes` need not
// outlive the call.
std::optional<Replay> parse_replay(std::span<const uint8_t> bytes, std::string_view source, std::string* error) {
    auto refuse = [&](const std::string& message) -> std::optional<Replay> {
        if (error) *error = message;
        return std::nullopt;
    };
    if (bytes.size() < Replay::MAGIC.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), Replay::MAGIC.size()) != Replay::MAGIC)
        return refuse(std::string(source) + ": not a replay file");

    Reader in(bytes.subspan(Replay::MAGIC.size()), source);
    uint64_t version = in.varint("the format version");
    if (!in.ok()) return refuse(in.error());
    // Checked before anything else is read, because the layout of the rest depends on the version.
    if (version != Replay::FORMAT_VERSION)
        return refuse(std::string(source) + ": replay format " + std::to_string(version) + "; this game reads format " +
                      std::to_string(Replay::FORMAT_VERSION) + " only");

    Replay r;
    std::string_view header = in.bytes(in.count("the header"), "the header");
    if (!in.ok()) return refuse(in.error());
    std::string why;
    std::optional<Json> json = parse_json(header, "header", &why);
    if (!json || !read_header(*json, r, &why)) return refuse(std::string(source) + ": " + why);

    std::string_view level = in.bytes(in.count("the level"), "the level");
    r.level.assign(level.begin(), level.end());

    // One bit for each listed action: three actions give 0b111. 32 is a case of its own because
    // shifting a 32-bit value by 32 is undefined.
    const uint32_t known = r.actions.size() == 32 ? UINT32_MAX : (uint32_t(1) << r.actions.size()) - 1;
    if (r.held_at_start & ~known) return refuse(std::string(source) + ": \"held_at_start\" names an action not listed");
    uint64_t run_count = in.count("input runs", 2);
    r.runs.reserve(size_t(run_count));
    uint64_t total = 0;
    for (uint64_t i = 0; i < run_count && in.ok(); ++i) {
        uint64_t packed = in.varint("an input run");
        ReplayRun run;
        if (packed >> 1 > UINT32_MAX) in.fail("held mask too large");
        run.held = uint32_t(packed >> 1);
        if (packed & 1) run.extra = in.varint32("an input run");
        run.length = in.varint32("an input run");
        // Stops before a half-read run is stored.
        if (!in.ok()) break;
        if ((run.held | run.extra) & ~known) in.fail("an input run names an action not listed");
        if (run.length == 0) in.fail("an input run of no steps");
        total += run.length;
        r.runs.push_back(run);
    }
    if (!in.ok()) return refuse(in.error());
    // The header's step count and the runs must agree, since the checks and detail below are
    // measured against r.steps.
    if (total != r.steps)
        return refuse(std::string(source) + ": the input covers " + std::to_string(total) + " steps, the header says " +
                      std::to_string(r.steps));

    uint64_t check_count = in.count("checks", 4);
    // One check per full interval: 1000 steps at one every 60 need 16 checks, and the last 40
    // steps have none.
    if (in.ok() && check_count != r.steps / r.check_every)
        return refuse(std::string(source) + ": " + std::to_string(check_count) + " checks for " +
                      std::to_string(r.steps) + " steps at one every " + std::to_string(r.check_every));
    for (uint64_t i = 0; i < check_count && in.ok(); ++i) r.checks.push_back(in.u32("a check"));

    uint64_t track_count = in.count("track points", 2);
    Vector2i last;
    for (uint64_t i = 0; i < track_count && in.ok(); ++i) {
        // A step is at most the whole range of a coordinate; anything larger (up to the
        // 64-bit extremes a damaged file can hold) is refused before it is added.
        const int64_t dx = unzigzag(in.varint("the track")), dy = unzigzag(in.varint("the track"));
        constexpr int64_t widest = int64_t(UINT32_MAX);
        if (dx < -widest || dx > widest || dy < -widest || dy > widest) {
            in.fail("track point out of range");
            break;
        }
        const int64_t x = int64_t(last.x) + dx, y = int64_t(last.y) + dy;
        // The sum is made in 64 bits and tested before it is narrowed. A point that fails is still
        // pushed, but the loop then ends and the whole replay is refused.
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) in.fail("track point out of range");
        last = Vector2i(int32_t(x), int32_t(y));
        r.track.push_back(last);
    }

    uint64_t object_count = in.count("detail objects");
    for (uint64_t i = 0; i < object_count && in.ok(); ++i) {
        std::string_view name = in.bytes(in.count("an object name"), "an object name");
        r.detail_objects.emplace_back(name);
    }
    uint64_t detail_steps = in.count("detail steps");
    // Detail is optional, but when present it covers the whole run, one list per step, so that the
    // index into r.detail matches the step.
    if (in.ok() && detail_steps != 0 && detail_steps != r.steps)
        return refuse(std::string(source) + ": detail for " + std::to_string(detail_steps) + " steps of " +
                      std::to_string(r.steps));
    r.detail.reserve(size_t(detail_steps));
    for (uint64_t s = 0; s < detail_steps && in.ok(); ++s) {
        // An entry takes at least 3 bytes: one for the gap and two for the 16-bit hash.
        uint64_t n = in.count("detail entries", 3);
        std::vector<ReplayObjectHash> step;
        step.reserve(size_t(n));
        uint64_t object = 0;
        for (uint64_t i = 0; i < n && in.ok(); ++i) {
            object += in.varint("a detail entry");
            // `object` is an index into detail_objects, built up from the gaps, so it has to stay
            // below the number of names.
            if (object >= r.detail_objects.size()) in.fail("detail entry names no object");
            step.push_back({uint32_t(object), in.u16("a detail entry")});
        }
        r.detail.push_back(std::move(step));
    }
    // Leftover bytes mean the sections did not line up with the file, even if each of them parsed.
    if (in.ok() && !in.at_end()) in.fail("bytes after the last section");
    if (!in.ok()) return refuse(in.error());
    return r;
}

Json replay_info(const Replay& r) {
    Json info = Json::object();
    info["format"] = Replay::FORMAT_VERSION;
    info["game"] = r.game_version;
    info["behaviour"] = r.behaviour;
    info["scene"] = r.scene;
    info["designer_level_bytes"] = r.level.size();
    info["outcome"] = r.outcome;
    info["recorded_at"] = r.recorded_at;
    info["seed"] = r.seed;
    info["view"] = Json::array({r.view.x, r.view.y});
    info["steps"] = r.steps;
    info["seconds"] = r.seconds();
    info["actions"] = r.actions;
    info["input_runs"] = r.runs.size();
    info["check_every"] = r.check_every;
    info["end_hash"] = hash_hex(r.end_hash);
    info["detail"] = !r.detail.empty();
    // Both ends of a range are paused steps, hence the + 1: [4, 6] and [9, 9] count as 4.
    info["paused_steps"] =
        std::accumulate(r.paused.begin(), r.paused.end(), uint64_t(0),
                        [](uint64_t n, const auto& range) { return n + range.second - range.first + 1; });
    info["start"] = r.start;
    return info;
}

// --- ReplayInput ---

void ReplayInput::set(Input& input, size_t action, bool held) {
    if (held)
        input.action_press(replay_.actions[action]);
    else
        input.action_release(replay_.actions[action]);
}

// Call this before the first apply_next(), and again to play from the start. Every listed action
// is set, the released ones too, so nothing pressed earlier leaks into the run.
void ReplayInput::begin(Input& input) {
    run_ = 0;
    in_run_ = 0;
    step_ = 0;
    held_ = replay_.held_at_start;
    for (size_t i = 0; i < replay_.actions.size(); ++i) set(input, i, held_ >> i & 1);
    // Held since before the run: not "just pressed" by its first step or frame.
    input.begin_physics_step(UINT64_MAX - 1);
    input.begin_frame(UINT64_MAX - 1);
}

// Applies the input of one step and returns false, touching nothing, once the runs are used up.
// Only differences are sent: from held 0b01 to 0b10 it releases action 0 and presses action 1,
// while a further step of the same run without extra sends nothing.
bool ReplayInput::apply_next(Input& input) {
    if (run_ >= replay_.runs.size()) return false;
    const ReplayRun& run = replay_.runs[run_];
    uint32_t changed = (run.held ^ held_) | run.extra;
    while (changed) {
        int i = std::countr_zero(changed);
        // Clears the lowest set bit, the one just taken, so the loop visits each changed action
        // once, in index order.
        changed &= changed - 1;
        uint32_t bit = uint32_t(1) << i;
        bool was = held_ & bit;
        // An extra bit flips the action and puts it back within the step, which keeps a tap that
        // the held mask alone would lose. The line after it then makes the lasting change, if
        // there is one.
        if (run.extra & bit) {
            set(input, size_t(i), !was);
            set(input, size_t(i), was);
        }
        if (bool(run.held & bit) != was) set(input, size_t(i), !was);
    }
    held_ = run.held;
    ++step_;
    // Moves to the next run after this one's last step; parse_replay() refuses runs of length 0.
    if (++in_run_ >= run.length) {
        ++run_;
        in_run_ = 0;
    }
    return true;
}

// UTC, as the trailing Z says. gmtime_r fills the caller's own tm instead of a shared one.
std::string recorded_at_now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace pello

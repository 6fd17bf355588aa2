/*
 * Turns the sparse points of a replay's track into a list of poses indexed by steps moved. For
 * each recorded step that was not paused, from_replay takes a speed from speed_at, picks facing
 * and animation by it, and takes the place from place_at. Facing, the animation playing and its
 * phase carry over from step to step, so the steps have to be walked in order.
 */
#include "game/gui/replay/ghost_track.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/replay.h"
#include "engine/render/sprite_frames.h"

namespace pello {

const std::string GhostTrack::STAND = "walk_neutral";
const std::string GhostTrack::WALK = "walk_loop";
const std::string GhostTrack::RISE = "jump_static";
const std::string GhostTrack::FALL = "fall";

namespace {

constexpr double STEPS_PER_SECOND = 60;

// The run's place after recorded step `step`, between the two track points around it.
Vector2 place_at(const std::vector<Vector2i>& track, uint64_t step) {
    // Were TRACK_EVERY 10, step 23 would lie 0.3 of the way from point 2 to point 3. The track
    // must not be empty, which from_replay checks first.
    const uint64_t i = step / Replay::TRACK_EVERY;
    if (i + 1 >= track.size()) return track.back().to_vector2();
    const real_t t = real_t(step % Replay::TRACK_EVERY) / real_t(Replay::TRACK_EVERY);
    const Vector2 a = track[i].to_vector2();
    const Vector2 b = track[i + 1].to_vector2();
    return a + (b - a) * t;
}

// Pixels per step over the track's stretch that leads to recorded step `step`.
Vector2 speed_at(const std::vector<Vector2i>& track, uint64_t step) {
    if (track.size() < 2) return Vector2();
    // A step that lands on a point belongs to the stretch before it: with TRACK_EVERY at 10, steps
    // 1 to 10 use stretch 0 and step 11 uses stretch 1. Step 0 borrows the first stretch, and the
    // cap keeps i + 1 inside the track.
    const uint64_t i = std::min<uint64_t>(step == 0 ? 0 : (step - 1) / Replay::TRACK_EVERY, track.size() - 2);
    return (track[i + 1] - track[i]).to_vector2() / real_t(Replay::TRACK_EVERY);
}

}  // namespace

GhostTrack GhostTrack::from_replay(const Replay& run, const SpriteFrames* frames) {
    GhostTrack out;
    if (run.track.empty()) return out;
    // At least 1, since the count is used as a divisor for the frame below.
    auto frame_count = [frames](const std::string& anim) {
        return frames && frames->has_animation(anim) ? std::max(1, frames->get_frame_count(anim)) : 1;
    };
    auto fps = [frames](const std::string& anim) {
        return frames && frames->has_animation(anim) ? double(frames->get_animation_speed(anim)) : 0.0;
    };
    // Steps past the track's last point (at most TRACK_EVERY - 1) hold its place.
    const uint64_t last = std::max<uint64_t>(run.steps, (run.track.size() - 1) * Replay::TRACK_EVERY);
    out.poses_.reserve(size_t(last + 1));
    bool facing_left = false;
    const std::string* playing = &STAND;
    double phase = 0;  // frames played of the current animation
    for (uint64_t step = 0; step <= last; ++step) {
        // Skipped steps take no index: if recorded steps 5 and 6 were paused, pose 5 is recorded
        // step 7. Step 0 is kept regardless, so the list is never empty here.
        if (step > 0 && run.is_paused_step(step)) continue;
        const Vector2 v = speed_at(run.track, step);
        // Between the two limits neither line applies and the last facing stays, so slow drifting
        // does not flip the picture.
        if (v.x > WALK_MIN_SPEED) facing_left = false;
        if (v.x < -WALK_MIN_SPEED) facing_left = true;
        const std::string* anim = &STAND;
        double advance = 0;
        // Negative y is upwards. The vertical speed must also beat the sideways one: (1, -2)
        // rises, while (2, -1) walks.
        if (v.y < -AIR_MIN_SPEED && -v.y > std::abs(v.x)) {
            anim = &RISE;
            advance = fps(RISE) / STEPS_PER_SECOND;
        } else if (v.y > AIR_MIN_SPEED && v.y > std::abs(v.x)) {
            anim = &FALL;
            advance = fps(FALL) / STEPS_PER_SECOND;
        } else if (std::abs(v.x) > WALK_MIN_SPEED) {
            anim = &WALK;
            // At 3.43 pixels a step the walk runs at its own speed, at 6.86 twice as fast.
            advance = std::abs(v.x) / WALK_REFERENCE_SPEED * fps(WALK) / STEPS_PER_SECOND;
        }
        // Comparing pointers is enough, as both point at one of the four static names.
        if (anim != playing) phase = 0;
        playing = anim;
        // Taken before the phase moves on, so a new animation starts at frame 0. Standing adds
        // nothing to the phase and stays there.
        const int frame = int(std::floor(phase)) % frame_count(*anim);
        phase += advance;
        out.poses_.push_back({place_at(run.track, step), facing_left, anim, frame});
    }
    return out;
}

}  // namespace pello

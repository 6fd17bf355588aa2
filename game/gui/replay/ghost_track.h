#pragma once
// GhostTrack: what the ghost shows at each step of a room, made once from a kept run.
//
// A kept run carries the player's place every Replay::TRACK_EVERY steps (the replay's track).
// The ghost's track has one pose per step the room moved in that run (steps it spent paused
// under a menu are left out, as the ghost does not move while the game is paused): the place,
// in between two points of the run's track drawn on the straight line joining them; the
// facing, from the way it last went sideways; and a picture of the hero's sheet chosen by how it
// moves (rising, falling, walking with the walk's frames following the distance covered, or
// standing). Nothing is simulated: making it costs a pass over the track.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector2.h"

namespace pello {

struct Replay;
class SpriteFrames;

struct GhostPose {
    Vector2 position;
    bool facing_left = false;
    const std::string* animation = nullptr;  // one of GhostTrack's animation names
    int frame = 0;
};

class GhostTrack {
public:
    // The hero's animations the ghost uses.
    static const std::string STAND;  // its first frame
    static const std::string WALK;
    static const std::string RISE;
    static const std::string FALL;

    // Speeds, in pixels per step, that tell the poses apart.
    static constexpr double WALK_MIN_SPEED = 0.25;
    static constexpr double AIR_MIN_SPEED = 0.75;
    // The walk's own speed at this pace (the player's sprite plays it so too).
    static constexpr double WALK_REFERENCE_SPEED = 3.43;

    // `frames` (may be null) gives the animations' frame counts and speeds.
    static GhostTrack from_replay(const Replay& run, const SpriteFrames* frames);

    // The pose after `step` steps in the room (0: as the room began); null past the end.
    const GhostPose* at(uint64_t step) const { return step < poses_.size() ? &poses_[step] : nullptr; }
    // Steps with a pose (the first, 0, included); 0 when the run has no track.
    size_t size() const { return poses_.size(); }
    bool empty() const { return poses_.empty(); }

private:
    std::vector<GhostPose> poses_;
};

}  // namespace pello

#pragma once
// ReachCache: what LevelReach found out about the jumps from each standable segment, kept
// between checks so a check before every save only works again where the level changed.
//
// An entry belongs to one segment and to everything its jumps can meet: its key mixes the
// segment's ends, the moves tried and every outline of solid ground and water within the
// reach of those jumps. Per sample point of the segment and per jump it keeps where the jump
// in the clear first meets solid ground (worked out when first asked) and, where that
// meeting is not a plain landing, the jump played for real from that point. Entries no check
// asked for since the one before are dropped, so the cache holds one level's worth.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/vector2.h"
#include "game/scenes/menus/level_designer/arc_lab.h"

namespace pello {

class ReachCache {
public:
    // One jump from one point.
    struct Path {
        static constexpr int UNKNOWN = -2;
        static constexpr int CLEAR = -1;
        // The first step whose body meets solid ground or water, CLEAR when none does.
        int blocked = UNKNOWN;
        // That meeting is the body coming down onto something: the arc ends there.
        bool landing = false;
        // The jump played for real, when the meeting is not a landing.
        std::unique_ptr<JumpArc> played;
    };
    struct Segment {
        std::vector<Vector2> feet;  // the sample points
        // feet.size() x the number of jumps, point by point.
        std::vector<Path> paths;
        uint64_t last_used = 0;
    };

    // The entry under `key`, made empty when there is none (`made` says so).
    Segment& segment(uint64_t key, bool& made);
    // Marks the end of a check: entries it did not ask for go.
    void finish_check();
    size_t size() const { return segments_.size(); }

private:
    std::unordered_map<uint64_t, Segment> segments_;
    uint64_t check_ = 1;
};

}  // namespace pello

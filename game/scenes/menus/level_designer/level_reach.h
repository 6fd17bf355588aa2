#pragma once
// LevelReach: which pickups and shines of a level no jump can reach, and where the jumps
// from a point go.
//
// The level's solid ground (terrain polygons, and the solid items at rest: platforms, logs,
// boxes, rocks) is put into an ArcLab. Standable surfaces are the edges of that ground no
// steeper than the player's floor angle with room for the standing body above them, and the
// top of the water; they are sampled every SPACING pixels. From every sample point the
// player's jumps go as they go in the clear (ArcLab::clear_arcs, moved to the point), up to
// the first step whose body meets solid ground or water. A jump that meets something other
// than by coming down onto it (a wall, a ceiling) is played for real from that point in the
// level's lab, sliding along what it meets as the player does. A target is within reach
// when some jump's collecting box overlaps its own before that jump is stopped; items in
// water count as reached, since the player swims anywhere in it.
//
// The work is done where a target asks: sample points nearest to it first, and only the
// jumps whose boxes pass over it. What a segment's jumps met is kept in a ReachCache.
//
// What it does not model: enemies to bounce on, the moving solids' travel (they stand where
// they are placed), the run-up a jump needs (every point may start at the top walking speed).

#include <optional>
#include <vector>

#include "engine/math/rect2.h"
#include "engine/physics/physics_types.h"
#include "game/scenes/menus/level_designer/arc_lab.h"
#include "game/scenes/menus/level_designer/level_model.h"
#include "game/scenes/menus/level_designer/reach_cache.h"

namespace pello {

class LevelReach {
public:
    static constexpr real_t SPACING = 16;
    // The body is this much smaller when asking whether it meets ground, so the floor it
    // stands on does not count.
    static constexpr real_t SKIN = 0.5;

    explicit LevelReach(const LevelModel& level);
    ~LevelReach();

    // The items (indices into the level's items) that are pickups or shines and that no jump
    // reaches.
    std::vector<int> unreachable(ReachCache* cache = nullptr);

    // The jumps from `feet` as the player makes them there, each up to where it stops.
    std::vector<JumpArc> arcs_from(Vector2 feet);
    // The point on the standable ground right below `at` (within `depth` pixels), if any.
    std::optional<Vector2> ground_below(Vector2 at, real_t depth = 400) const;

    // Whether a body box lies (partly) in solid ground, and whether a point lies in water.
    bool in_solid(const Rect2& body) const;
    bool in_water(Vector2 point) const;
    // The collecting box of a pickup or shine of catalogue number `id`, relative to the item;
    // nullopt for items that are neither.
    static std::optional<Rect2> target_box(const ItemCatalogue& catalogue, int id);

private:
    struct Outline {
        std::vector<Vector2> points;
        bool closed = true;
        bool water = false;
        bool one_way = false;
        Rect2 bounds;
        uint64_t hash = 0;  // of all the above
    };
    struct Segment {
        Vector2 a, b;  // a.x < b.x
        bool water = false;
        Rect2 bounds;
        uint64_t key = 0;
        ReachCache::Segment* entry = nullptr;
    };
    // How far beside and above a target the first points asked lie, and how far below.
    static constexpr real_t NEAR = 64;
    static constexpr real_t FAR_BELOW = 200;

    void add_solid_items(const LevelModel& level);
    void add_outline(std::vector<Vector2> points, bool closed, bool water, bool one_way = false);
    void find_segments();
    uint64_t segment_key(const Segment& segment) const;
    std::vector<Vector2> sample(const Segment& segment) const;
    // Where arc `arc` from `feet` is first stopped (see ReachCache::Path).
    void follow(ReachCache::Path& path, size_t arc, Vector2 feet);
    // The jump played for real from `feet`, up to where it enters water.
    JumpArc play(const JumpArc& clear, Vector2 feet);
    bool reaches(const JumpArc& arc, Vector2 feet, const Rect2& target) const;
    bool reaches_from(const Segment& segment, size_t point, const Rect2& target);
    bool reachable(const Rect2& target);

    ArcLab lab_;
    std::vector<Outline> outlines_;
    std::vector<Segment> segments_;  // by a.x
    real_t widest_segment_ = 0;
    // The clear arcs of the moves this level allows (the water pack's only with a nozzle box).
    std::vector<const JumpArc*> arcs_;
    Rect2 arcs_bounds_;
    // What asks about solid ground: the lab's ground, but not the one-way platforms the body
    // passes through going up.
    QueryFilter solid_filter_;
    std::vector<std::pair<int, Rect2>> targets_;
};

}  // namespace pello

/*
 * Works out which collectable items of a level no jump can reach, by testing ready-made jump arcs
 * against the level's ground. The constructor turns polygons and solid items into outlines, cuts
 * these into standable segments, and records the targets and the permitted arcs. unreachable()
 * gives each segment its cache entry with standing points first, and only then asks reachable(),
 * which picks points near a target for reaches_from(). That lets follow() find where an arc is
 * stopped, and turns to play() when the body meets something it does not land on. Arc boxes are
 * relative to the feet until moved() places them, and y grows downwards.
 */
#include "game/scenes/menus/level_designer/level_reach.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/math/geometry.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_2d.h"
#include "engine/physics/static_body_2d.h"
#include "game/classes/pickup/aquapak_box/aquapak_box.h"
#include "game/classes/pickup/heart/twirl_heart.h"
#include "game/classes/pickup/pickup.h"
#include "game/classes/pickup/shine/shine.h"
#include "game/classes/player/player_constants.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"
#include "game/scenes/menus/level_designer/test_play.h"

namespace pello {

namespace {

// Matched against the level's item names and value labels in the constructor. If the name stops
// matching, the level keeps only the arcs that need no nozzle; if the label does, every box counts
// as nozzle 1.
constexpr const char* NOZZLE_BOX = "AquapakBox";
constexpr const char* NOZZLE_LABEL = "Nozzle";
// Steps of an arc asked about solid ground in one query before it is asked step by step.
constexpr size_t CHUNK = 8;

// Starts as a box without size at the first point, so `points` must not be empty.
Rect2 bounds_of(const std::vector<Vector2>& points) {
    Rect2 r(points.front(), Vector2());
    for (Vector2 p : points) r = r.expand(p);
    return r;
}

Rect2 moved(Rect2 r, Vector2 by) {
    r.position += by;
    return r;
}

// Every place a box at `offset` of `within` may take when `within` moves by any point of a
// box: the two added up.
Rect2 sweep(const Rect2& box, const Rect2& within) {
    // A box at (-10, -40) of size (20, 40), moved along a floor at (100, 200) of size (50, 0),
    // covers (90, 160) with size (70, 40).
    return Rect2(box.position + within.position, box.size + within.size);
}

// The transform of `node` relative to `top` (an ancestor, or the root of a tree not in any
// scene tree).
Transform2D transform_under(const Node* node, const Node* top) {
    Transform2D t;
    // Parents multiply from the left, so a point passes through the innermost node first. The loop
    // stops before `top`, whose own transform is left out.
    for (const Node* n = node; n && n != top; n = n->get_parent())
        if (auto* n2d = dynamic_cast<const Node2D*>(n)) t = n2d->get_transform() * t;
    return t;
}

template <class F>
void each_node(Node* node, const F& visit) {
    visit(node);
    for (Node* child : node->get_children()) each_node(child, visit);
}

// Depth first, with a node tested before its children, so the outermost match on a branch wins.
const Node* find_node(const Node* node, bool (*wanted)(const Node*)) {
    if (wanted(node)) return node;
    for (const Node* child : node->get_children())
        if (const Node* found = find_node(child, wanted)) return found;
    return nullptr;
}

bool is_target(const Node* n) {
    return dynamic_cast<const Pickup*>(n) || dynamic_cast<const Shine*>(n) || dynamic_cast<const AquapakBox*>(n) ||
           dynamic_cast<const TwirlHeart*>(n);
}

bool is_solid(const Node* n) { return dynamic_cast<const StaticBody2D*>(n); }

// The outline points of each convex piece of a shape, placed by `xform`.
std::vector<std::vector<Vector2>> pieces_of(const PhysicsShape& shape, const Transform2D& xform) {
    std::vector<std::vector<Vector2>> out;
    for (int i = 0; i < shape.piece_count(); ++i) {
        ShapePiece piece = shape.piece(i);
        std::vector<Vector2> points;
        if (piece.radius > 0) {
            // Rounded pieces (circles, capsules) stand in as their bounds.
            Rect2 b = shape.piece_bounds(i);
            // The corners go round in order and so form an outline. They are taken before `xform`
            // is applied: a turned capsule gives a turned box.
            points = {b.position, b.position + Vector2(b.size.x, 0), b.position + b.size,
                      b.position + Vector2(0, b.size.y)};
        } else {
            points.assign(piece.points, piece.points + piece.count);
        }
        for (Vector2& p : points) p = xform.xform(p);
        out.push_back(std::move(points));
    }
    return out;
}

void mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Each byte affects everything mixed in after it, so the order of the mix() calls is part of
    // the hash. Reordering them gives other keys for the same content.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

void mix(uint64_t& hash, Vector2 v) {
    float xy[2] = {float(v.x), float(v.y)};
    mix(hash, xy, sizeof(xy));
}

// Whether an item of this scene is (or holds) solid ground the player stands on, asked once
// per scene.
bool scene_has_solid(const std::string& scene) {
    static std::map<std::string, bool> known;
    // The entry starts as false and stays so when the scene fails to load, so a failed load is not
    // tried again.
    auto [it, made] = known.try_emplace(scene, false);
    if (made) {
        std::unique_ptr<Node> inst = load_scene(scene, ResourceCache::get());
        it->second = inst && find_node(inst.get(), is_solid);
    }
    return it->second;
}

}  // namespace

// Finds the first collectable node of the item's scene and merges the boxes of the collision
// shapes directly under it. The answer is kept per scene, so catalogue items that share a scene
// share the box.
std::optional<Rect2> LevelReach::target_box(const ItemCatalogue& catalogue, int id) {
    static std::map<std::string, std::optional<Rect2>> known;
    const std::string& scene = catalogue.scene(id);
    if (scene.empty()) return std::nullopt;
    auto [it, made] = known.try_emplace(scene);
    if (!made) return it->second;
    std::unique_ptr<Node> inst = load_scene(scene, ResourceCache::get());
    const Node* area = inst ? find_node(inst.get(), is_target) : nullptr;
    // Leaves the empty entry made above in the map, so a scene without a target is not loaded a
    // second time.
    if (!area) return std::nullopt;
    std::optional<Rect2> box;
    for (const Node* child : area->get_children()) {
        auto* shape = dynamic_cast<const CollisionShape2D*>(child);
        if (!shape || !shape->get_shape()) continue;
        // Taken relative to the scene's root, so the constructor only has to add the item's
        // position.
        Transform2D xform = transform_under(shape, inst.get());
        for (const std::vector<Vector2>& piece : pieces_of(shape->get_shape()->make_shape(), xform)) {
            Rect2 r = bounds_of(piece);
            box = box ? box->merge(r) : r;
        }
    }
    it->second = box;
    return box;
}

// The order matters: the outlines of polygons and items must all exist before find_segments(), and
// the nozzles of all boxes must be known before the arcs are chosen.
LevelReach::LevelReach(const LevelModel& level) {
    solid_filter_.mask = ArcLab::SOLID_LAYER;
    for (const LevelModel::Polygon& p : level.polygons) {
        if (p.points.size() < 3) continue;
        if (p.kind == PolygonKind::TERRAIN) {
            // Terrain is needed twice: the lab collides with it, and the outline yields surfaces
            // and cache keys. Water goes into the outlines alone, which is why in_water() tests
            // polygons instead of asking the lab's space.
            lab_.add_outline(p.points);
            add_outline(p.points, true, false);
        } else if (p.kind == PolygonKind::WATER) {
            add_outline(p.points, true, true);
        }
    }
    add_solid_items(level);
    std::set<int> nozzles;
    for (size_t i = 0; i < level.items.size(); ++i) {
        const LevelModel::Item& item = level.items[i];
        if (level.item_name(item.id) == NOZZLE_BOX) {
            const Variant* nozzle = item.values.find(Variant(NOZZLE_LABEL));
            nozzles.insert(nozzle ? int(nozzle->as_int()) : 1);
        }
        if (std::optional<Rect2> box = target_box(level.catalogue(), item.id))
            targets_.push_back({int(i), moved(*box, item.position)});
    }
    for (const JumpArc& arc : ArcLab::clear_arcs()) {
        // Moves with nozzle 0 are open to every level. With a single box set to 2, arcs of nozzles
        // 0 and 2 stay and the others go.
        if (arc.body.empty() || (arc.move->nozzle != 0 && !nozzles.count(arc.move->nozzle))) continue;
        // The first arc sets the bounds, since merging with the default rectangle could widen them
        // by an area no arc covers. This has to run before the push below, while `arcs_` is still
        // empty for that arc.
        arcs_bounds_ = arcs_.empty() ? arc.bounds : arcs_bounds_.merge(arc.bounds);
        arcs_.push_back(&arc);
    }
    find_segments();
}

LevelReach::~LevelReach() = default;

// Each outline carries a hash of its flags and points, so segment_key() notices a change without
// reading the points again. A single point has no edge and is ignored.
void LevelReach::add_outline(std::vector<Vector2> points, bool closed, bool water, bool one_way) {
    if (points.size() < 2) return;
    uint64_t hash = 14695981039346656037ull;
    const bool flags[3] = {closed, water, one_way};
    mix(hash, flags, sizeof(flags));
    for (Vector2 p : points) mix(hash, p);
    // Has to be taken before `points` is moved away below.
    Rect2 bounds = bounds_of(points);
    outlines_.push_back({std::move(points), closed, water, one_way, bounds, hash});
}

// Solid items are made as test play makes them, then frozen where they stand: nothing of
// theirs runs while the jumps play, so a platform does not travel and a log does not fall.
void LevelReach::add_solid_items(const LevelModel& level) {
    for (const LevelModel::Item& item : level.items) {
        const std::string& scene = level.catalogue().scene(item.id);
        if (scene.empty() || !scene_has_solid(scene)) continue;
        std::unique_ptr<Node> inst = load_scene(scene, ResourceCache::get());
        if (!inst) continue;
        // The outlines below are read through global transforms with no item position added, so
        // the position must be in the node by then.
        TestPlay::apply_values(*inst, item.position, item.values.to_dictionary(), level.catalogue().item(item.id));
        Node* added = lab_.ground().add_child(std::move(inst));
        each_node(added, [this](Node* n) {
            n->set_process(false);
            n->set_physics_process(false);
            if (auto* area = dynamic_cast<Area2D*>(n)) area->set_monitoring(false);
            auto* body = dynamic_cast<StaticBody2D*>(n);
            // Bodies on other layers are skipped because the lab's queries here ask for
            // SOLID_LAYER only: a surface on them would have no ground to match.
            if (!body || !(body->get_collision_layer() & ArcLab::SOLID_LAYER)) return;
            for (Node* child : body->get_children()) {
                bool one_way = false;
                std::vector<std::vector<Vector2>> pieces;
                if (auto* shape = dynamic_cast<CollisionShape2D*>(child);
                    shape && shape->get_shape() && !shape->is_disabled()) {
                    one_way = shape->is_one_way_collision();
                    pieces = pieces_of(shape->get_shape()->make_shape(), shape->get_global_transform());
                } else if (auto* polygon = dynamic_cast<CollisionPolygon2D*>(child);
                           polygon && !polygon->is_disabled()) {
                    one_way = polygon->is_one_way_collision();
                    std::vector<Vector2> points = polygon->get_polygon();
                    for (Vector2& p : points) p = polygon->get_global_transform().xform(p);
                    pieces.push_back(std::move(points));
                }
                for (std::vector<Vector2>& piece : pieces) {
                    // A two-point piece is a single line. Treated as closed it would give the same
                    // edge twice, there and back.
                    const bool closed = piece.size() > 2;
                    add_outline(std::move(piece), closed, false, one_way);
                }
                // The filter leaves out whole bodies, so one one-way child takes its body out of
                // in_solid(). Its outline is still added, so the player can stand and start jumps
                // there.
                if (one_way) solid_filter_.exclude.push_back(body->get_physics_handle());
            }
        });
    }
}

// Which side of an edge is solid is not asked here. The underside of a terrain block passes as
// well, and sample() drops its points because the standing body would be inside the block.
void LevelReach::find_segments() {
    for (const Outline& o : outlines_) {
        size_t edges = o.closed ? o.points.size() : o.points.size() - 1;
        for (size_t i = 0; i < edges; ++i) {
            Vector2 a = o.points[i], b = o.points[(i + 1) % o.points.size()];
            // With `a` on the left the width below is positive, and `a.x` can serve as the sort
            // key. The minimum width of 1 also keeps sample() from dividing by zero when it takes
            // the slope.
            if (a.x > b.x) std::swap(a, b);
            // Floors no steeper than the player's floor angle (45 degrees).
            if (b.x - a.x < 1 || std::abs(b.y - a.y) > b.x - a.x) continue;
            // An edge 100 wide that rises 60 is kept; one 50 wide that rises 60 is not.
            segments_.push_back({a, b, o.water, bounds_of({a, b})});
            widest_segment_ = std::max(widest_segment_, b.x - a.x);
        }
    }
    // Sorted for the binary search in reachable(), which also needs `widest_segment_`.
    std::sort(segments_.begin(), segments_.end(), [](const Segment& l, const Segment& r) { return l.a.x < r.a.x; });
}

bool LevelReach::in_solid(const Rect2& body) const {
    // One hit settles the question, hence the limit of 1.
    return !lab_.space().intersect_rect(body, 1, solid_filter_).empty();
}

bool LevelReach::in_water(Vector2 point) const {
    for (const Outline& o : outlines_)
        if (o.water && o.bounds.has_point(point) && geometry::is_point_in_polygon(point, o.points)) return true;
    return false;
}

std::vector<Vector2> LevelReach::sample(const Segment& segment) const {
    std::vector<Vector2> out;
    // The first box of the first clear arc serves as the standing body, so that arc must exist and
    // have at least one step.
    const Rect2 standing = ArcLab::clear_arcs().front().body.front().grow(-SKIN);
    const Vector2 d = segment.b - segment.a;
    // On a slope the body rests on its lower corner, higher than the slope under its middle.
    const real_t lift = segment.water ? 0 : real_t(player::HITBOX_STANDING_EXTENTS.x * std::abs(d.y / d.x) + 0.01);
    // Both ends are always sampled, with equal gaps of at most SPACING in x. A width of 40 gives n
    // = 3 and four points, about 13.3 apart.
    const int n = std::max(1, int(std::ceil(d.x / SPACING)));
    for (int i = 0; i <= n; ++i) {
        Vector2 feet = segment.a + d * (real_t(i) / real_t(n)) - Vector2(0, lift);
        Rect2 body = moved(standing, feet);
        // Ground under water gives no starting point, because the player swims there instead of
        // jumping.
        if (in_solid(body) || (!segment.water && in_water(body.center()))) continue;
        out.push_back(feet);
    }
    return out;
}

// Covers everything the cached answers depend on: the edge itself, the set of arcs and the
// outlines near enough to stop one. Any new input to sample(), follow() or play() has to be mixed
// in here too, or stale answers would be reused.
uint64_t LevelReach::segment_key(const Segment& segment) const {
    uint64_t hash = 14695981039346656037ull;
    mix(hash, segment.a);
    mix(hash, segment.b);
    mix(hash, &segment.water, sizeof(segment.water));
    // The arcs are told apart by address, so a key means something only within one run of the
    // program.
    for (const JumpArc* arc : arcs_) mix(hash, &arc, sizeof(arc));
    // The area the arcs can pass over from anywhere on the segment, plus a margin. An outline
    // outside it may change without costing this segment its cached answers.
    const Rect2 region = sweep(arcs_bounds_, segment.bounds).grow(SPACING);
    for (const Outline& o : outlines_)
        if (o.bounds.intersects(region, true)) mix(hash, &o.hash, sizeof(o.hash));
    return hash;
}

// Tests the arc in chunks of merged boxes and goes step by step only where a chunk meets
// something. An arc of 20 steps is asked as 0-7, 8-15 and 16-19. A chunk can hit where no single
// step does, since the merged box is larger; the search then goes on with the next chunk.
void LevelReach::follow(ReachCache::Path& path, size_t arc_index, Vector2 feet) {
    const JumpArc& arc = *arcs_[arc_index];
    const size_t n = arc.body.size();
    for (size_t c = 0; c < n; c += CHUNK) {
        const size_t end = std::min(n, c + CHUNK);
        Rect2 chunk = arc.body[c];
        for (size_t s = c + 1; s < end; ++s) chunk = chunk.merge(arc.body[s]);
        chunk = moved(chunk, feet).grow(-SKIN);
        bool near_water = false;
        for (const Outline& o : outlines_) near_water = near_water || (o.water && o.bounds.intersects(chunk));
        if (!near_water && !in_solid(chunk)) continue;
        for (size_t s = c; s < end; ++s) {
            Rect2 body = moved(arc.body[s], feet).grow(-SKIN);
            // Water counts from the middle of the body, solid ground from any overlap.
            bool water = in_water(body.center());
            if (!water && !in_solid(body)) continue;
            path.blocked = int(s);
            // Coming down onto something: the same box one step higher, where it was, is clear.
            Rect2 before = s > 0 ? moved(arc.body[s - 1], feet).grow(-SKIN) : body;
            // Keeps the new x but the old y. If the body went from y 100 to 108 and is clear at
            // 100, the ground came from below and this is a landing; if it is still blocked there,
            // a wall stopped it.
            Rect2 above(Vector2(body.position.x, before.position.y), body.size);
            path.landing = water || (s > 0 && body.position.y > before.position.y && !in_solid(above));
            return;
        }
    }
    path.blocked = ReachCache::Path::CLEAR;
}

bool LevelReach::reaches(const JumpArc& arc, Vector2 feet, const Rect2& target) const {
    for (const Rect2& r : arc.reach)
        if (moved(r, feet).intersects(target)) return true;
    return false;
}

// Tries each arc from one standing point, cheapest test first: the arc's bounds, its single boxes,
// the cached path, and a played jump last.
bool LevelReach::reaches_from(const Segment& segment, size_t point, const Rect2& target) {
    const Vector2 feet = segment.entry->feet[point];
    for (size_t k = 0; k < arcs_.size(); ++k) {
        const JumpArc& arc = *arcs_[k];
        if (!moved(arc.bounds, feet).intersects(target)) continue;
        int first = -1;
        for (size_t s = 0; s < arc.reach.size() && first < 0; ++s)
            if (moved(arc.reach[s], feet).intersects(target)) first = int(s);
        if (first < 0) continue;
        // One path per pair of point and arc, stored point by point: with 30 arcs, point 2 and arc
        // 5 share index 65. unreachable() sizes the list to match.
        ReachCache::Path& path = segment.entry->paths[point * arcs_.size() + k];
        if (path.blocked == ReachCache::Path::UNKNOWN) follow(path, k, feet);
        // The target has to be touched before the blocked step. With a block at step 20, a first
        // touch at 12 counts and one at 20 does not.
        if (path.blocked == ReachCache::Path::CLEAR || first < path.blocked) return true;
        // A landing ends the jump, so there is nothing further to play.
        if (path.landing) continue;
        // Played once and kept in the path, so other targets asked from this point reuse it.
        if (!path.played) path.played = std::make_unique<JumpArc>(play(arc, feet));
        if (reaches(*path.played, feet, target)) return true;
    }
    return false;
}

JumpArc LevelReach::play(const JumpArc& clear, Vector2 feet) {
    JumpArc played = lab_.play(*clear.move, clear.facing, feet);
    // Water stops the jump: what lies in it counts as reached anyway.
    for (size_t s = 0; s < played.body.size(); ++s) {
        if (!in_water(moved(played.body[s], feet).center())) continue;
        // The step that enters the water is kept, so its collecting box still counts. Both lists
        // are cut together because they are indexed by the same step.
        played.body.resize(s + 1);
        played.reach.resize(s + 1);
        break;
    }
    return played;
}

// Needs the entries set by unreachable(). The feet region is the target widened by the arcs'
// bounds turned round: for a target at (100, 100) of size (20, 20) and bounds from (-200, -150) to
// (200, 150), it runs from (-100, -50) to (320, 270).
bool LevelReach::reachable(const Rect2& target) {
    struct Candidate {
        real_t distance;
        const Segment* segment;
        size_t point;
    };
    // Where the feet may stand for some jump's boxes to pass over the target.
    const Rect2 from(target.position - arcs_bounds_.end(), target.size + arcs_bounds_.size);
    // Most targets are reached from right below them or beside them: those points go first,
    // the rest only when none of them does.
    const Rect2 near =
        Rect2(target.position - Vector2(NEAR, NEAR), target.size + Vector2(2 * NEAR, 2 * NEAR + FAR_BELOW));
    const Vector2 middle = target.center();
    std::vector<Candidate> candidates;
    for (bool first_round : {true, false}) {
        const Rect2 region = first_round ? near.intersection(from) : from;
        candidates.clear();
        // A segment that starts left of the region may still extend into it, but by no more than
        // the widest one. With the region at x 500 and a widest segment of 300, the search starts
        // at 200.
        auto lo = std::lower_bound(segments_.begin(), segments_.end(), region.position.x - widest_segment_,
                                   [](const Segment& s, real_t x) { return s.a.x < x; });
        for (auto it = lo; it != segments_.end() && it->a.x <= region.end().x; ++it) {
            if (!it->bounds.intersects(region, true)) continue;
            const std::vector<Vector2>& feet = it->entry->feet;
            for (size_t i = 0; i < feet.size(); ++i)
                if (region.has_point(feet[i]) && (first_round || !near.has_point(feet[i])))
                    candidates.push_back({(feet[i] - middle).length_squared(), &*it, i});
        }
        // The order affects only how soon a hit is found, not the answer.
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
        for (const Candidate& c : candidates)
            if (reaches_from(*c.segment, c.point, target)) return true;
    }
    return false;
}

// Without a cache from the caller, a local one holds the entries for this call alone.
std::vector<int> LevelReach::unreachable(ReachCache* cache) {
    ReachCache local;
    ReachCache& used = cache ? *cache : local;
    // Every segment's entry is asked for, so the cache keeps what the targets did not need
    // this time but may need after the next change.
    for (Segment& s : segments_) {
        s.key = segment_key(s);
        bool made = false;
        // These pointers are used after the loop, so the cache must keep its entries in place
        // while more are added.
        s.entry = &used.segment(s.key, made);
        if (!made) continue;
        s.entry->feet = sample(s);
        s.entry->paths.resize(s.entry->feet.size() * arcs_.size());
    }
    std::vector<int> out;
    for (const auto& [item, box] : targets_)
        if (!in_water(box.center()) && !reachable(box)) out.push_back(item);
    // Comes after the last target, since the entries are read until then.
    used.finish_check();
    return out;
}

// Gives the arcs in level coordinates, unlike the clear arcs they are copied from. Nothing is
// cached, so each call follows the arcs afresh.
std::vector<JumpArc> LevelReach::arcs_from(Vector2 feet) {
    std::vector<JumpArc> out;
    for (size_t k = 0; k < arcs_.size(); ++k) {
        ReachCache::Path path;
        follow(path, k, feet);
        JumpArc arc = path.blocked == ReachCache::Path::CLEAR || path.landing ? *arcs_[k] : play(*arcs_[k], feet);
        if (path.landing) {
            // Keeps the steps before the landing: blocked at 15 leaves steps 0 to 14.
            arc.body.resize(size_t(path.blocked));
            arc.reach.resize(size_t(path.blocked));
        }
        for (Rect2& r : arc.body) r.position += feet;
        for (Rect2& r : arc.reach) r.position += feet;
        arc.bounds.position += feet;
        out.push_back(std::move(arc));
    }
    return out;
}

// Uses a filter of its own rather than `solid_filter_`, so one-way platforms are found as ground
// too.
std::optional<Vector2> LevelReach::ground_below(Vector2 at, real_t depth) const {
    RayResult hit;
    QueryFilter filter;
    filter.mask = ArcLab::SOLID_LAYER;
    if (!lab_.space().intersect_ray(at, at + Vector2(0, depth), hit, filter)) return std::nullopt;
    return hit.position;
}

}  // namespace pello

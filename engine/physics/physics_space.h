#pragma once
// The physics space: static bodies, kinematic bodies and areas, each with a transform, a
// collision layer and mask (32 bits) and any number of shapes, addressed by handles.
//
// Every convex piece of every shape is one proxy in a dynamic tree (aabb_tree.h), with its
// world-space piece and bounds cached, so queries and motion tests touch only nearby pieces.
// Each object kind has its own tree: a walker's motion test never walks through the areas and
// other walkers around it, and an area looking for bodies never walks the terrain, even where
// all of them are packed together. Motion tests take their candidates in object order, so a
// result never depends on how the trees were built.
//
// The space has no integration: bodies move because their owners set transforms or call the
// motion test. `step` finishes a physics step: bodies moved by position get the velocity of
// their displacement (so what stands on them can ride), areas recompute their overlaps, and
// the changes are queued as events, which the owner pops after the step and delivers.
//
// Events: an overlap that begins queues an "entered", one that ends an "exited", each once.
// When an area stops monitoring or an object is removed, enters still waiting in the queue
// are dropped and exits are queued only for enters that were already popped, so a listener
// always sees matched pairs.

#include <array>
#include <deque>
#include <vector>

#include "engine/math/transform2d.h"
#include "engine/physics/aabb_tree.h"
#include "engine/physics/uniform_grid.h"
#include "engine/physics/collision_solver.h"
#include "engine/physics/convex_piece.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_types.h"

namespace pello {

class PhysicsSpace {
public:
    PhysicsSpace() = default;
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    // Objects. `user_id` is handed back in results and events (nodes store their object id).
    PhysicsHandle create(ObjectKind kind, uint64_t user_id = 0);
    void free(PhysicsHandle h);
    bool is_valid(PhysicsHandle h) const;
    ObjectKind get_kind(PhysicsHandle h) const;
    uint64_t get_user_id(PhysicsHandle h) const;
    int object_count() const { return live_objects_; }

    void set_transform(PhysicsHandle h, const Transform2D& xform);
    Transform2D get_transform(PhysicsHandle h) const;
    void set_layer(PhysicsHandle h, uint32_t layer);
    uint32_t get_layer(PhysicsHandle h) const;
    void set_mask(PhysicsHandle h, uint32_t mask);
    uint32_t get_mask(PhysicsHandle h) const;

    // Shapes, by index in the order added. Changing a shape at run time is allowed; areas see
    // the change at the next step.
    int add_shape(PhysicsHandle h, const PhysicsShape& shape, const Transform2D& local = {}, bool disabled = false);
    void set_shape(PhysicsHandle h, int index, const PhysicsShape& shape);
    void set_shape_transform(PhysicsHandle h, int index, const Transform2D& local);
    void set_shape_disabled(PhysicsHandle h, int index, bool disabled);
    // A one-way shape only stops bodies coming against its local +y axis (from above, for an
    // unrotated platform), and pushes out bodies at most `margin` deep.
    void set_shape_one_way(PhysicsHandle h, int index, bool one_way, real_t margin = physics::DEFAULT_ONE_WAY_MARGIN);
    void remove_shape(PhysicsHandle h, int index);
    void clear_shapes(PhysicsHandle h);
    int get_shape_count(PhysicsHandle h) const;
    const PhysicsShape* get_shape(PhysicsHandle h, int index) const;

    // Velocity a static body reports to what touches it (a conveyor); bodies moved by
    // position report their displacement instead.
    void set_constant_velocity(PhysicsHandle h, Vector2 linear, real_t angular = 0);
    Vector2 get_linear_velocity(PhysicsHandle h) const;
    // Velocity of the object's material at a world point (rotation included).
    Vector2 get_velocity_at(PhysicsHandle h, Vector2 point) const;

    // Areas.
    void set_monitoring(PhysicsHandle area, bool on);
    bool is_monitoring(PhysicsHandle area) const;
    void set_monitorable(PhysicsHandle area, bool on);
    bool is_monitorable(PhysicsHandle area) const;
    // What the area overlapped at the end of the last step, by handle order.
    std::vector<PhysicsHandle> get_overlaps(PhysicsHandle area, bool bodies, bool areas) const;
    bool overlaps(PhysicsHandle area, PhysicsHandle other) const;

    // Ends a physics step of `delta` seconds (see the note at the top).
    void step(real_t delta);
    bool pop_event(AreaEvent& out);
    bool has_events() const { return !events_.empty(); }

    // Motion of a body from `from` by `motion`: recovery, cast, rest contact. Nothing moves.
    bool test_motion(PhysicsHandle body, const Transform2D& from, Vector2 motion, real_t margin, MotionResult& result,
                     const std::vector<PhysicsHandle>& exclude = {}) const;

    // Queries. Results are in broad-phase order (static bodies, kinematic bodies, then areas)
    // and limited to `max_results`.
    bool intersect_ray(Vector2 from, Vector2 to, RayResult& result, const QueryFilter& filter = {}) const;
    std::vector<ShapeResult> intersect_point(Vector2 point, int max_results, const QueryFilter& filter = {}) const;
    std::vector<ShapeResult> intersect_shape(const PhysicsShape& shape, const Transform2D& xform, int max_results,
                                             const QueryFilter& filter = {}, real_t margin = 0) const;
    std::vector<ShapeResult> intersect_rect(const Rect2& rect, int max_results, const QueryFilter& filter = {}) const;
    // Contact pairs (point on the query shape, point on the other) of a shape against the
    // space, at most `max_pairs` pairs.
    std::vector<Vector2> collide_shape(const PhysicsShape& shape, const Transform2D& xform, int max_pairs,
                                       const QueryFilter& filter = {}, real_t margin = 0) const;
    // The same between two shapes alone: water bodies ask where a body's shape meets theirs.
    static std::vector<Vector2> shape_contacts(const PhysicsShape& a, const Transform2D& xa, const PhysicsShape& b,
                                               const Transform2D& xb, int max_pairs, real_t margin = 0);

    const AabbTree& broadphase(ObjectKind kind) const {
        sync_trees();
        return trees_[static_cast<size_t>(kind)];
    }

private:
    struct ShapeSlot {
        PhysicsShape shape;
        Transform2D local;
        bool disabled = false;
        bool one_way = false;
        real_t one_way_margin = physics::DEFAULT_ONE_WAY_MARGIN;
        std::vector<int> proxies;
    };
    // What a move, a step and an area's update read comes first, so it shares few cache
    // lines; the constant velocities and the overlap list are for static bodies and areas.
    struct Object {
        uint32_t generation = 1;
        bool alive = false;
        bool stepped = false;  // until the first step, moving it is placing it
        bool listed = false;   // in step_list_
        bool monitoring = true;
        bool monitorable = true;
        ObjectKind kind = ObjectKind::STATIC_BODY;
        uint32_t layer = 1;
        uint32_t mask = 1;
        std::vector<ShapeSlot> shapes;
        Transform2D xform;
        Transform2D prev_xform;
        Vector2 step_motion;  // displacement over the last step (one-way allowance)
        Vector2 linear_velocity;
        real_t angular_velocity = 0;
        uint64_t user_id = 0;
        Vector2 constant_linear;
        real_t constant_angular = 0;
        std::vector<PhysicsHandle> overlaps;  // sorted
    };
    // What the broad phase and the filters read for every proxy a query meets, kept in one
    // small record (a cache line) so rejecting a neighbour touches nothing else: the layer
    // and the shape's flags are copies of the object's, refreshed when those change. The
    // piece itself, needed only once a pair gets to the narrow phase, lives in `pieces_`.
    struct Proxy {
        uint32_t object = 0;
        int shape = 0;
        int piece = 0;
        int leaf = AabbTree::NULL_NODE;
        uint32_t layer = 0;
        bool disabled = false;     // the shape's
        bool one_way = false;      // the shape's
        bool monitorable = true;   // the object's (only areas can turn it off)
        Rect2 bounds;  // of the piece, for cheap rejects before the narrow phase
    };
    struct Candidate {
        int proxy;
        bool one_way;
        Vector2 one_way_dir;
        real_t one_way_allowance;
    };
    // Tree queries by object kind: `visit(proxy)` for every proxy of the wanted kinds whose
    // tree box meets `box` in a subtree holding a layer of `mask`; static bodies first, then
    // kinematic bodies, then areas. False when a visit stopped it.
    template <typename F>
    bool query_kinds(const Rect2& box, bool bodies, bool areas, uint32_t mask, F&& visit) const {
        sync_trees();
        if (bodies) {
            if (!trees_[0].query(box, visit, mask)) return false;
            if (!trees_[1].query(box, visit, mask)) return false;
        }
        return !areas || trees_[2].query(box, visit, mask);
    }

    // The same proxies from the grids, for queries that take every answer and sort them
    // (candidates of a motion, overlaps of an area): in no set order, each once; a kind whose
    // grid cannot answer a box this big is asked of its tree.
    template <typename F>
    void gather_kinds(const Rect2& box, bool bodies, bool areas, uint32_t mask, F&& visit) const {
        auto all = [&](int pid) {
            visit(pid);
            return true;
        };
        for (size_t k = 0; k < 3; ++k) {
            if (k == static_cast<size_t>(ObjectKind::AREA) ? !areas : !bodies) continue;
            if (grids_[k].query(box, all, mask)) continue;
            sync_trees();
            trees_[k].query(box, all, mask);
        }
    }
    // Brings the trees up to date with the grids: leaves whose proxies moved out of their
    // boxes since are put back with their new boxes.
    void sync_trees() const {
        if (!tree_stale_.empty()) sync_stale_leaves();
    }
    void sync_stale_leaves() const;

    Object* get(PhysicsHandle h);
    const Object* get(PhysicsHandle h) const;
    PhysicsHandle handle_of(uint32_t index) const { return {index, objects_[index].generation}; }
    void rebuild_proxies(uint32_t index, int shape);
    // `moved`: the object's displacement since its proxies were last placed; `same_basis`:
    // only its origin changed (its pieces can then be moved rather than placed anew).
    void update_proxies(uint32_t index, Vector2 moved = {}, bool same_basis = false);
    void remove_proxies(ObjectKind kind, ShapeSlot& slot);
    // Copies the object's layer and flags and the shapes' flags into their proxies.
    void refresh_proxy_flags(Object& o);
    AabbTree& tree_of(ObjectKind kind) { return trees_[static_cast<size_t>(kind)]; }
    UniformGrid& grid_of(ObjectKind kind) { return grids_[static_cast<size_t>(kind)]; }
    real_t fat_margin(const Object& o) const;
    bool passes_filter(const Object& o, uint32_t index, const QueryFilter& f) const;
    void end_overlaps_with(uint32_t index);
    void end_overlap(PhysicsHandle area, PhysicsHandle other, bool other_is_area);
    void compute_area(uint32_t index, std::vector<PhysicsHandle>& out);
    void list_for_step(uint32_t index);
    bool one_way_accepts(const Candidate& c, const Contact& ct, real_t inflation) const;
    void gather_candidates(const Object& body, uint32_t body_index, const Rect2& box,
                           const std::vector<PhysicsHandle>& exclude) const;
    // The body proxies whose boxes may meet `box` in layers of `mask`, ordered by object,
    // shape and piece: the list kept for the object, gathered again when it does not cover
    // the box or a grid it came from has changed since.
    const std::vector<int>& nearby(uint32_t index, const Rect2& box, uint32_t mask) const;

    std::vector<Object> objects_;
    std::vector<uint32_t> free_objects_;
    int live_objects_ = 0;
    std::vector<Proxy> proxies_;
    std::vector<ConvexPiece> pieces_;  // by proxy id: the proxy's piece in world space
    std::vector<int> free_proxies_;
    // The broad phase. A proxy's box is fattened (moving ones are given room to move and
    // only leave it every few pixels) and listed in its kind's grid, which motion tests and
    // areas ask, several times a step. The trees answer the other queries (rays, points,
    // shapes, boxes too big for a grid) and hold the same boxes; a box that changed is only
    // put back in its tree when a tree is next asked, so a proxy moved many times between
    // two such queries costs one reinsertion, and none when nothing asks.
    mutable std::array<AabbTree, 3> trees_;  // by ObjectKind
    std::array<UniformGrid, 3> grids_;       // by ObjectKind
    std::vector<Rect2> fat_boxes_;           // by proxy id
    mutable std::vector<int> tree_stale_;    // proxies whose tree leaf has an old box
    mutable std::vector<char> stale_;        // by proxy id: listed in tree_stale_
    std::deque<AreaEvent> events_;
    std::vector<uint32_t> area_indices_;  // live areas, in handle order
    std::vector<uint32_t> step_list_;     // objects the next step must update
    std::vector<uint32_t> stepping_;      // the list being worked through
    std::vector<PhysicsHandle> overlaps_now_;

    // What a motion test found around a body (see `nearby`), by object index.
    struct Nearby {
        uint32_t generation = 0;  // the object's when gathered; 0: nothing kept
        uint32_t mask = 0;
        Rect2 box;
        std::array<uint64_t, 2> versions{};  // of the static and kinematic grids
        std::vector<int> proxies;
    };
    mutable std::vector<Nearby> nearby_;

    // Scratch buffers for motion tests, kept to avoid allocating on every call.
    struct BodyPiece {
        ConvexPiece piece;
        Rect2 bounds;  // without the margin
        int shape;
    };
    mutable std::vector<BodyPiece> body_pieces_;
    mutable std::vector<Candidate> candidates_;
    mutable std::vector<Contact> contacts_;
    // One per body piece and candidate, filled the first time the pair is tested. A body's
    // next test against the same candidates keeps them (the solids' side stays right) as
    // long as no other object's pieces changed in between: `pieces_version_` counts those
    // changes, `pairs_body_` ignores its own.
    enum PairState : char { PAIR_EMPTY, PAIR_READY, PAIR_OLD_A };
    mutable std::vector<PiecePair> pairs_;
    mutable std::vector<char> pair_state_;
    mutable std::vector<int> pairs_candidates_;  // the proxies the pairs were built against
    mutable PhysicsHandle pairs_body_;
    mutable size_t pairs_pieces_ = 0;  // body pieces of those pairs
    mutable uint64_t pairs_version_ = 0;
    uint64_t pieces_version_ = 1;
};

}  // namespace pello

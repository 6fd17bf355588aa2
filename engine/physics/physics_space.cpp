/*
 * Keeps the collision objects of a world and answers motion tests, area overlaps and queries about
 * them. Shapes are split into convex pieces, and each piece has a proxy in the tree and the grid
 * of its object's kind. Callers place objects, then call step(), which measures velocities and
 * queues enter and exit events for pop_event(). test_motion() moves nothing; it reports how far a
 * body may go. The const motion tests write shared scratch buffers and caches, so they must not
 * run at the same time on one space.
 */
#include "engine/physics/physics_space.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/physics_log.h"

namespace pello {

namespace {

// nearby() relies on this order too: it reads only grids 0 and 1, the solid kinds, which is why a
// motion test never meets an area.
static_assert(static_cast<int>(ObjectKind::STATIC_BODY) == 0 && static_cast<int>(ObjectKind::KINEMATIC_BODY) == 1 &&
                  static_cast<int>(ObjectKind::AREA) == 2,
              "query_kinds walks the trees by these indices");

// Box tests before the narrow phase are padded by this much, so rounding in the bounds can
// never reject a pair the separating-axis test would still see touching.
constexpr real_t REJECT_SLACK = 1e-9;

bool boxes_apart(const Rect2& a, const Rect2& b) { return !a.grow(REJECT_SLACK).intersects(b, true); }

bool excluded(const std::vector<PhysicsHandle>& list, PhysicsHandle h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}

}  // namespace

// ---- objects ---------------------------------------------------------------------------

PhysicsSpace::Object* PhysicsSpace::get(PhysicsHandle h) {
    // A handle fits only while its slot is alive and of the same generation. Once index 5 has been
    // freed and used again, an old handle (5, 1) meets generation 2 in the slot and gives null.
    if (h.index >= objects_.size()) return nullptr;
    Object& o = objects_[h.index];
    return o.alive && o.generation == h.generation ? &o : nullptr;
}

const PhysicsSpace::Object* PhysicsSpace::get(PhysicsHandle h) const {
    return const_cast<PhysicsSpace*>(this)->get(h);
}

PhysicsHandle PhysicsSpace::create(ObjectKind kind, uint64_t user_id) {
    uint32_t index;
    if (!free_objects_.empty()) {
        index = free_objects_.back();
        free_objects_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    Object& o = objects_[index];
    // The reset wipes what a former object left in the slot. Only the generation must carry on, or
    // old handles to this index would fit again.
    uint32_t generation = o.generation;
    o = Object{};
    o.generation = generation;
    o.alive = true;
    o.kind = kind;
    o.user_id = user_id;
    ++live_objects_;
    list_for_step(index);
    // Kept sorted, so step() visits the areas and queues their events in index order, and free()
    // can find the entry by binary search.
    if (kind == ObjectKind::AREA) area_indices_.insert(std::lower_bound(area_indices_.begin(), area_indices_.end(), index), index);
    return {index, generation};
}

void PhysicsSpace::free(PhysicsHandle h) {
    Object* o = get(h);
    if (!o) {
        PhysicsLog::error("PhysicsSpace::free", "invalid handle");
        return;
    }
    // Overlaps end while the object still has its old generation. The areas' lists hold full
    // handles, so after the bump below none of them would match any more.
    end_overlaps_with(h.index);
    if (o->kind == ObjectKind::AREA) {
        for (PhysicsHandle other : std::vector<PhysicsHandle>(o->overlaps)) {
            const Object* oo = get(other);
            end_overlap(h, other, oo && oo->kind == ObjectKind::AREA);
        }
        o->overlaps.clear();
    }
    for (ShapeSlot& s : o->shapes) remove_proxies(o->kind, s);
    o->shapes.clear();
    if (o->kind == ObjectKind::AREA)
        area_indices_.erase(std::lower_bound(area_indices_.begin(), area_indices_.end(), h.index));
    o->alive = false;
    // Puts all handles to this object out of date. On wrap-around zero is skipped, because
    // nearby() uses generation 0 to mark a list that must not be reused.
    o->generation = o->generation + 1 == 0 ? 1 : o->generation + 1;
    free_objects_.push_back(h.index);
    --live_objects_;
}

bool PhysicsSpace::is_valid(PhysicsHandle h) const { return get(h) != nullptr; }

ObjectKind PhysicsSpace::get_kind(PhysicsHandle h) const {
    const Object* o = get(h);
    return o ? o->kind : ObjectKind::STATIC_BODY;
}

uint64_t PhysicsSpace::get_user_id(PhysicsHandle h) const {
    const Object* o = get(h);
    return o ? o->user_id : 0;
}

void PhysicsSpace::set_transform(PhysicsHandle h, const Transform2D& xform) {
    Object* o = get(h);
    if (!o) {
        PhysicsLog::error("PhysicsSpace::set_transform", "invalid handle");
        return;
    }
    Vector2 moved = xform.origin - o->xform.origin;
    const bool same_basis = xform.x == o->xform.x && xform.y == o->xform.y;
    o->xform = xform;
    // Until its first step() a placement does not count as movement. Without this, an object
    // created at the origin and put at (500, 0) would seem to have moved 500 pixels in one step.
    if (!o->stepped) o->prev_xform = xform;
    list_for_step(h.index);
    update_proxies(h.index, moved, same_basis);
}

Transform2D PhysicsSpace::get_transform(PhysicsHandle h) const {
    const Object* o = get(h);
    return o ? o->xform : Transform2D{};
}

void PhysicsSpace::set_layer(PhysicsHandle h, uint32_t layer) {
    Object* o = get(h);
    if (!o) return;
    o->layer = layer;
    for (const ShapeSlot& slot : o->shapes)
        for (int pid : slot.proxies) {
            // The tags only narrow a walk over tree or grid. Whoever reads the hits tests the
            // exact layer again, on the proxy or the object.
            tree_of(o->kind).add_tags(proxies_[pid].leaf, layer);
            grid_of(o->kind).set_tags(pid, fat_boxes_[pid], layer);
        }
    refresh_proxy_flags(*o);
}
uint32_t PhysicsSpace::get_layer(PhysicsHandle h) const {
    const Object* o = get(h);
    return o ? o->layer : 0;
}
void PhysicsSpace::set_mask(PhysicsHandle h, uint32_t mask) {
    if (Object* o = get(h)) o->mask = mask;
}
uint32_t PhysicsSpace::get_mask(PhysicsHandle h) const {
    const Object* o = get(h);
    return o ? o->mask : 0;
}

// ---- shapes and proxies ------------------------------------------------------------------

real_t PhysicsSpace::fat_margin(const Object& o) const {
    // Static bodies get boxes without slack, so even a small move of one takes its proxies out of
    // the grid and back in.
    return o.kind == ObjectKind::STATIC_BODY ? 0.0 : physics::BROADPHASE_FAT_MARGIN;
}

void PhysicsSpace::remove_proxies(ObjectKind kind, ShapeSlot& slot) {
    // Pairs built from these pieces are void from here on; test_motion() compares this number
    // before it reuses any.
    ++pieces_version_;
    for (int pid : slot.proxies) {
        grid_of(kind).remove(pid, fat_boxes_[pid]);
        tree_of(kind).remove(proxies_[pid].leaf);
        // The number may still wait in tree_stale_. Clearing the mark makes sync_stale_leaves()
        // pass over it instead of writing to a leaf that is gone.
        stale_[pid] = 0;
        proxies_[pid].leaf = AabbTree::NULL_NODE;
        free_proxies_.push_back(pid);
    }
    slot.proxies.clear();
}

// Copies what the inner loops filter on from object and slot into the proxies. It has to run
// whenever layer, disabled, one_way or monitorable changes, or tests go on with the old value.
// Bodies always count as monitorable; the flag matters for areas only.
void PhysicsSpace::refresh_proxy_flags(Object& o) {
    for (const ShapeSlot& slot : o.shapes) {
        for (int pid : slot.proxies) {
            Proxy& p = proxies_[pid];
            p.layer = o.layer;
            p.disabled = slot.disabled;
            p.one_way = slot.one_way;
            p.monitorable = o.kind != ObjectKind::AREA || o.monitorable;
        }
    }
}

// Replaces the slot's proxies with one per piece, in piece order. That order is a rule:
// test_motion() takes slot.proxies[i] to be piece i.
void PhysicsSpace::rebuild_proxies(uint32_t index, int shape) {
    Object& o = objects_[index];
    ShapeSlot& slot = o.shapes[shape];
    remove_proxies(o.kind, slot);
    ++pieces_version_;
    Transform2D xf = o.xform * slot.local;
    for (int i = 0, n = slot.shape.piece_count(); i < n; ++i) {
        int pid;
        // Freed numbers are used first. proxies_, pieces_, fat_boxes_ and stale_ share one index,
        // so they must grow together.
        if (!free_proxies_.empty()) {
            pid = free_proxies_.back();
            free_proxies_.pop_back();
        } else {
            pid = static_cast<int>(proxies_.size());
            proxies_.emplace_back();
            pieces_.emplace_back();
            fat_boxes_.emplace_back();
            stale_.push_back(0);
        }
        Proxy& p = proxies_[pid];
        ConvexPiece& world = pieces_[pid];
        p.object = index;
        p.shape = shape;
        p.piece = i;
        world.set(slot.shape.piece(i), xf);
        p.bounds = world.bounds();
        p.leaf = tree_of(o.kind).insert(p.bounds, pid, fat_margin(o), o.layer);
        // The tree works out the fat box and the grid gets a copy, so both start with the same
        // one.
        fat_boxes_[pid] = tree_of(o.kind).fat_box(p.leaf);
        grid_of(o.kind).insert(pid, fat_boxes_[pid], o.layer);
        slot.proxies.push_back(pid);
    }
    refresh_proxy_flags(o);
}

// Brings pieces and exact bounds up to the object's transform. The grid changes only when a piece
// leaves its fat box, and the tree's share of that work is put off until sync_stale_leaves(). The
// set of pieces must be unchanged; otherwise rebuild_proxies() is needed.
void PhysicsSpace::update_proxies(uint32_t index, Vector2 moved, bool same_basis) {
    Object& o = objects_[index];
    real_t fat = fat_margin(o);
    // A step of 3 pixels to the right looks 12 ahead. With the margin of 4 the new box reaches 16
    // beyond the piece, so five more such steps stay inside and the sixth reinserts it. A step of
    // 10 would look 40 ahead and is held to 32.
    Vector2 lookahead = o.kind == ObjectKind::STATIC_BODY
                            ? Vector2{}
                            : (moved * physics::BROADPHASE_LOOKAHEAD).clamped(physics::BROADPHASE_LOOKAHEAD_MAX);
    UniformGrid& grid = grid_of(o.kind);
    // The body whose pairs are cached may move without voiding them, because test_motion() renews
    // its side of each pair. A move of any other object voids them all.
    if (index != pairs_body_.index) ++pieces_version_;
    for (ShapeSlot& slot : o.shapes) {
        Transform2D xf = o.xform * slot.local;
        for (int pid : slot.proxies) {
            Proxy& p = proxies_[pid];
            ConvexPiece& world = pieces_[pid];
            if (same_basis) {
                world.move(slot.shape.piece(p.piece), xf);
            } else {
                world.set(slot.shape.piece(p.piece), xf);
            }
            p.bounds = world.bounds();
            Rect2& box = fat_boxes_[pid];
            // The grid entry still covers the piece. The exact bounds were renewed before this
            // exit because the box tests ahead of the narrow phase read them.
            if (box.encloses(p.bounds)) continue;
            // `box` refers to the stored box, so the proxy has to leave the grid before the box is
            // overwritten; the grid is told the box it was inserted with.
            grid.remove(pid, box);
            const Rect2 grown = p.bounds.grow(fat);
            box = grown.merge(Rect2{grown.position + lookahead, grown.size});
            grid.insert(pid, box, o.layer);
            // The mark keeps a proxy from being queued twice. However often it is reinserted, the
            // tree is written once, with the latest box.
            if (!stale_[pid]) {
                stale_[pid] = 1;
                tree_stale_.push_back(pid);
            }
        }
    }
}

// Writes the postponed fat boxes into the trees. It must run before a tree is queried, or the walk
// would use boxes that moving proxies have already left.
void PhysicsSpace::sync_stale_leaves() const {
    for (int pid : tree_stale_) {
        if (!stale_[pid]) continue;  // removed since
        stale_[pid] = 0;
        trees_[static_cast<size_t>(objects_[proxies_[pid].object].kind)].set_fat_box(proxies_[pid].leaf, fat_boxes_[pid]);
    }
    tree_stale_.clear();
}

int PhysicsSpace::add_shape(PhysicsHandle h, const PhysicsShape& shape, const Transform2D& local, bool disabled) {
    Object* o = get(h);
    if (!o) {
        PhysicsLog::error("PhysicsSpace::add_shape", "invalid handle");
        return -1;
    }
    ShapeSlot slot;
    slot.shape = shape;
    slot.local = local;
    slot.disabled = disabled;
    o->shapes.push_back(std::move(slot));
    int idx = static_cast<int>(o->shapes.size()) - 1;
    rebuild_proxies(h.index, idx);
    return idx;
}

// Declares `o` and `slot` in the calling method and returns from it on bad input. It therefore
// fits only void methods whose parameters are named `h` and `index`.
#define PELLO_SHAPE_SLOT(where)                                                          \
    Object* o = get(h);                                                                  \
    if (!o || index < 0 || index >= static_cast<int>(o->shapes.size())) {                \
        PhysicsLog::error(where, "invalid handle or shape index " + std::to_string(index)); \
        return;                                                                          \
    }                                                                                    \
    ShapeSlot& slot = o->shapes[index];

void PhysicsSpace::set_shape(PhysicsHandle h, int index, const PhysicsShape& shape) {
    PELLO_SHAPE_SLOT("PhysicsSpace::set_shape");
    slot.shape = shape;
    rebuild_proxies(h.index, index);
}

void PhysicsSpace::set_shape_transform(PhysicsHandle h, int index, const Transform2D& local) {
    PELLO_SHAPE_SLOT("PhysicsSpace::set_shape_transform");
    slot.local = local;
    // The piece count is the same, so the proxies stay and only their placement is renewed, unlike
    // in set_shape().
    update_proxies(h.index);
}

void PhysicsSpace::set_shape_disabled(PhysicsHandle h, int index, bool disabled) {
    PELLO_SHAPE_SLOT("PhysicsSpace::set_shape_disabled");
    slot.disabled = disabled;
    refresh_proxy_flags(*o);
}

void PhysicsSpace::set_shape_one_way(PhysicsHandle h, int index, bool one_way, real_t margin) {
    PELLO_SHAPE_SLOT("PhysicsSpace::set_shape_one_way");
    slot.one_way = one_way;
    // A negative margin would make one_way_accepts() refuse shallow contacts that it should hold,
    // so it is raised to zero.
    slot.one_way_margin = std::max(margin, 0.0);
    refresh_proxy_flags(*o);
}

void PhysicsSpace::remove_shape(PhysicsHandle h, int index) {
    PELLO_SHAPE_SLOT("PhysicsSpace::remove_shape");
    remove_proxies(o->kind, slot);
    o->shapes.erase(o->shapes.begin() + index);
    // Later shapes move down a place and their proxies must name the new index: with shape 1 of
    // four removed, the old 2 and 3 become 1 and 2. Indices held by callers shift in the same way.
    for (size_t s = static_cast<size_t>(index); s < o->shapes.size(); ++s)
        for (int pid : o->shapes[s].proxies) proxies_[pid].shape = static_cast<int>(s);
}

#undef PELLO_SHAPE_SLOT

void PhysicsSpace::clear_shapes(PhysicsHandle h) {
    Object* o = get(h);
    if (!o) return;
    for (ShapeSlot& s : o->shapes) remove_proxies(o->kind, s);
    o->shapes.clear();
}

int PhysicsSpace::get_shape_count(PhysicsHandle h) const {
    const Object* o = get(h);
    return o ? static_cast<int>(o->shapes.size()) : 0;
}

const PhysicsShape* PhysicsSpace::get_shape(PhysicsHandle h, int index) const {
    const Object* o = get(h);
    if (!o || index < 0 || index >= static_cast<int>(o->shapes.size())) return nullptr;
    return &o->shapes[index].shape;
}

void PhysicsSpace::set_constant_velocity(PhysicsHandle h, Vector2 linear, real_t angular) {
    Object* o = get(h);
    if (!o) return;
    o->constant_linear = linear;
    o->constant_angular = angular;
    // A static body takes the velocity at once, without waiting for step(), which visits only
    // listed objects. A kinematic body's velocity is measured from its movement there, so the
    // constants do not reach it.
    if (o->kind == ObjectKind::STATIC_BODY) {
        o->linear_velocity = linear;
        o->angular_velocity = angular;
    }
}

Vector2 PhysicsSpace::get_linear_velocity(PhysicsHandle h) const {
    const Object* o = get(h);
    return o ? o->linear_velocity : Vector2{};
}

Vector2 PhysicsSpace::get_velocity_at(PhysicsHandle h, Vector2 point) const {
    const Object* o = get(h);
    if (!o) return {};
    // The turning part is the lever arm rotated a quarter turn, times the angular velocity: 3
    // pixels to the right of the origin at 2 radians per second adds (0, 6).
    Vector2 r = point - o->xform.origin;
    return o->linear_velocity + Vector2{-r.y, r.x} * o->angular_velocity;
}

// ---- areas and the step ------------------------------------------------------------------

void PhysicsSpace::end_overlap(PhysicsHandle area, PhysicsHandle other, bool other_is_area) {
    // An enter nobody has seen yet is withdrawn instead of being answered by an exit.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        // The search runs from the newest event back, and the latest one for this pair decides. If
        // that is an exit, or there is none, a new exit is queued.
        if (it->area == area && it->other == other) {
            if (it->entered) {
                // A reverse iterator's base() lies one element further on, so next(it).base() is
                // the forward iterator to the event just found.
                events_.erase(std::next(it).base());
                return;
            }
            break;
        }
    }
    const Object* a = get(area);
    const Object* b = get(other);
    // The user ids are copied into the event, so it still names an object that is freed before the
    // event is popped.
    AreaEvent e;
    e.area = area;
    e.area_id = a ? a->user_id : objects_[area.index].user_id;
    e.other = other;
    e.other_id = b ? b->user_id : objects_[other.index].user_id;
    e.other_is_area = other_is_area;
    e.entered = false;
    events_.push_back(e);
}

// Takes the object out of the other areas' overlap lists and reports the exits. The object's own
// list, if it is an area, is left to free().
void PhysicsSpace::end_overlaps_with(uint32_t index) {
    PhysicsHandle h = handle_of(index);
    bool is_area = objects_[index].kind == ObjectKind::AREA;
    for (uint32_t i = 0; i < objects_.size(); ++i) {
        Object& a = objects_[i];
        if (!a.alive || a.kind != ObjectKind::AREA || i == index) continue;
        auto it = std::lower_bound(a.overlaps.begin(), a.overlaps.end(), h);
        if (it == a.overlaps.end() || *it != h) continue;
        a.overlaps.erase(it);
        end_overlap(handle_of(i), h, is_area);
    }
}

void PhysicsSpace::set_monitoring(PhysicsHandle h, bool on) {
    Object* o = get(h);
    if (!o || o->kind != ObjectKind::AREA) {
        PhysicsLog::error("PhysicsSpace::set_monitoring", "not an area");
        return;
    }
    // Setting the same state again must not end the current overlaps. Switching on reports nothing
    // here; the next step() finds what is inside and queues the enters.
    if (o->monitoring == on) return;
    o->monitoring = on;
    if (!on) {
        std::vector<PhysicsHandle> old;
        // The list is emptied before the exits are queued, so the next step() does not report the
        // same ones again.
        old.swap(o->overlaps);
        for (PhysicsHandle other : old) {
            const Object* b = get(other);
            end_overlap(h, other, b && b->kind == ObjectKind::AREA);
        }
    }
}

bool PhysicsSpace::is_monitoring(PhysicsHandle h) const {
    const Object* o = get(h);
    return o && o->monitoring;
}

void PhysicsSpace::set_monitorable(PhysicsHandle h, bool on) {
    if (Object* o = get(h)) {
        o->monitorable = on;
        refresh_proxy_flags(*o);
    }
}

bool PhysicsSpace::is_monitorable(PhysicsHandle h) const {
    const Object* o = get(h);
    return o && o->monitorable;
}

std::vector<PhysicsHandle> PhysicsSpace::get_overlaps(PhysicsHandle area, bool bodies, bool areas) const {
    std::vector<PhysicsHandle> out;
    const Object* o = get(area);
    if (!o) return out;
    for (PhysicsHandle h : o->overlaps) {
        const Object* b = get(h);
        // An entry whose handle has gone out of date is left out.
        if (!b) continue;
        bool is_area = b->kind == ObjectKind::AREA;
        if ((is_area && areas) || (!is_area && bodies)) out.push_back(h);
    }
    return out;
}

bool PhysicsSpace::overlaps(PhysicsHandle area, PhysicsHandle other) const {
    const Object* o = get(area);
    // Binary search is allowed because compute_area() leaves the list sorted. The answer is that
    // of the last step(), not of the current positions.
    return o && std::binary_search(o->overlaps.begin(), o->overlaps.end(), other);
}

// Collects what one area touches now, sorted and without duplicates. An area that does not monitor
// gets an empty list, so step() sees no enters for it.
void PhysicsSpace::compute_area(uint32_t index, std::vector<PhysicsHandle>& out) {
    out.clear();
    const Object& a = objects_[index];
    if (!a.monitoring) return;
    for (const ShapeSlot& slot : a.shapes) {
        if (slot.disabled) continue;
        for (int apid : slot.proxies) {
            const Proxy& area_piece = proxies_[apid];
            gather_kinds(area_piece.bounds, true, true, a.mask, [&](int pid) {
                const Proxy& p = proxies_[pid];
                // An area's own pieces lie in the trees as well and must not count as overlaps.
                if (p.object == index) return;
                if (!(a.mask & p.layer) || p.disabled || !p.monitorable) return;
                if (boxes_apart(area_piece.bounds, p.bounds)) return;
                if (CollisionSolver::overlap(pieces_[apid], {}, pieces_[pid])) out.push_back(handle_of(p.object));
            });
        }
    }
    // Several pieces of one object can each add its handle. step() and overlaps() search the list
    // by bisection and expect each object once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsSpace::list_for_step(uint32_t index) {
    Object& o = objects_[index];
    // However often an object moves between two steps, it is listed once.
    if (o.listed) return;
    o.listed = true;
    step_list_.push_back(index);
}

// Call it once per time step, after the objects have been placed. Velocities are measured from the
// distance since the previous step, so they come first; the areas are then compared at the final
// positions, each against its list from the last step.
void PhysicsSpace::step(real_t delta) {
    // Only objects placed, moved or created since the last step, or that moved in it (their
    // velocity drops back to rest now), can have anything to update: the rest already hold
    // what this loop would give them.
    stepping_.swap(step_list_);
    step_list_.clear();
    for (uint32_t index : stepping_) {
        Object& o = objects_[index];
        if (!o.listed) continue;  // listed twice (freed and created again)
        o.listed = false;
        if (!o.alive) continue;
        Vector2 d = o.xform.origin - o.prev_xform.origin;
        bool turned = o.xform.x != o.prev_xform.x || o.xform.y != o.prev_xform.y;
        // Wrapping takes the short way round: from 3.1 to -3.1 radians is a turn of about 0.083,
        // not of -6.2.
        real_t turn = turned ? wrap_angle(o.xform.get_rotation() - o.prev_xform.get_rotation()) : 0.0;
        if (o.kind == ObjectKind::KINEMATIC_BODY) {
            // Moving 2 pixels in a step of 1/60 second gives 120 pixels per second. A delta of
            // zero gives no velocity instead of a division by zero.
            o.linear_velocity = delta > 0 ? d / delta : Vector2{};
            o.angular_velocity = delta > 0 ? turn / delta : 0;
        } else {
            // Moving a static body or an area by set_transform() gives it no velocity; it carries
            // the constant one it was given.
            o.linear_velocity = o.constant_linear;
            o.angular_velocity = o.constant_angular;
        }
        // Recorded for static bodies as well, because gather_candidates() widens the one-way
        // allowance by it.
        o.step_motion = d;
        o.prev_xform = o.xform;
        o.stepped = true;
        // Listed again so that the next step() finds no movement and sets the measured velocity
        // back to zero.
        if (d != Vector2{} || turned) list_for_step(index);
    }
    std::vector<PhysicsHandle>& now = overlaps_now_;
    for (uint32_t i : area_indices_) {
        compute_area(i, now);
        Object& a = objects_[i];
        PhysicsHandle ah = handle_of(i);
        auto make = [&](PhysicsHandle other, bool entered) {
            AreaEvent e;
            e.area = ah;
            e.area_id = a.user_id;
            e.other = other;
            e.other_id = objects_[other.index].user_id;
            e.other_is_area = objects_[other.index].kind == ObjectKind::AREA;
            e.entered = entered;
            events_.push_back(e);
        };
        // Exits first, so an object that left and another that came are seen in that order.
        for (PhysicsHandle h : a.overlaps)
            if (!std::binary_search(now.begin(), now.end(), h)) make(h, false);
        for (PhysicsHandle h : now)
            if (!std::binary_search(a.overlaps.begin(), a.overlaps.end(), h)) make(h, true);
        // The new list becomes the area's own, and the old one's storage serves the next area.
        a.overlaps.swap(now);
    }
}

bool PhysicsSpace::pop_event(AreaEvent& out) {
    if (events_.empty()) return false;
    out = events_.front();
    events_.pop_front();
    return true;
}

// ---- motion ------------------------------------------------------------------------------

bool PhysicsSpace::one_way_accepts(const Candidate& c, const Contact& ct, real_t inflation) const {
    // The normal must point against the shape's blocking direction, and the body may be only so
    // deep. With a margin of 1 and a platform that moved 3 pixels in the last step, depths up to 4
    // pass, or 4.08 when the body is inflated by 0.08.
    return ct.normal.dot(c.one_way_dir) < 0 && ct.depth <= c.one_way_allowance + inflation;
}

// Returns the solid proxies around `box`, from a list kept per body. The list is built for a
// larger box and can hold proxies that miss `box`, so the caller has to filter. The reference
// lasts until the next call.
const std::vector<int>& PhysicsSpace::nearby(uint32_t index, const Rect2& box, uint32_t mask) const {
    if (nearby_.size() <= index) nearby_.resize(objects_.size());
    Nearby& n = nearby_[index];
    const uint32_t generation = objects_[index].generation;
    auto unchanged = [&](size_t k) { return grids_[k].holds_none_of(mask) || grids_[k].version() == n.versions[k]; };
    // The list serves again only for the same object, the same mask and a box within the one it
    // was built for, and only if neither grid has changed in a way that matters to this mask.
    if (n.generation == generation && n.mask == mask && n.box.encloses(box) && unchanged(0) && unchanged(1))
        return n.proxies;
    n.generation = generation;
    n.mask = mask;
    n.box = box.grow(physics::NEARBY_REACH);
    n.proxies.clear();
    auto keep = [&](int pid) {
        n.proxies.push_back(pid);
        return true;
    };
    for (size_t k = 0; k < 2; ++k) {
        n.versions[k] = grids_[k].version();
        if (grids_[k].query(n.box, keep, mask)) continue;
        // Too big for the grid: the tree answers, and the list is not kept.
        sync_trees();
        trees_[k].query(n.box, keep, mask);
        // Generation 0 belongs to no live object, so the next call builds the list afresh.
        n.generation = 0;
    }
    // Recovery adds contacts up in order: take them in the objects' order, not the broad
    // phase's, so a motion never depends on how the grids happen to be filled.
    std::sort(n.proxies.begin(), n.proxies.end(), [&](int a, int b) {
        const Proxy& pa = proxies_[a];
        const Proxy& pb = proxies_[b];
        if (pa.object != pb.object) return pa.object < pb.object;
        return pa.shape != pb.shape ? pa.shape < pb.shape : pa.piece < pb.piece;
    });
    return n.proxies;
}

void PhysicsSpace::gather_candidates(const Object& body, uint32_t body_index, const Rect2& box,
                                     const std::vector<PhysicsHandle>& exclude) const {
    candidates_.clear();
    for (int pid : nearby(body_index, box, body.mask)) {
        if (!fat_boxes_[pid].intersects(box, true)) continue;  // what the grid would not give for `box`
        const Proxy& p = proxies_[pid];
        // The kept list can include the body's own pieces, and layers or disabled flags may have
        // changed since it was built, so they are tested here each time.
        if (p.object == body_index || !(body.mask & p.layer) || p.disabled) continue;
        if (!exclude.empty() && excluded(exclude, handle_of(p.object))) continue;
        Candidate c{pid, p.one_way, {}, 0};
        if (p.one_way) {
            const Object& o = objects_[p.object];
            const ShapeSlot& s = o.shapes[p.shape];
            // The blocking direction is the shape's own y axis in world space, so a platform that
            // is turned turns its solid face with it.
            c.one_way_dir = (o.xform * s.local).y.normalized();
            // A platform moving towards a body can enter it by as much as it moved in the step.
            // Adding that distance keeps the body from dropping through.
            c.one_way_allowance = s.one_way_margin + o.step_motion.length();
        }
        candidates_.push_back(c);
    }
}

// Works in three stages on the candidates around the body: push it out of overlaps, cast it along
// the motion, then look for the contact it comes to rest against. Nothing moves; the caller
// applies r.travel. Each stage starts from the recovered position, so their order is fixed.
bool PhysicsSpace::test_motion(PhysicsHandle body, const Transform2D& from, Vector2 motion, real_t margin,
                               MotionResult& r, const std::vector<PhysicsHandle>& exclude) const {
    r = MotionResult{};
    const Object* o = get(body);
    if (!o) {
        PhysicsLog::error("PhysicsSpace::test_motion", "invalid body handle");
        // With no body, or none with an enabled shape, nothing can be hit, so the whole motion is
        // granted.
        r.travel = motion;
        return false;
    }
    // The scratch pieces stay allocated between tests (constructing one zeroes it); only the
    // first `nb` are this test's.
    size_t nb = 0;
    auto next_body_piece = [&]() -> BodyPiece& {
        if (body_pieces_.size() == nb) body_pieces_.emplace_back();
        return body_pieces_[nb++];
    };
    Rect2 box;
    // Moving from where the body is (the usual case), its pieces are already placed.
    const bool at_rest_transform = from == o->xform;
    for (size_t si = 0; si < o->shapes.size(); ++si) {
        const ShapeSlot& slot = o->shapes[si];
        if (slot.disabled) continue;
        Transform2D xf = from * slot.local;
        for (int i = 0, n = slot.shape.piece_count(); i < n; ++i) {
            // Here the proxies' number i stands for piece i, as rebuild_proxies() lays them down.
            // Any other start needs its pieces placed afresh.
            if (at_rest_transform) {
                int pid = slot.proxies[static_cast<size_t>(i)];
                BodyPiece& bp = next_body_piece();
                bp.piece = pieces_[pid];
                bp.bounds = proxies_[pid].bounds;
                bp.shape = static_cast<int>(si);
            } else {
                BodyPiece& bp = next_body_piece();
                bp.piece.set(slot.shape.piece(i), xf);
                bp.bounds = bp.piece.bounds();
                bp.shape = static_cast<int>(si);
            }
            const Rect2& b = body_pieces_[nb - 1].bounds;
            box = nb == 1 ? b : box.merge(b);
        }
    }
    if (nb == 0) {
        r.travel = motion;
        return false;
    }
    box = box.grow(margin);
    // The box spans start and end of the motion with the margin, so one gathering serves all three
    // stages.
    box = box.merge(Rect2{box.position + motion, box.size});
    gather_candidates(*o, body.index, box, exclude);

    const size_t n_candidates = candidates_.size();
    // Pairs are big and rebuilt on first use anyway: grow the pool, never shrink it, so a
    // test does not construct and destroy them.
    const size_t n_pairs = nb * n_candidates;
    // Pairs are found by position (body piece times candidate count, plus candidate), so they can
    // be reused only if the body, the piece count and the candidates in their order are the same,
    // and no other object's pieces have changed.
    bool same_pairs = pairs_body_ == body && pairs_version_ == pieces_version_ && pairs_pieces_ == nb &&
                      pairs_candidates_.size() == n_candidates;
    for (size_t ci = 0; ci < n_candidates && same_pairs; ++ci) same_pairs = pairs_candidates_[ci] == candidates_[ci].proxy;
    if (same_pairs) {
        // The candidate's side of a ready pair still holds, but the body may have moved. pair_of()
        // renews that side when the pair is first needed.
        for (char& state : pair_state_)
            if (state == PAIR_READY) state = PAIR_OLD_A;
    } else {
        if (pairs_.size() < n_pairs) pairs_.resize(n_pairs);
        pair_state_.assign(n_pairs, PAIR_EMPTY);
        pairs_candidates_.resize(n_candidates);
        for (size_t ci = 0; ci < n_candidates; ++ci) pairs_candidates_[ci] = candidates_[ci].proxy;
        pairs_body_ = body;
        pairs_pieces_ = nb;
        pairs_version_ = pieces_version_;
    }
    auto pair_of = [&](size_t bi, size_t ci) -> const PiecePair& {
        size_t k = bi * n_candidates + ci;
        PiecePair& pair = pairs_[k];
        // If the body's side cannot simply be replaced, the call returns false and the next branch
        // builds the whole pair anew.
        if (pair_state_[k] == PAIR_OLD_A && pair.replace_a(body_pieces_[bi].piece)) {
            pair_state_[k] = PAIR_READY;
        } else if (pair_state_[k] != PAIR_READY) {
            pair.set(body_pieces_[bi].piece, pieces_[candidates_[ci].proxy]);
            pair_state_[k] = PAIR_READY;
        }
        return pair;
    };
    // Whether a body piece displaced by `off` and grown by `by` certainly misses a candidate:
    // most candidates of a motion box are neighbours that never get near the body.
    auto misses = [&](const BodyPiece& bp, Vector2 off, real_t by, const Candidate& c) {
        return boxes_apart(Rect2{bp.bounds.position + off, bp.bounds.size}.grow(by), proxies_[c.proxy].bounds);
    };
    auto inflate = [&](real_t by) {
        // Only the body's pieces grow, never the candidates, so the margin counts once per pair.
        // Each call needs its opposite afterwards.
        for (size_t bi = 0; bi < nb; ++bi) body_pieces_[bi].piece.set_radius(body_pieces_[bi].piece.radius() + by);
    };

    // 1. Recovery: push out of what the margin-inflated shapes overlap.
    Vector2 recover;
    inflate(margin);
    for (int pass = 0; pass < physics::RECOVERY_PASSES; ++pass) {
        contacts_.clear();
        for (size_t bi = 0; bi < nb; ++bi) {
            for (size_t ci = 0; ci < n_candidates; ++ci) {
                const Candidate& c = candidates_[ci];
                if (misses(body_pieces_[bi], recover, margin, c)) continue;
                const PiecePair& pair = pair_of(bi, ci);
                if (pair.apart(recover)) continue;
                // Written in place: a copy would read back as whole vectors what the narrow
                // phase has just stored as single numbers, and wait for the stores.
                Contact& ct = contacts_.emplace_back();
                if (!CollisionSolver::contact(pair, recover, ct) || (c.one_way && !one_way_accepts(c, ct, margin)))
                    contacts_.pop_back();
            }
        }
        if (contacts_.empty()) break;
        Vector2 correction;
        for (const Contact& ct : contacts_) {
            // What earlier contacts have already corrected along this normal is taken off first.
            // Two contacts with the same normal and depth 1 add 0.4 and then 0.4 of the remaining
            // 0.6, together 0.64 rather than 0.8.
            real_t depth = ct.depth - ct.normal.dot(correction);
            if (depth > 0) correction += ct.normal * (depth * physics::RECOVERY_SHARE);
        }
        // Contacts without any depth left give no push, and further passes would find the same.
        if (correction == Vector2{}) break;
        recover += correction;
    }
    // The cast runs with the true shapes. With the margin left on, a body resting one skin away
    // would count as overlapping at once.
    inflate(-margin);

    // 2. Cast: the largest fraction of the motion that stays free, by bisection.
    real_t safe = 1, unsafe = 1;
    bool stuck = false;
    for (size_t bi = 0; bi < nb && !stuck; ++bi) {
        const BodyPiece& bp = body_pieces_[bi];
        Rect2 start{bp.bounds.position + recover, bp.bounds.size};
        Rect2 swept = start.merge(Rect2{start.position + motion, start.size});
        for (size_t ci = 0; ci < n_candidates; ++ci) {
            const Candidate& c = candidates_[ci];
            if (boxes_apart(swept, proxies_[c.proxy].bounds)) continue;
            const PiecePair& pair = pair_of(bi, ci);
            if (pair.apart_swept(recover, motion)) continue;
            const ConvexPiece& w = pieces_[c.proxy];
            real_t lo = 0, hi = 1;
            if (bp.piece.radius() == 0 && w.radius() == 0) {
                // Straight-edged pieces: the exact interval of motion fractions over which
                // they overlap, then the same 8 halvings as below run on that interval
                // instead of on a fresh overlap test each.
                real_t t_enter, t_exit;
                if (!CollisionSolver::sweep(pair, recover, motion, t_enter, t_exit)) continue;
                // The limits themselves do not count, so pieces that merely touch are still free.
                auto overlaps_at = [&](real_t t) { return t > t_enter && t < t_exit; };
                if (overlaps_at(0)) {
                    // Already inside a one-way shape: it blocks only if the body can still be
                    // pushed out of its face. Otherwise the body is on its way through and the
                    // shape is ignored.
                    if (c.one_way) {
                        Contact ct;
                        if (!CollisionSolver::contact(pair, recover, ct) || !one_way_accepts(c, ct, 0)) continue;
                    }
                    safe = unsafe = 0;
                    // Nothing can be less than zero, so the flag ends the outer loop as well.
                    stuck = true;
                    break;
                }
                // Motion away from the face or along it passes; only motion into the face is
                // stopped.
                if (c.one_way && motion.dot(c.one_way_dir) <= 0) continue;
                bool touched = false;
                // Invariant: `lo` is a tested free fraction or 0, `hi` a tested overlap or 1. For
                // a piece entered at 0.3 and not left again, the halvings end at lo = 0.296875 and
                // hi = 0.30078125, which are 1/256 apart.
                for (int i = 0; i < physics::CAST_BISECTION_STEPS; ++i) {
                    real_t mid = (lo + hi) * 0.5;
                    if (overlaps_at(mid)) {
                        hi = mid;
                        touched = true;
                    } else {
                        lo = mid;
                    }
                }
                // If no halving overlapped, `hi` is still 1 and untested, so the end of the motion
                // is checked before the candidate is dropped.
                if (!touched && !overlaps_at(1)) continue;
            } else {
                if (!CollisionSolver::swept_may_touch(bp.piece, recover, motion, w)) continue;
                // With a rounded piece there is no exact interval, so each fraction gets an
                // overlap test of its own. The rules are those of the branch above.
                if (CollisionSolver::overlap(pair, recover)) {
                    if (c.one_way) {
                        Contact ct;
                        if (!CollisionSolver::contact(pair, recover, ct) || !one_way_accepts(c, ct, 0)) continue;
                    }
                    safe = unsafe = 0;
                    stuck = true;
                    break;
                }
                if (c.one_way && motion.dot(c.one_way_dir) <= 0) continue;
                bool touched = false;
                for (int i = 0; i < physics::CAST_BISECTION_STEPS; ++i) {
                    real_t mid = (lo + hi) * 0.5;
                    if (CollisionSolver::overlap(pair, recover + motion * mid)) {
                        hi = mid;
                        touched = true;
                    } else {
                        lo = mid;
                    }
                }
                if (!touched && !CollisionSolver::overlap(pair, recover + motion)) continue;
            }
            if (c.one_way) {
                Contact ct;
                // A one-way shape counts only if the first touch is on its face; one reached from
                // the side is passed through.
                if (!CollisionSolver::contact(pair, recover + motion * hi, ct) || !one_way_accepts(c, ct, 0)) continue;
            }
            // The nearest obstacle wins, and `unsafe` has to come from the same candidate, because
            // the rest contact is looked for there.
            if (lo < safe) {
                safe = lo;
                unsafe = hi;
            }
        }
    }

    // 3. Rest contact at the first touching position, with the margin.
    bool collided = false;
    // With no push and the whole motion free there is nothing to rest against.
    if (recover != Vector2{} || safe < 1) {
        Vector2 at = recover + motion * unsafe;
        // A motion of 0.002 lowers the limit to 0.002. With no motion it is 0, and any positive
        // depth counts.
        real_t min_depth = std::min(motion.length(), physics::MIN_CONTACT_DEPTH);
        real_t best = -1;
        inflate(margin);
        for (size_t bi = 0; bi < nb; ++bi) {
            for (size_t ci = 0; ci < n_candidates; ++ci) {
                const Candidate& c = candidates_[ci];
                if (misses(body_pieces_[bi], at, margin, c)) continue;
                const PiecePair& pair = pair_of(bi, ci);
                if (pair.apart(at)) continue;
                Contact ct;
                if (!CollisionSolver::contact(pair, at, ct)) continue;
                if (c.one_way && !one_way_accepts(c, ct, margin)) continue;
                // The deepest contact is reported. On a tie the first one stays, and the
                // candidates come in object order, so the choice is repeatable.
                if (ct.depth <= min_depth || ct.depth <= best) continue;
                best = ct.depth;
                const Proxy& p = proxies_[c.proxy];
                r.collision_point = ct.point_b;
                r.collision_normal = ct.normal;
                r.collision_depth = ct.depth;
                r.collider = handle_of(p.object);
                r.collider_id = objects_[p.object].user_id;
                r.collider_shape = p.shape;
                r.local_shape = body_pieces_[bi].shape;
            }
        }
        inflate(-margin);
        if (best > 0) {
            collided = true;
            r.collided = true;
            r.collider_velocity = get_velocity_at(r.collider, r.collision_point);
            // The body stops at the last free fraction, not at the touching one. For a motion of
            // 10 and a safe fraction of 0.75 it travels 7.5 plus the recovery and has 2.5 left to
            // slide with.
            r.travel = recover + motion * safe;
            r.remainder = motion - motion * safe;
        }
    }
    if (!collided) {
        // A graze too shallow to count lands here as well, and the body then gets its full motion.
        r.travel = recover + motion;
        r.remainder = {};
    }
    // These are the cast's own figures. After a graze they can be below 1 although no collision is
    // reported.
    r.safe_fraction = safe;
    r.unsafe_fraction = unsafe;
    return collided;
}

// ---- queries -----------------------------------------------------------------------------

bool PhysicsSpace::passes_filter(const Object& o, uint32_t index, const QueryFilter& f) const {
    bool is_area = o.kind == ObjectKind::AREA;
    if (is_area ? !f.areas : !f.bodies) return false;
    if (!(f.mask & o.layer)) return false;
    return f.exclude.empty() || !excluded(f.exclude, handle_of(index));
}

bool PhysicsSpace::intersect_ray(Vector2 from, Vector2 to, RayResult& result, const QueryFilter& filter) const {
    Rect2 box = Rect2{from, {}}.expand(to);
    // Hits are fractions of the ray from 0 to 1, so 2 stands for no hit yet. On a miss `result` is
    // left untouched.
    real_t best = 2;
    query_kinds(box, filter.bodies, filter.areas, filter.mask, [&](int pid) {
        const Proxy& p = proxies_[pid];
        const Object& o = objects_[p.object];
        if (p.disabled || !passes_filter(o, p.object, filter)) return true;
        real_t t;
        Vector2 n;
        if (CollisionSolver::ray(pieces_[pid], from, to, t, n) && t < best) {
            best = t;
            result.position = from + (to - from) * t;
            result.normal = n;
            result.collider = handle_of(p.object);
            result.collider_id = o.user_id;
            result.shape = p.shape;
        }
        return true;
    });
    return best <= 1;
}

std::vector<ShapeResult> PhysicsSpace::intersect_point(Vector2 point, int max_results, const QueryFilter& filter) const {
    std::vector<ShapeResult> out;
    if (max_results <= 0) return out;
    query_kinds(Rect2{point, {}}, filter.bodies, filter.areas, filter.mask, [&](int pid) {
        const Proxy& p = proxies_[pid];
        const Object& o = objects_[p.object];
        if (p.disabled || !passes_filter(o, p.object, filter)) return true;
        if (!CollisionSolver::contains_point(pieces_[pid], point)) return true;
        // A concave shape can be hit through several pieces but is to be listed once.
        for (const ShapeResult& s : out)
            if (s.collider.index == p.object && s.shape == p.shape) return true;
        out.push_back({handle_of(p.object), o.user_id, p.shape});
        // The return value tells the walk whether more hits are wanted.
        return static_cast<int>(out.size()) < max_results;
    });
    return out;
}

std::vector<ShapeResult> PhysicsSpace::intersect_shape(const PhysicsShape& shape, const Transform2D& xform,
                                                       int max_results, const QueryFilter& filter,
                                                       real_t margin) const {
    std::vector<ShapeResult> out;
    // The limit is tested between the query's pieces too, since stopping one walk does not stop
    // the next. A limit of zero or less gives an empty list.
    for (int i = 0, n = shape.piece_count(); i < n && static_cast<int>(out.size()) < max_results; ++i) {
        ConvexPiece q(shape.piece(i), xform, margin);
        query_kinds(q.bounds(), filter.bodies, filter.areas, filter.mask, [&](int pid) {
            const Proxy& p = proxies_[pid];
            const Object& o = objects_[p.object];
            if (p.disabled || !passes_filter(o, p.object, filter)) return true;
            for (const ShapeResult& s : out)
                if (s.collider.index == p.object && s.shape == p.shape) return true;
            if (!CollisionSolver::overlap(q, {}, pieces_[pid])) return true;
            out.push_back({handle_of(p.object), o.user_id, p.shape});
            return static_cast<int>(out.size()) < max_results;
        });
    }
    return out;
}

std::vector<ShapeResult> PhysicsSpace::intersect_rect(const Rect2& rect, int max_results, const QueryFilter& filter) const {
    // A rectangle shape takes half its size about its centre: position (10, 20) and size (4, 6)
    // become extents (2, 3) at (12, 23).
    Rect2 r = rect.abs();
    return intersect_shape(PhysicsShape::rectangle(r.size * 0.5), Transform2D::translation(r.center()), max_results,
                           filter);
}

std::vector<Vector2> PhysicsSpace::collide_shape(const PhysicsShape& shape, const Transform2D& xform, int max_pairs,
                                                 const QueryFilter& filter, real_t margin) const {
    std::vector<Vector2> out;
    // The list holds two points per contact, hence twice the limit. Unlike intersect_shape(), each
    // touching piece adds its own pair, so one shape may appear several times.
    for (int i = 0, n = shape.piece_count(); i < n && static_cast<int>(out.size()) < 2 * max_pairs; ++i) {
        ConvexPiece q(shape.piece(i), xform, margin);
        query_kinds(q.bounds(), filter.bodies, filter.areas, filter.mask, [&](int pid) {
            const Proxy& p = proxies_[pid];
            const Object& o = objects_[p.object];
            if (p.disabled || !passes_filter(o, p.object, filter)) return true;
            Contact ct;
            if (!CollisionSolver::contact(q, {}, pieces_[pid], ct)) return true;
            // Order matters to the reader: first the point on the query shape, then the one on the
            // collider.
            out.push_back(ct.point_a);
            out.push_back(ct.point_b);
            return static_cast<int>(out.size()) < 2 * max_pairs;
        });
    }
    return out;
}

// Compares two shapes directly, without any object of the space. Every piece of one is tested
// against every piece of the other, and the margin inflates `a` only.
std::vector<Vector2> PhysicsSpace::shape_contacts(const PhysicsShape& a, const Transform2D& xa, const PhysicsShape& b,
                                                  const Transform2D& xb, int max_pairs, real_t margin) {
    std::vector<Vector2> out;
    for (int i = 0, n = a.piece_count(); i < n; ++i) {
        ConvexPiece pa(a.piece(i), xa, margin);
        for (int j = 0, m = b.piece_count(); j < m; ++j) {
            if (static_cast<int>(out.size()) >= 2 * max_pairs) return out;
            ConvexPiece pb(b.piece(j), xb);
            Contact ct;
            if (!CollisionSolver::contact(pa, {}, pb, ct)) continue;
            out.push_back(ct.point_a);
            out.push_back(ct.point_b);
        }
    }
    return out;
}

}  // namespace pello

/*
 * Moves a rideable bird by adding a small offset to its position on each physics step. _ready()
 * works out the reset outline and point and draws the random pace, then _physics_process() runs
 * glide_step() followed by reset_step(). The picture's current animation doubles as the flight
 * state: "swoop" means diving and anything else climbing, with `time_count` timing both.
 * reset_step() relies on the outline that find_reset_position() stored, and without one the bird
 * is not sent back.
 */
#include "game/classes/entity/passive/glidra/glidra.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/hash.h"
#include "engine/core/scene_tree.h"
#include "engine/math/geometry.h"
#include "engine/math/math_funcs.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/kinematic_body_2d.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/polygon_2d.h"
#include "game/classes/ride_area/ride_area.h"

namespace pello {

namespace {

// Where a line drawn from the start, backward along the flight, may cross the outline.
constexpr double BACKWARD_REACH = 99999;
// The reset point sits this far left of the crossing, pixels.
constexpr double RESET_SHIFT = 20;
// Corners sharper than this are not mitred further, so a spike cannot run off to infinity.
constexpr double MITER_LIMIT = 4;

}  // namespace

void Glidra::bind(ClassBinder<Glidra>& b) {
    b.property("disabled", &Glidra::get_disabled, &Glidra::set_disabled)
        .property("mirror", &Glidra::get_mirror, &Glidra::set_mirror)
        .field("vel", &Glidra::vel)
        .field("reset_position", &Glidra::reset_position)
        .field("time_count", &Glidra::time_count)
        .field("reset_timer", &Glidra::reset_timer);
}

AnimatedSprite* Glidra::picture() const { return object_cast<AnimatedSprite>(get_node_or_null("Sprite")); }

RideArea* Glidra::ride_area() const { return object_cast<RideArea>(get_node_or_null("RideArea")); }

// Before the bird is in the tree only the flag is stored; _ready() applies it later, when the
// child nodes can be looked up.
void Glidra::set_disabled(bool value) {
    disabled = value;
    if (is_inside_tree()) apply_disabled();
}

// Being disabled means no collision on layer bit 0, no monitoring by the two areas and a halted
// picture. A missing child is skipped.
void Glidra::apply_disabled() {
    set_collision_layer_bit(0, !disabled);
    if (auto* net = object_cast<Area2D>(get_node_or_null("SafetyNet"))) net->set_monitoring(!disabled);
    if (RideArea* area = ride_area()) area->set_monitoring(!disabled);
    if (AnimatedSprite* sprite = picture()) sprite->set_playing(!disabled);
}

// Pushes each corner out along the bisector of its two edge normals. Fewer than three points come
// back unchanged.
std::vector<Vector2> Glidra::grow_outline(const std::vector<Vector2>& points, double by) {
    const size_t n = points.size();
    if (n < 3) return points;
    // For an outline clockwise on screen (y down) the outward side of an edge is its orthogonal().
    const double side = geometry::is_polygon_clockwise(points) ? 1.0 : -1.0;
    std::vector<Vector2> grown;
    grown.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = points[(i + n - 1) % n], here = points[i], next = points[(i + 1) % n];
        Vector2 n1 = (here - prev).normalized().orthogonal() * side;
        Vector2 n2 = (next - here).normalized().orthogonal() * side;
        Vector2 bisector = (n1 + n2).normalized();
        // `c` is the cosine of half the turn at the corner, and dividing by it keeps both edges
        // exactly `by` away. At a right angle c is about 0.707, so growing by 224 moves the corner
        // about 317 along the diagonal, which is 224 on each axis. At c of 0.25 or less the reach
        // stays at 4 times `by`.
        double c = bisector.dot(n1);
        double reach = c > 1.0 / MITER_LIMIT ? by / c : by * MITER_LIMIT;
        grown.push_back(here + bisector * reach);
    }
    return grown;
}

// Works in global coordinates, as reset_step() compares global positions. Without a CameraArea
// polygon in the current scene `camera_polygon` stays as it was, and without a crossing
// `reset_position` does.
void Glidra::find_reset_position() {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    auto* camera_area = scene ? object_cast<Polygon2D>(scene->get_node_or_null("CameraArea")) : nullptr;
    if (!camera_area) return;
    std::vector<Vector2> outline;
    for (Vector2 p : camera_area->get_polygon()) outline.push_back(camera_area->get_global_transform().xform(p));
    camera_polygon = grow_outline(outline, RESET_MARGIN);
    Vector2 from = get_global_position();
    // Backward is to the right for a mirrored bird, which flies left.
    Vector2 to = from + Vector2(mirror ? BACKWARD_REACH : -BACKWARD_REACH, 0);
    for (size_t i = 0; i < camera_polygon.size(); ++i) {
        Vector2 crossing;
        if (geometry::segment_intersects_segment(from, to, camera_polygon[i], camera_polygon[(i + 1) % camera_polygon.size()],
                                       &crossing)) {
            reset_position = crossing - Vector2(RESET_SHIFT, 0);
        }
    }
}

void Glidra::_ready() {
    if (AnimatedSprite* sprite = picture()) sprite->set_flip_h(mirror);
    find_reset_position();
    Vector2 p = get_position();
    // Seeding from the start position makes a bird repeat the same flight whenever it starts at
    // the same place, while birds at different places fall out of step with each other.
    uint32_t seed = hash_text(std::to_string(p.x + p.y * PI));
    rng_.seed(seed);
    if (AnimatedSprite* sprite = picture()) {
        sprite->set_animation("flap");
        sprite->set_frame(int(seed % 7));
    }
    apply_disabled();
    // Starting up to halfway through the climb, at 0 to 234, spreads out the first dives.
    time_count = int(rng_.randi_range(0, TIME_UP / 2));
    // After TIME_SCALE this is about 1.07 to 1.33 pixels forward and 0.37 to 0.51 pixels up per
    // step.
    vel.x = 2 + rng_.randf() * 0.5;
    vel.y = -0.7 - rng_.randf() * 0.25;
}

void Glidra::_physics_process(double /*delta*/) {
    if (disabled) return;
    glide_step(mirror ? -1.0 : 1.0);
    reset_step();
}

// `f` is the flight direction, 1 for right and -1 for left. The early return for riders leaves
// `time_count` untouched, so the climb timer resumes where it stood once they step off.
void Glidra::glide_step(double f) {
    AnimatedSprite* sprite = picture();
    RideArea* area = ride_area();
    std::vector<KinematicBody2D*> riders = area ? area->get_riding_bodies() : std::vector<KinematicBody2D*>();
    if (!riders.empty()) {
        Vector2 step(vel.x * TIME_SCALE * f, RIDDEN_SINK);
        // move_and_slide() takes a speed per second, so the step is multiplied by 60 to carry the
        // riders as far as the bird itself moves.
        for (KinematicBody2D* rider : riders) rider->move_and_slide(step * 60, Vector2(0, -1));
        if (sprite) {
            // This also ends a dive, so a bird boarded while swooping climbs once it is free
            // again.
            sprite->play("flap");
            sprite->set_speed_scale(3);
        }
        set_position(get_position() + step);
        return;
    }
    if (sprite) sprite->set_speed_scale(1);
    // True only with a picture, which is why the dive branch uses `sprite` unchecked. Without a
    // picture the bird just keeps climbing.
    bool swooping = sprite && sprite->get_animation() == "swoop";
    if (!swooping) {
        set_position(get_position() + Vector2(vel.x * TIME_SCALE * f, vel.y * TIME_SCALE));
        // The count may run past TIME_UP while waiting for frame 2.
        if (time_count >= TIME_UP && (!sprite || sprite->get_frame() == 2)) {
            if (sprite) sprite->play("swoop");
            // The dive's count starts at 0 to 42, so a dive lasts between 42 and 84 steps.
            time_count = int(rng_.randi_range(0, TIME_DOWN / 2));
        }
    } else {
        set_position(get_position() + Vector2(vel.x * 1.5 * TIME_SCALE * f, SWOOP_SINK));
        if (time_count >= TIME_DOWN) {
            sprite->play("flap");
            sprite->set_frame(5);
            time_count = int(rng_.randi_range(0, TIME_UP / 2));
        }
    }
    time_count += 1;
}

// Counts consecutive steps outside the outline: any step inside refills the timer, and the 90th in
// a row outside makes the jump.
void Glidra::reset_step() {
    if (camera_polygon.size() < 3) return;
    if (geometry::is_point_in_polygon(get_global_position(), camera_polygon)) {
        reset_timer = RESET_STEPS;
        return;
    }
    if (--reset_timer > 0) return;
    set_global_position(reset_position);
    // Refilled because the reset point can lie outside the outline. A bird flying right starts 20
    // pixels short of it and needs at most about 19 steps to get in, well under 90.
    reset_timer = RESET_STEPS;
}

}  // namespace pello

/*
 * Simulates the tilt one physics step at a time: the riders' leverage feeds `ang_vel`, that feeds
 * the rotation, spring and damping draw them back, and the riders are then moved by the result.
 * `ang_vel` carries over between steps. The rotation is set on this node, the pivot, and the child
 * `Rod` holds the solid.
 */
#include "game/classes/solid/telescoping/tipping_log.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/class_binder.h"
#include "engine/math/math_funcs.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/ride_area/ride_area.h"

namespace pello {

// Points the base class at the rod's shape, so its width code resizes that one.
TippingLog::TippingLog() { _collision_path = "Rod/Collision"; }

void TippingLog::bind(ClassBinder<TippingLog>& b) {
    b.property("pivot_offset", &TippingLog::get_pivot_offset, &TippingLog::set_pivot_offset)
        .field("ang_vel", &TippingLog::ang_vel);
}

RideArea* TippingLog::ride_area() const { return object_cast<RideArea>(get_node_or_null("Rod/RideArea")); }

void TippingLog::set_pivot_offset(double value) {
    pivot_offset = value;
    if (auto* rod = object_cast<Node2D>(get_node_or_null("Rod"))) rod->set_position(Vector2(-value, 0));
}

void TippingLog::_ready() {
    Telescoping::_ready();
    set_pivot_offset(pivot_offset);
}

void TippingLog::set_width(int value) {
    Telescoping::set_width(value);
    // The ride shape uses the shorter end width: at width 1 its half-width is 8 + 8 = 16, against
    // 8 + 15 = 23 for the collision.
    set_half_width(object_cast<CollisionShape2D>(get_node_or_null("Rod/RideArea/RideShape")),
                   middle_segment_width / 2 * width + end_segment_width);
}

void TippingLog::set_disabled(bool value) {
    Telescoping::set_disabled(value);
    if (auto* rod = object_cast<CollisionObject2D>(get_node_or_null("Rod"))) rod->set_collision_layer_bit(0, !value);
    if (RideArea* area = ride_area()) area->set_monitoring(!value);
}

void TippingLog::_physics_process(double /*delta*/) {
    // A disabled log stops where it is, keeping its tilt and `ang_vel` until it is enabled again.
    if (disabled) return;
    RideArea* area = ride_area();
    std::vector<KinematicBody2D*> riders = area ? area->get_riding_bodies() : std::vector<KinematicBody2D*>();
    Vector2 pivot = get_global_position();
    Vector2 direction = Vector2(1, 0).rotated(get_rotation());
    // A log of no middle segments tips like one of one: the width only damps the lever.
    double lever_width = std::max(width, 1);
    for (KinematicBody2D* rider : riders) {
        Vector2 to_rider = rider->get_global_position() - pivot;
        double a = std::atan2(direction.cross(to_rider), direction.dot(to_rider));
        // A rider 80 pixels out along a level log of width 2 adds 80 / 8000 / 2 = 0.005; on the
        // other side the cosine is -1 and the push is negative.
        ang_vel += std::cos(a) * to_rider.length() / LEVER_SCALE / lever_width;
    }
    double rotation = get_rotation() + ang_vel;
    // The test uses the tilt already advanced by this step's speed, while the pull changes
    // `ang_vel` and so turns the log from the next step on. Within one degree either way, damping
    // alone settles it.
    if (rotation > deg_to_rad(SPRING_START_DEG)) ang_vel -= deg_to_rad(SPRING_PULL_DEG);
    else if (rotation < -deg_to_rad(SPRING_START_DEG)) ang_vel += deg_to_rad(SPRING_PULL_DEG);
    rotation -= rotation * DAMPING;
    ang_vel -= ang_vel * DAMPING;
    set_rotation(rotation);
    for (KinematicBody2D* rider : riders) {
        double d = (rider->get_global_position() - pivot).length();
        // A tilt of 2 degrees slides a rider at 2 * 0.076 * 32 = 4.864 along x.
        Vector2 slide(rad_to_deg(rotation) * SLIDE_PER_DEGREE, std::sin(ang_vel) * d * SWING_SCALE);
        rider->move_and_slide_with_snap(slide, Vector2(0, 4), Vector2(0, -1), true);
    }
}

}  // namespace pello

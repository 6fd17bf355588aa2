/*
 * Hands the physics layer's log lines to log_error, then registers the shape and node classes with
 * ClassDB one by one. The order puts a base ahead of its derived classes: Shape2D comes before
 * RectangleShape2D and SegmentShape2D, and PhysicsBody2D before StaticBody2D.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/capsule_shape_2d.h"
#include "engine/physics/circle_shape_2d.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/concave_polygon_shape_2d.h"
#include "engine/physics/convex_polygon_shape_2d.h"
#include "engine/physics/kinematic_body_2d.h"
#include "engine/physics/physics_log.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/physics/segment_shape_2d.h"
#include "engine/physics/static_body_2d.h"

namespace pello {

void register_physics_types() {
    // Set ahead of the registrations, so a line that PhysicsLog gets while they run already has a
    // sink. The lambda captures nothing, so it can stay installed after this function returns.
    PhysicsLog::set_sink([](const std::string& line) { log_error(line); });
    ClassDB::register_class<Shape2D>();
    ClassDB::register_class<RectangleShape2D>();
    ClassDB::register_class<CircleShape2D>();
    ClassDB::register_class<CapsuleShape2D>();
    ClassDB::register_class<ConvexPolygonShape2D>();
    ClassDB::register_class<ConcavePolygonShape2D>();
    ClassDB::register_class<SegmentShape2D>();
    ClassDB::register_class<CollisionObject2D>();
    ClassDB::register_class<PhysicsBody2D>();
    ClassDB::register_class<StaticBody2D>();
    ClassDB::register_class<KinematicBody2D>();
    ClassDB::register_class<Area2D>();
    ClassDB::register_class<CollisionShape2D>();
    ClassDB::register_class<CollisionPolygon2D>();
    ClassDB::register_class<RayCast2D>();
}

}  // namespace pello

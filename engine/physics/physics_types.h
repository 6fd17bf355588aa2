#pragma once
// Plain records exchanged with the physics space: handles, query filters and results.

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/physics/physics_constants.h"

namespace pello {

// Refers to an object of a space. The generation changes when a slot is reused, so a handle
// to a freed object never reaches the object that took its place.
struct PhysicsHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no object

    constexpr bool is_valid() const { return generation != 0; }
    constexpr bool operator==(const PhysicsHandle&) const = default;
    constexpr bool operator<(const PhysicsHandle& o) const {
        return index == o.index ? generation < o.generation : index < o.index;
    }
};

enum class ObjectKind { STATIC_BODY, KINEMATIC_BODY, AREA };

// Result of testing a motion (and one slide collision of a move).
struct MotionResult {
    Vector2 travel;     // how far the body moved (recovery included)
    Vector2 remainder;  // what is left of the motion after the hit
    bool collided = false;
    Vector2 collision_point;   // on the collider
    Vector2 collision_normal;  // pointing away from the collider
    real_t collision_depth = 0;
    real_t safe_fraction = 1;
    real_t unsafe_fraction = 1;
    PhysicsHandle collider;
    uint64_t collider_id = 0;
    int collider_shape = -1;
    int local_shape = -1;
    Vector2 collider_velocity;  // of the collider at the collision point
};

using KinematicCollision = MotionResult;

// Which objects a query sees.
struct QueryFilter {
    uint32_t mask = physics::ALL_LAYERS;  // compared with the objects' layers
    bool bodies = true;
    bool areas = false;
    std::vector<PhysicsHandle> exclude;
};

struct RayResult {
    Vector2 position;
    Vector2 normal;
    PhysicsHandle collider;
    uint64_t collider_id = 0;
    int shape = -1;
};

struct ShapeResult {
    PhysicsHandle collider;
    uint64_t collider_id = 0;
    int shape = -1;
};

// An overlap that began or ended, seen by `area`.
struct AreaEvent {
    PhysicsHandle area;
    uint64_t area_id = 0;
    PhysicsHandle other;
    uint64_t other_id = 0;
    bool other_is_area = false;
    bool entered = false;
};

}  // namespace pello

#pragma once
// PhysicsWorld: the physics of one scene tree. It owns the space that every collision node
// of the tree lives in, updates the ray casts before the nodes' physics processing (so every
// node reads this step's hits), and after it finishes the space's step and delivers the area
// notifications that came of it.
//
// Delivery: one notification at a time. Changes an area asks for while a notification is
// being handled (turning monitoring off, say) wait until that notification returns, then
// take effect before the next one; their own exits are delivered in the same pass. Exits
// caused by an object leaving the tree are delivered at once, while it still exists.

#include <functional>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/tree_service.h"
#include "engine/physics/physics_space.h"

namespace pello {

class CollisionObject2D;
class Node;
class RayCast2D;
class Shape2D;

class PhysicsWorld : public TreeService {
public:
    PhysicsSpace& space() { return space_; }
    const PhysicsSpace& space() const { return space_; }

    void before_physics(double delta) override;
    void after_physics(double delta) override;

    bool is_delivering() const { return delivering_; }
    // Runs `fn` once the notification being delivered has been handled; at once otherwise.
    void after_notification(std::function<void()> fn);
    // Delivers queued notifications now (no-op while delivering: the running pass takes them).
    void deliver_events();

    void add_ray(RayCast2D* ray);
    void remove_ray(RayCast2D* ray);

    // The node a result or event names, if it still exists.
    static CollisionObject2D* collider_of(uint64_t id);

    // Direct queries for game code; `mask` is compared with the objects' layers.
    std::vector<ShapeResult> intersect_point(Vector2 point, int max_results, uint32_t mask = physics::ALL_LAYERS,
                                             bool bodies = true, bool areas = false) const;
    bool intersect_ray(Vector2 from, Vector2 to, RayResult& result, const std::vector<const CollisionObject2D*>& exclude = {},
                       uint32_t mask = physics::ALL_LAYERS, bool bodies = true, bool areas = false) const;
    std::vector<ShapeResult> intersect_shape(const Shape2D& shape, const Transform2D& xform, int max_results,
                                             uint32_t mask = physics::ALL_LAYERS, bool bodies = true,
                                             bool areas = false) const;

private:
    PhysicsSpace space_;
    std::vector<ObjectId> rays_;
    std::vector<std::function<void()>> after_notification_;
    bool delivering_ = false;
};

}  // namespace pello

#pragma once
// Area2D: a region that notices bodies and other areas overlapping it. With monitoring on it
// emits "body_entered" / "body_exited" and "area_entered" / "area_exited" once per crossing,
// after the physics step that found the change; with monitorable on, other areas notice it.
// Turning monitoring off while one of its notifications is being handled (a coin collected
// on "body_entered") takes effect once that notification returns: the area then reports the
// exits of what it held, and nothing more until it is turned back on.

#include <vector>

#include "engine/physics/collision_object_2d.h"

namespace pello {

class Node;

class Area2D : public CollisionObject2D {
    PELLO_CLASS(Area2D, CollisionObject2D)

public:
    Area2D() : CollisionObject2D(ObjectKind::AREA) {}
    static void bind(ClassBinder<Area2D>& b);

    bool is_monitoring() const { return monitoring_; }
    void set_monitoring(bool on);
    bool is_monitorable() const { return monitorable_; }
    void set_monitorable(bool on);

    // What overlapped at the end of the last physics step, in a stable order.
    std::vector<CollisionObject2D*> get_overlapping_bodies() const;
    std::vector<CollisionObject2D*> get_overlapping_areas() const;
    bool overlaps_body(const Node* body) const;
    bool overlaps_area(const Node* area) const;

    // Called by the physics world for each notification.
    void deliver_overlap(Object* other, bool other_is_area, bool entered);

protected:
    void _physics_object_created() override;

private:
    std::vector<CollisionObject2D*> overlapping(bool bodies) const;

    bool monitoring_ = true;
    bool monitorable_ = true;
};

}  // namespace pello

#pragma once
// CollisionShape2D: gives its parent CollisionObject2D one shape, placed by this node's
// transform. The shape resource may be shared and changed at run time; a disabled shape
// stays in place but touches nothing. One-way shapes stop bodies only from above (against
// the node's +y axis), for platforms that are jumped through from below.

#include <memory>

#include "engine/core/node_2d.h"
#include "engine/physics/physics_constants.h"
#include "engine/physics/shape_2d.h"

namespace pello {

class CollisionShape2D : public Node2D {
    PELLO_CLASS(CollisionShape2D, Node2D)

public:
    CollisionShape2D();
    ~CollisionShape2D() override;
    static void bind(ClassBinder<CollisionShape2D>& b);

    const std::shared_ptr<Shape2D>& get_shape() const { return shape_; }
    void set_shape(std::shared_ptr<Shape2D> shape);
    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled);
    bool is_one_way_collision() const { return one_way_; }
    void set_one_way_collision(bool one_way);
    real_t get_one_way_collision_margin() const { return one_way_margin_; }
    void set_one_way_collision_margin(real_t margin);

    // Inside the tree and not leaving it: the parent counts this shape.
    bool is_attached() const { return attached_; }
    bool make_shape(PhysicsShape& out) const;

protected:
    void _engine_notification(int what) override;

private:
    void changed();

    std::shared_ptr<Shape2D> shape_;
    ConnectionId connection_ = 0;
    bool disabled_ = false;
    bool one_way_ = false;
    real_t one_way_margin_ = physics::DEFAULT_ONE_WAY_MARGIN;
    bool attached_ = false;
    Transform2D last_local_;
};

}  // namespace pello

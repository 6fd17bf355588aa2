#pragma once
// CollisionPolygon2D: gives its parent CollisionObject2D the shape of an outline. Built as
// solids, the outline is cut into convex pieces (a body inside it is pushed out); built as
// segments, only its edges collide. An outline that cannot be a solid (fewer than three
// points, no area, crossing edges) is reported once and collides as its segments.

#include <vector>

#include "engine/core/node_2d.h"
#include "engine/physics/physics_constants.h"
#include "engine/physics/physics_shape.h"

namespace pello {

class CollisionPolygon2D : public Node2D {
    PELLO_CLASS(CollisionPolygon2D, Node2D)

public:
    enum BuildMode : int { BUILD_SOLIDS = 0, BUILD_SEGMENTS = 1 };

    CollisionPolygon2D();
    static void bind(ClassBinder<CollisionPolygon2D>& b);

    const std::vector<Vector2>& get_polygon() const { return polygon_; }
    void set_polygon(const std::vector<Vector2>& polygon);
    BuildMode get_build_mode() const { return build_mode_; }
    void set_build_mode(BuildMode mode);
    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled);
    bool is_one_way_collision() const { return one_way_; }
    void set_one_way_collision(bool one_way);
    real_t get_one_way_collision_margin() const { return one_way_margin_; }
    void set_one_way_collision_margin(real_t margin);

    bool is_attached() const { return attached_; }
    // The shapes the outline builds to (cached until the outline or the mode changes).
    const std::vector<PhysicsShape>& get_shapes() const;

protected:
    void _engine_notification(int what) override;

private:
    void changed(bool rebuild);

    std::vector<Vector2> polygon_;
    BuildMode build_mode_ = BUILD_SOLIDS;
    bool disabled_ = false;
    bool one_way_ = false;
    real_t one_way_margin_ = physics::DEFAULT_ONE_WAY_MARGIN;
    bool attached_ = false;
    Transform2D last_local_;
    mutable std::vector<PhysicsShape> shapes_;
    mutable bool shapes_ready_ = false;
};

}  // namespace pello

#pragma once
// SafetyNet: an invisible box over the top of a thin platform that catches a falling body
// the platform alone would let through in one fast step, and refills the water pack of a
// player who leaves the platform upward.
//
// Each step every body inside whose bottom (its y plus its `Hitbox` rectangle's half-height
// and vertical offset) lies, less a 4-pixel allowance, above the net's bottom edge while it
// falls is put with its bottom on the net's top edge and given a small downward speed, so
// the next move lands it on the platform. Bodies are kept in order of entry. Only bodies
// with a rectangle `Hitbox` and a `vel` are caught; others are left alone.
//
// A body leaving while rising gets `aquapak_power` 100, unless it is rocketing (the rocket
// nozzle with "aquapak" held, outside classic mode): jumping off a platform gives a full
// pressure, walking off keeps what there was.

#include <vector>

#include "engine/core/object_id.h"
#include "engine/physics/area_2d.h"

namespace pello {

class Node2D;

class SafetyNet : public Area2D {
    PELLO_CLASS(SafetyNet, Area2D)
public:
    // How far a bottom may sink into the net and still be caught, pixels.
    static constexpr double CATCH_ALLOWANCE = 4;
    // Downward speed after being caught, pixels per step: enough to touch the floor below.
    static constexpr double CAUGHT_FALL_SPEED = 1;
    static constexpr double FULL_PRESSURE = 100;
    static constexpr uint32_t PLAYER_LAYER = 1u << 1;

    SafetyNet();
    static void bind(ClassBinder<SafetyNet>& b);

    void _on_body_entered(Object* body);
    void _on_body_exited(Object* body);
    // Catches every falling body in the net; called every physics step.
    void catch_bodies();
    // Whether the net's first shape is a rectangle (its half-extents in `extents`).
    bool net_extents(Vector2& extents) const;

    std::vector<ObjectId> bodies;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void catch_body(Node2D& body, Vector2 net_position, Vector2 extents);
};

}  // namespace pello

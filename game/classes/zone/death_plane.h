#pragma once
// DeathPlane: a filled outline below a room; a body entering its child area costs the room's
// player its whole health bar.
//
// The child area (the first Area2D child, with a CollisionPolygon2D) takes this outline when
// the plane enters the level, so a room file draws the outline once. The area watches the
// player's layer only: the damage goes to the room's player whichever body enters, so
// enemies falling out of the room must not reach it.

#include "engine/render/polygon_2d.h"

namespace pello {

class Area2D;

class DeathPlane : public Polygon2D {
    PELLO_CLASS(DeathPlane, Polygon2D)
public:
    // The whole health bar.
    static constexpr int DAMAGE = 8;
    static constexpr uint32_t PLAYER_LAYER = 1u << 1;

    static void bind(ClassBinder<DeathPlane>& b);

    void _on_body_entered(Object* body);
    Area2D* area() const;

protected:
    void _ready() override;
};

}  // namespace pello

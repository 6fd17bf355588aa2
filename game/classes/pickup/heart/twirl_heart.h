#pragma once
// TwirlHeart: a heart that heals the player who touches it, one point at once and then one
// every HEAL_INTERVAL + 1 steps, until health is full, even after the player has walked on.
// The heart stays and can heal again. While it is healing its picture spins faster.
//
// Parts, found by name and optional: the looping picture `AnimatedSprite` and the sound
// `SFX`, played with each point of health.

#include "engine/core/object_id.h"
#include "engine/physics/area_2d.h"

namespace pello {

class AnimatedSprite;
class PlayerCharacter;

class TwirlHeart : public Area2D {
    PELLO_CLASS(TwirlHeart, Area2D)
public:
    // Steps counted between two points of health.
    static constexpr int HEAL_INTERVAL = 30;
    // Full health: the heart stops healing here.
    static constexpr int FULL_HP = 8;
    // Picture speed while healing.
    static constexpr double FAST_SPIN = 5;

    static void bind(ClassBinder<TwirlHeart>& b);

    void _on_body_entered(Object* body);

    bool crossed_item = false;
    int timer = HEAL_INTERVAL;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    AnimatedSprite* sprite() const;
    void stop_healing();

    // By id: the player may be gone (a room change) while the heart still remembers it.
    ObjectId player_;
};

}  // namespace pello

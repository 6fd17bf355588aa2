#pragma once
// TortelShell: what is left of a Tortel. It slides when kicked (touching its strike hurtbox
// sends it away from the toucher at 5 pixels per step), slows by 0.625 % a step, bounces
// off walls at the same speed, and while sliding knocks other enemies flying. A kicked shell
// still hurts through its hitbox; a stomped one never hurts again and slides away from the
// player.

#include "game/classes/entity/enemy/entity_enemy.h"

namespace pello {

class TortelShell : public EntityEnemy {
    PELLO_CLASS(TortelShell, EntityEnemy)
public:
    static constexpr const char* SCENE = "classes/entity/enemy/tortel/tortel_shell";
    // Speed of a kick or a stomp, pixels per step.
    static constexpr double SPEED = 5;
    // Share of the speed kept each step.
    static constexpr double FRICTION = 0.99375;
    // A shell faster than this knocks other enemies over.
    static constexpr double STRIKING_SPEED = 1;
    // Player speed after stomping the shell, pixels per step upward.
    static constexpr double STOMP_BOUNCE = 5;

    static void bind(ClassBinder<TortelShell>& b);

    bool strikes_enemies() const override;

    double speed = SPEED;
    int color = 0;

protected:
    void _ready_override() override;
    void _physics_step() override;
    bool _strike_check(Object* body) override;
    void _hurt_struck(Object* body) override;
    void _hurt_stomp(Object* area) override;
};

}  // namespace pello

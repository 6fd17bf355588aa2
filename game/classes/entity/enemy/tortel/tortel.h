#pragma once
// Tortel: a turtle that patrols within 100 pixels of where it entered the level, chases the
// player it notices, and turns into a TortelShell when stomped (a shell at rest, the player
// bouncing off) or struck (a shell sliding away from the player). Green Tortels have no
// edge probe and walk off ledges; red ones turn at them. A Tortel drops no coins.

#include "game/classes/entity/enemy/entity_enemy_walk.h"

namespace pello {

class Tortel : public EntityEnemyWalk {
    PELLO_CLASS(Tortel, EntityEnemyWalk)
public:
    // Patrol speed, pixels per step, and how far from the start the patrol turns.
    static constexpr double SPEED = 0.9;
    static constexpr double PATROL_DISTANCE = 100;
    // The shell appears this far below the Tortel's centre (it is the lower part of it).
    static constexpr double SHELL_DROP = 7.5;
    // Player speed after a stomp, pixels per step upward.
    static constexpr double STOMP_BOUNCE = 5;

    static void bind(ClassBinder<Tortel>& b);

    // Adds a shell of this colour moving at `speed_x` in place of the Tortel at the end of
    // the step, and removes the Tortel. Only the first call does anything.
    void become_shell(double speed_x);

    double speed = SPEED;
    int color = 0;
    Vector2 init_position;

protected:
    void _ready_override() override;
    void _wander() override;
    void _hurt_stomp(Object* area) override;
    void _hurt_struck(Object* body) override;

private:
    bool shelled_ = false;
};

}  // namespace pello

#pragma once
// Grubbet: a small walking beetle. It hops when it spots the player, is squashed by a stomp
// and knocked flying by a strike; a struck Grubbet is squashed where it lands. Squashed, it
// dies once its "squish" animation has shown frame 3, dropping its coins.
//
// A hop runs FLOOR -> AIRBORNE -> LANDING -> FLOOR: in the air the "jumping" animation
// holds frame 1; on landing frame 2 shows for 4 steps and frame 3 for 5 (land_timer grows
// by 0.2 a step), and walking resumes on the 10th step. It steers only while on the FLOOR.

#include "game/classes/entity/enemy/entity_enemy_walk.h"

namespace pello {

class Grubbet : public EntityEnemyWalk {
    PELLO_CLASS(Grubbet, EntityEnemyWalk)
public:
    enum JumpStates : int { FLOOR = 0, LANDING = 1, AIRBORNE = 2 };

    static constexpr double HOP_SPEED = 2.5;
    static constexpr double LAND_TIMER_STEP = 0.2;
    static constexpr double LAND_TIMER_END = 1.8;
    // The squish frame after which the Grubbet is gone.
    static constexpr int SQUISH_LAST_FRAME = 3;

    static void bind(ClassBinder<Grubbet>& b);

    JumpStates jump_state = FLOOR;
    double land_timer = 0;
    std::string _sfx_jump_path = "SFXJump";
    AudioStreamPlayer2D* sfx_jump = nullptr;

protected:
    void _preempt_all_node_readies() override;
    void _physics_step() override;
    bool _move_condition() override;
    void _target_alert(Node2D* body) override;
    void _hurt_stomp(Object* area) override;
    void _hurt_struck(Object* body) override;
    void _struck_land() override;

private:
    void squash();
    void show(const std::string& animation, int frame);
};

}  // namespace pello

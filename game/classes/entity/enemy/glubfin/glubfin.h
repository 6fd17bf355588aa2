#pragma once
// Glubfin: a fish. In water it drifts right for 4 seconds and left for 4, and chases the
// first body still in its alert area at 32/60 pixels per step, turning its picture toward
// it a quarter of the way each step. Leaving the water it leaps (5 pixels per step up); on
// land it falls and flops about with a random sideways speed each time it lands. Struck,
// it spins away, slowing by a tenth a step, and dies once it has all but stopped.
//
// Its step replaces the entity's: no gravity or floor snap in water, its own fall on land.

#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/random.h"
#include "game/classes/entity/enemy/entity_enemy.h"

namespace pello {

class Glubfin : public EntityEnemy {
    PELLO_CLASS(Glubfin, EntityEnemy)
public:
    static constexpr double SPEED = 32.0 / 60.0;
    // Drift: speed change per step and top speed, and the half-cycle in steps.
    static constexpr double DRIFT_ACCEL = 0.025;
    static constexpr double DRIFT_SPEED = 0.25;
    static constexpr int DRIFT_HALF = 240;
    static constexpr double CALM_DAMPING = 0.85;
    // Share of the remaining angle turned each step.
    static constexpr double TURN_SHARE = 0.25;
    // Out of water: fall, greatest fall speed, flop.
    static constexpr double LAND_GRAVITY = 0.25;
    static constexpr double LAND_TERMINAL = 5;
    static constexpr double FLOP_RISE = 2;
    static constexpr double LEAP_SPEED = 5;
    // Struck: throw, slowing and spin.
    static constexpr double STRUCK_SPEED = 10;
    static constexpr double STRUCK_RISE = 1;
    static constexpr double STRUCK_DAMPING = 0.9;
    static constexpr double STRUCK_SPIN = 0.1;

    static void bind(ClassBinder<Glubfin>& b);

    void _on_AlertArea_body_entered(Object* body);
    void _on_AlertArea_body_exited(Object* body);
    void _on_WaterCheck_left(Object* area);

    // The bodies in the alert area that are still alive, first arrival first.
    std::vector<Node2D*> get_follow_targets() const;

    int idle_time = 0;
    std::string _alert_area_path = "AlertArea";
    Area2D* alert_area = nullptr;

protected:
    void _connect_signals() override;
    void _preempt_all_node_readies() override;
    void _physics_step() override;
    void _hurt_struck(Object* body) override;

private:
    void chase(Node2D* target);
    void drift();
    void flop();
    void turn_toward(double angle);
    void play(const std::string& animation);
    void on_animation_finished();

    std::vector<ObjectId> follow_targets_;
    Random random_;
};

}  // namespace pello

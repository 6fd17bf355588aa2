#pragma once
// AquapakBox: a nozzle box. Bumped by the player's sensor area from below or beside (not
// while the player rises faster than MAX_RISE), it bounces open: the nozzle is owned at once,
// a nozzle pickup drops out of it to be collected (which equips the nozzle), the player gets
// a small push upward, and the box plays "bounce_", then "open_", then goes.
//
// Parts, found by name and optional: the picture `AnimatedSprite` (animations "stand_",
// "bounce_" and "open_" followed by the nozzle's label) and the sound `Open`.

#include <string>

#include "engine/physics/area_2d.h"

namespace pello {

class AnimatedSprite;

class AquapakBox : public Area2D {
    PELLO_CLASS(AquapakBox, Area2D)
public:
    // A player rising faster than this (pixels per step, upward) passes through unopened.
    static constexpr double MAX_RISE = -2;
    // The push the bump gives the player: exactly this, whatever the rise was.
    static constexpr double BUMP_VEL_Y = -3;
    // Where the pickup appears, below the box's centre.
    static constexpr double PICKUP_DROP_Y = 8.5;

    static void bind(ClassBinder<AquapakBox>& b);

    // "hover", "rocket", "turbo"; empty for a nozzle outside 1 to 3.
    static std::string nozzle_label(int nozzle);
    // Scene of the pickup for a nozzle; empty when there is none.
    static std::string pickup_scene(int nozzle);

    void _on_area_entered(Object* area);
    void _on_animation_finished();

    // A Singleton::Nozzles value.
    int nozzle = 1;

protected:
    void _ready() override;

private:
    AnimatedSprite* sprite() const;
    void release_pickup();

    bool opened_ = false;
};

}  // namespace pello

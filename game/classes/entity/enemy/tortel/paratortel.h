#pragma once
// Paratortel: a winged Tortel picture (not an entity: it neither falls nor collides). Landed
// on from above by a body not rising fast, it loses its wings: a walking Tortel of its
// colour drops in its place and the body bounces up. Spun into, from above or the side, it
// becomes a shell sliding away from the spinner. Touching its `Damage` area otherwise hurts,
// except during a dive or rollout.
//
// The Tortel and the shell it turns into are made when it enters the level and kept out of
// it until needed; removal discards whichever was never used. Its flight, when it has one,
// is scene data (an animation of its position).

#include <memory>
#include <string>

#include "engine/core/object_id.h"
#include "game/classes/misc/sheet_sprite.h"

namespace pello {

class Area2D;
class AudioStreamPlayer2D;
class Tortel;
class TortelShell;

class Paratortel : public SheetSprite {
    PELLO_CLASS(Paratortel, SheetSprite)
public:
    static constexpr const char* SCENE = "classes/entity/enemy/tortel/paratortel";
    static constexpr const char* TORTEL_SCENE = "classes/entity/enemy/tortel/tortel";
    // A body rising faster than this (pixels per step, upward) passes by the top unharmed.
    static constexpr double LAND_MAX_RISE = 2;
    // Where the Tortel appears below the body that landed, pixels.
    static constexpr double TORTEL_DROP = 33;
    // The body's bounce off the wings, and its sideways boost.
    static constexpr double WING_BOUNCE = 5.5;
    static constexpr double WING_BOOST = 1.2;
    // The body's bounce off a spun-into shell.
    static constexpr double SHELL_BOUNCE = 5;
    static constexpr double SHELL_DROP = 7.5;
    static constexpr int FRAME_COUNT = 6;

    Paratortel();
    ~Paratortel() override;
    static void bind(ClassBinder<Paratortel>& b);

    bool get_disabled() const { return disabled_; }
    void set_disabled(bool value);

    void _on_TopCollision_body_entered(Object* body);
    void _on_Damage_body_entered(Object* body);

    bool mirror = false;
    std::string color = "green";

protected:
    void _ready() override;

private:
    void lose_wings(Node2D* body);
    void become_shell(Node2D* body);
    // Both areas stop noticing.
    void stop_noticing();
    void apply_disabled();

    Area2D* damage_ = nullptr;
    Area2D* top_ = nullptr;
    AudioStreamPlayer2D* kick_ = nullptr;
    std::unique_ptr<Tortel> tortel_;
    std::unique_ptr<TortelShell> shell_;
    bool disabled_ = false;
    bool used_ = false;
};

}  // namespace pello

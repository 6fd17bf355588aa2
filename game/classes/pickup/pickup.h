#pragma once
// Pickup: the base of everything the player collects by touching it (coins, bottles, nozzle
// pickups). An overlap area whose mask, set per scene, sees the player.
//
// Collection runs a fixed order: award (`_award_pickup`), collect sound, effect
// (`_pickup_effect`), removal or hiding, flag. A persistent pickup claims a flag id from
// FlagServer as it enters the room, in room order, so it gets the same id on every visit and
// stays gone once collected. One with `respawn_seconds` above 0 hides and comes back instead
// of going; its sound then plays in place, since the node stays.
//
// When `parent_is_root` is set the area is part of a larger object (a coin entity): removal
// and effects apply to the parent.

#include <string>

#include "engine/physics/area_2d.h"

namespace pello {

class CanvasItem;
class Node2D;

class Pickup : public Area2D {
    PELLO_CLASS(Pickup, Area2D)
public:
    // Respawn timer step: the physics step, in seconds.
    static constexpr double STEP_SECONDS = 1.0 / 60.0;

    static void bind(ClassBinder<Pickup>& b);

    void pickup(Object* body);
    // Called before entering the level by whatever creates the pickup with an id it already
    // holds (an enemy's or a box's dropped coins), so it claims none of its own.
    void assign_pickup_id(int id);

    bool get_disabled() const { return disabled; }
    void set_disabled(bool value);

    // The node that goes and that effects are placed at: the parent when parent_is_root.
    Node2D* root_node();

    bool parent_is_root = false;
    bool persistent_collect = true;
    double respawn_seconds = 0.0;
    std::string _sprite_path = "Sprite";
    std::string _sfx_path = "SFXCollect";
    int _pickup_id = -1;
    double _respawn_timer = -1;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

    // --- Hooks: chain to the base version first ---
    virtual void _ready_override();
    virtual void _connect_signals();
    // What is gained. The base gains nothing.
    virtual void _award_pickup(Object* body);
    // What is shown. The base shows nothing.
    virtual void _pickup_effect();

    CanvasItem* sprite_node() const;

    bool disabled = false;

private:
    void collect_sound();
    void respawn_step();

    // Set on entry when the sound part was there: its later absence is then a fault.
    bool had_sfx_ = false;
    // Collected for good and waiting for the end of the step to go.
    bool gone_ = false;
};

}  // namespace pello

#pragma once
// Interactable: a zone the player uses by pressing a key while standing in it (signs,
// characters, doors, pipes).
//
// The base runs the check each physics step: when not disabled, for every body inside, if
// the trigger input happened (_interact_check) and the body may interact now (_state_check),
// _interact_with does the thing. Leaves override only the hooks they need; each chains to
// the base first unless it replaces the rule on purpose.

#include <string>

#include "engine/physics/area_2d.h"

namespace pello {

class Node2D;
class PlayerCharacter;

class Interactable : public Area2D {
    PELLO_CLASS(Interactable, Area2D)
public:
    // Interactables sit on the pickups/interactables layer (bit 4) and watch the player's (bit 1).
    static constexpr uint32_t OWN_LAYER = 1u << 4;
    static constexpr uint32_t PLAYER_LAYER = 1u << 1;

    Interactable();
    static void bind(ClassBinder<Interactable>& b);

    bool get_disabled() const { return disabled_; }
    // A disabled interactable's area stops noticing bodies, so nothing inside it counts.
    virtual void set_disabled(bool value);

    // The object's picture, found from `sprite` when it enters the level; null if missing.
    Node2D* get_sprite() const { return sprite_; }

    // Path to the picture, relative to this node.
    std::string sprite = "Sprite";

    // The hooks, public so tests and other objects can drive them.
    virtual bool _interact_check();
    virtual bool _state_check(PlayerCharacter& body);
    virtual void _interact_with(PlayerCharacter& body);
    virtual void _physics_override();

protected:
    void _ready() override;
    void _physics_process(double delta) override;
    bool just_pressed(const char* action) const;

    Node2D* sprite_ = nullptr;

private:
    bool disabled_ = false;
};

}  // namespace pello

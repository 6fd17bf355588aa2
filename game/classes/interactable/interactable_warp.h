#pragma once
// InteractableWarp: the shared sequence of doors and pipes. Using one locks the player, plays
// an entering animation of _animation_length() physics steps and then either hands over to the
// star iris (another scene: the change starts when min(25, length) steps are left, so the
// iris closes over the end of the sequence) or, at the end, puts the player at the target in
// this room and unlocks it.
//
// Warps step before other objects (priority -1), so the player they lock this step does not
// move first. While a sequence runs no new one starts.

#include <string>

#include "engine/math/vector2.h"
#include "game/classes/interactable/interactable.h"

namespace pello {

class Node2D;

class InteractableWarp : public Interactable {
    PELLO_CLASS(InteractableWarp, Interactable)
public:
    static constexpr int TRANSITION_SPEED_IN = 25;
    static constexpr int TRANSITION_SPEED_OUT = 15;
    static constexpr int PROCESS_PRIORITY = -1;

    InteractableWarp();
    static void bind(ClassBinder<InteractableWarp>& b);

    bool _interact_check() override;
    bool _state_check(PlayerCharacter& body) override;
    void _interact_with(PlayerCharacter& body) override;
    void _physics_override() override;

    virtual int _animation_length() const { return 0; }
    virtual void _begin_animation(PlayerCharacter& /*player*/) {}
    virtual void _update_animation(int /*step*/, PlayerCharacter& /*player*/) {}
    virtual void _end_animation(PlayerCharacter& /*player*/) {}
    virtual Vector2 _exit_pos_offset() const { return Vector2(); }
    // Starts the iris; false (logged) when it cannot, and the sequence then ends in this room.
    virtual bool _begin_scene_change(Vector2 position, const std::string& scene);

    // The player's picture group, whose opacity and turn the sequences change; null if missing.
    static Node2D* player_picture(PlayerCharacter& player);

    Vector2 target_pos;
    bool move_to_scene = false;
    std::string scene_path;
    PlayerCharacter* player = nullptr;
    int anim_timer = -1;

protected:
    void _exit_tree() override;

private:
    bool scene_change_started_ = false;
};

}  // namespace pello

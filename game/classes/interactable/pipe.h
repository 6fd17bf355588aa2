#pragma once
// Pipe: the player presses "down" on it (or lands on it in a ground pound) and sinks in.
//
// A pound entry needs no key, no floor and no neutral state, and sinks twice as fast over a
// sequence half as long; both sink 42 pixels unless PLAYER_STOP_HEIGHT above the pipe's
// origin stops them first. The pipe's solid body (Solid) is what the player stands on; a
// disabled pipe stops being solid.

#include "game/classes/interactable/interactable_warp.h"

namespace pello {

class Pipe : public InteractableWarp {
    PELLO_CLASS(Pipe, InteractableWarp)
public:
    static constexpr double PLAYER_STOP_HEIGHT = 15;
    static constexpr double SLIDE_SPEED = 0.7;
    static constexpr double SLIDE_SPEED_FAST = 1.4;
    static constexpr int ANIMATION_LENGTH = 60;
    static constexpr int ANIMATION_LENGTH_POUND = 30;
    // The player's voice while in the pipe, and after.
    static constexpr double VOICE_VOLUME_DB = -5;

    static void bind(ClassBinder<Pipe>& b);

    void set_disabled(bool value) override;
    bool _interact_check() override { return true; }
    bool _state_check(PlayerCharacter& body) override;
    int _animation_length() const override;
    void _begin_animation(PlayerCharacter& player) override;
    void _update_animation(int step, PlayerCharacter& player) override;
    void _end_animation(PlayerCharacter& player) override;

    bool begin_pound = false;
    bool continue_pound = false;

private:
    void set_voice_volume(PlayerCharacter& player, double db);
};

}  // namespace pello

#pragma once
// HUDControl: the root control of the HUD the player's camera carries
// (Main/Player/Camera/HUD/HUDControl). It opens and closes the pause menu, keeps the whole
// interface at the window's whole-number scale, counts coins with a flash on every pickup and
// moves the counters inside the pause frame while the menu is open.
//
// It holds no game state of its own: every frame it reads the totals from Singleton (the
// shines from the saved progress) and shows them. It runs while the game is paused, being the
// thing that unpauses it.

#include <string>

#include "engine/ui/control.h"

namespace pello {

class Label;
class PauseContent;
class PlayerCharacter;
class Singleton;

class HUDControl : public Control {
    PELLO_CLASS(HUDControl, Control)
public:
    // How far (HUD pixels) the counters move in from each side while the pause menu is open.
    static constexpr double STATS_INSET_X = 37;
    static constexpr double STATS_INSET_TOP = 19;
    static constexpr double STATS_INSET_BOTTOM = 33;
    // The coin label's flash right after a pickup, and how much it fades each frame.
    static constexpr double COIN_FLASH = 0.5;
    static constexpr double COIN_FLASH_FADE = 0.1;

    HUDControl();
    static void bind(ClassBinder<HUDControl>& b);

    // Takes the interface scale from the window and passes the change on to the pause menu.
    void resize();

    // The level's player (Main/Player), or null.
    PlayerCharacter* player() const;
    Label* coin_label() const;
    Label* red_coin_label() const;
    // The shine counter: every shine the saved progress holds.
    Label* shine_label() const;
    PauseContent* pause_content() const;
    double get_coin_flash() const;

    double pause_offset = 0;
    std::string temp_locale = "en";

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    static void outline_counter(Label* label);
    void set_coin_flash(double value);
    void update_counters(Singleton& s);
    void toggle_pause(Singleton& s);
};

}  // namespace pello

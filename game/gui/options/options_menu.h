#pragma once
// OptionsMenu: the options page, shown as the pause menu's Options tab and as the title's
// Settings page. Six check boxes (CameraFix, TouchControls, MuteMusic, MuteSFX, ShowTimer,
// Ghost), the two assists (InfiniteWater, and GameSpeed, a button that steps 100, 75, 50
// percent), the language selector, and either the key-binding list (ButtonMenu) or the touch-layout
// settings (TouchMenu), whichever fits how the player plays.
//
// The check boxes are read from the game's state whenever the page appears (and once when
// it enters), and written back every frame while it is visible, so a change made elsewhere
// while the page is closed (a volume key, the console) is never overwritten by stale boxes.
// Controls are found by name anywhere under the page, so the scene may arrange them freely.

#include "engine/ui/control.h"

namespace pello {

class CheckBox;

class OptionsMenu : public Control {
    PELLO_CLASS(OptionsMenu, Control)
public:
    static constexpr const char* MUSIC_BUS = "Music";
    // Muting sound effects silences the underwater bus as well; the box reads "SFX" back.
    static constexpr const char* SFX_BUS = "SFX";
    static constexpr const char* SFX_CLEAR_BUS = "SFX Clear In Water";

    static void bind(ClassBinder<OptionsMenu>& b);

    // Sets every check box from the current state.
    void _reset_values();

    // True while a rebind entry listens, and for the first frame after it took an input: a
    // menu around the page must not also act on that input (Escape bound to an action must
    // not close the page it was bound on).
    bool is_capturing_input() const;
    void note_captured_input() { captured_ = true; }
    // The page above `node`, or null.
    static OptionsMenu* of(const Node& node);

    bool _prev_visible = false;

    // The game speed after `speed` in the GameSpeed button's round.
    static int next_game_speed(int speed);

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    CheckBox* check_box(const char* name) const;
    void write_back();
    void show_game_speed();

    bool captured_ = false;
};

}  // namespace pello

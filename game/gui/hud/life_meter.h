#pragma once
// LifeMeter: the health meter at the top of the HUD.
//
// It slides in (an eased `progress` from 0 to 1) whenever health changes, stays while health
// is below full, slides out three seconds after health is full again, and sits lower while
// the pause menu is open so the tabs do not cover it. `progress` is kept in Singleton's
// meter_progress so a meter that was showing is still showing in the next room.
//
// It is also where coins become health: five coins toward health give one point, shown by a
// flash of both coin-charge sprites. That is the only game state the HUD writes, and it only
// happens while the pause menu is closed.

#include "engine/ui/control.h"

namespace pello {

class PlayerCharacter;
class Singleton;

class LifeMeter : public Control {
    PELLO_CLASS(LifeMeter, Control)
public:
    // Top margins: hidden above the screen, shown in play, shown under the pause tabs.
    static constexpr double start_pos = -35;
    static constexpr double end_pos = 42;
    static constexpr double PAUSE_DROP = 18;
    static constexpr int FULL_HP = 8;
    static constexpr int COINS_PER_HP = 5;
    // Frames (at 60 per second) at full health before the meter slides away.
    static constexpr double RECHANGE_FRAMES = 180;

    static void bind(ClassBinder<LifeMeter>& b);

    // The top margin for the current progress and target, in HUD pixels.
    double target_margin() const;

    double end_adjust = end_pos;
    double progress = 0;
    bool act = false;
    double rechange_timer = 0;
    bool rechange_moving = false;
    int save_count = FULL_HP;
    int coin_save = 0;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    PlayerCharacter* player() const;
    void apply_brightness();
    void step_health(PlayerCharacter& p, double dmod);
    void convert_coins(PlayerCharacter& p);
    void set_filler_frame(int hp);
};

}  // namespace pello

#pragma once
// WaterMeter: the water pack's gauge in the HUD: the nozzle icon, the water left as a number
// and a column with a moving surface and bubbles, the pack's power as a second column, and
// flashes when the water refills or the power is full again. Hidden without a nozzle.
//
// The columns are one-pixel-high rectangles stretched by their vertical scale; the scene puts
// each at its column's bottom, and this sets their heights and moves their tops.

#include "engine/render/sprite.h"

namespace pello {

class PlayerCharacter;

class WaterMeter : public Sprite {
    PELLO_CLASS(WaterMeter, Sprite)
public:
    // Column heights in pixels at 100 % water and power.
    static constexpr double WATER_HEIGHT = 79;
    static constexpr double POWER_HEIGHT = 83;
    // The moving mask's period, pixels.
    static constexpr double MASK_PERIOD = 83;

    static void bind(ClassBinder<WaterMeter>& b);

    // Shows the icon of the current nozzle and the number, or hides the meter without one.
    void refresh();
    // What the number reads for a water level ("INF", "0" to "99"); empty at exactly 100,
    // where the full marker shows instead.
    static std::string water_text(double water);

    double power_prev = 100;
    double water_prev = 100;
    double icon_bob = 0;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    PlayerCharacter* player() const;
    void step_columns(const PlayerCharacter& p, double dmod);
    void step_flashes(const PlayerCharacter& p, double dmod);

    // Where the scene put the parts that move, taken on entering.
    double icon_y_ = 0;
    double surface_y_ = 0;
    double mask_y_ = 0;
    // The columns' bottoms: the scene places each column's rectangle there.
    double filler_bottom_ = 0;
    double power_bottom_ = 0;
};

}  // namespace pello

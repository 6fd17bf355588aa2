#pragma once
// Tickbox: a category's tick box in the feedback form.
//
// Pressing it (click, touch, or accept while focused) flips `pressed`. Ticking plays a short
// animation from frame 0 to the ticked frame 2 and the "Confirm" sound; unticking shows
// frame 0 at once and plays "Back". set_pressed() is for code: no animation, no sound.
// The box is drawn from lines rather than a sprite sheet, one picture per frame.

#include "engine/ui/base_button.h"

namespace pello {

class Tickbox : public BaseButton {
    PELLO_CLASS(Tickbox, BaseButton)
public:
    static constexpr int FRAME_UNTICKED = 0;
    static constexpr int FRAME_TICKED = 2;
    // Seconds each frame of the ticking animation stays up.
    static constexpr double FRAME_TIME = 1.0 / 15;
    static constexpr double SIDE = 10;

    Tickbox();
    static void bind(ClassBinder<Tickbox>& b);

    void set_pressed(bool value);
    // What a press does: flips `pressed` with the animation and the sound.
    void toggle();
    int get_frame() const { return frame_; }
    bool is_animating() const { return animating_; }

    bool pressed = false;

protected:
    void _pressed() override;
    void _process(double delta) override;
    void _draw() override;
    Vector2 _get_minimum_size() const override { return Vector2(SIDE, SIDE); }

private:
    void show_frame(int frame);

    int frame_ = FRAME_UNTICKED;
    bool animating_ = false;
    double frame_time_ = 0;
};

}  // namespace pello

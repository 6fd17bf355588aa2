#pragma once
// StartText: the line that invites the player to start, centred at three quarters of the
// window height at twice the title scale. It stays hidden for 150 frames (while the logo
// lands) and then fades in over 10. On touch devices it asks for a tap instead of showing
// the text the scene gives it.
//
// Its own opacity (self modulate) does the fade in; the title fades the whole line (modulate)
// out and in as the menu opens and closes, so the two never fight.

#include <string>

#include "engine/ui/label.h"

namespace pello {

class StartText : public Label {
    PELLO_CLASS(StartText, Label)
public:
    static constexpr double WAIT_FRAMES = 150;
    static constexpr double FADE_FRAMES = 10;
    static constexpr const char* TOUCH_TEXT = "Tap the screen to start!";

    static void bind(ClassBinder<StartText>& b);

    double frames = 0;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    std::string scene_text_;
};

}  // namespace pello

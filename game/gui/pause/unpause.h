#pragma once
// Unpause: the touch-screen button that closes the pause menu. It presses and releases the
// "pause" action as a key would, and the HUD closes the menu as for the key. It only acts
// once the menu has fully faded in, so the touch that opened the menu cannot close it, and
// not while the feedback form is open over the game; a press it made is always let go.

#include "engine/ui/button.h"

namespace pello {

class Unpause : public Button {
    PELLO_CLASS(Unpause, Button)
public:
    static void bind(ClassBinder<Unpause>& b);

    void _on_Unpause_button_down();
    void _on_Unpause_button_up();

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    bool may_act() const;
    // This button pressed "pause" and has not let go of it yet.
    bool holding_pause_ = false;
};

}  // namespace pello

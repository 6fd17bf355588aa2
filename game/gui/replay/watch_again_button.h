#pragma once
// WatchAgainButton: "Watch Again" on a menu over a room: plays the run in this room so far,
// from where it began (ReplayKeeper::watch_current_run). When the watcher leaves, the room is
// exactly as it was and the menu the button is on comes back: the pause menu opens again, the
// shine's end screen shows again. Greyed out while there is no run to watch.

#include <functional>

#include "engine/ui/button.h"

namespace pello {

class WatchAgainButton : public Button {
    PELLO_CLASS(WatchAgainButton, Button)
public:
    static void bind(ClassBinder<WatchAgainButton>& b);

    // What to do to hide the menu for the watch and to bring it back afterwards; the pause
    // menu's when not set.
    std::function<void()> hide_menu;
    std::function<void()> show_menu;

    // What pressing it does.
    void watch();

protected:
    void _ready() override;
    void _process(double delta) override;
    void _pressed() override;
};

}  // namespace pello

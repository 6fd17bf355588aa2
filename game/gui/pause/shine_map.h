#pragma once
// ShineMap: the pause menu's map page: a list of courses that scrolls by steps of the
// "scroll_up" / "scroll_down" actions, eased, with a handle showing where the list stands.

#include "engine/ui/control.h"

namespace pello {

class ShineMap : public Control {
    PELLO_CLASS(ShineMap, Control)
public:
    static constexpr int main_count = 2;
    static constexpr int mini_count = 1;
    // Heights of a main course's entry and a mini course's.
    static constexpr double MAIN_HEIGHT = 166;
    static constexpr double MINI_HEIGHT = 113;
    static constexpr double max_height = main_count * MAIN_HEIGHT + mini_count * MINI_HEIGHT;
    static constexpr double SCROLL_STEP = 20;
    // Interface pixels above and below the handle's track.
    static constexpr double TRACK_TOP = 54;
    static constexpr double TRACK_BOTTOM = 51;

    static void bind(ClassBinder<ShineMap>& b);

    // Places the scroll handle for the list's position.
    void refresh_scroll();

    double target_scroll = 0;

protected:
    void _process(double delta) override;

private:
    Control* courses() const;
    Control* scroll() const;
};

}  // namespace pello

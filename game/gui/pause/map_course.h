#pragma once
// MapCourse: one course on the pause menu's map page: a grid of its coins and the nozzle
// icons found there. On a wide window the coins lie in one row of six beside the icons; on a
// narrow one they stack in two columns.

#include "engine/ui/control.h"

namespace pello {

class MapCourse : public Control {
    PELLO_CLASS(MapCourse, Control)
public:
    // Width over height above which the wide layout is used.
    static constexpr double WIDE_ASPECT = 1.474;

    static void bind(ClassBinder<MapCourse>& b);

    // Picks the layout for the current window.
    void resize();
    // The same for a window of `width` x `height` pixels (nothing for a zero height).
    void layout_for(double width, double height);

protected:
    void _ready() override;
};

}  // namespace pello

#pragma once
// TrafficButton: one of the feedback form's three mood buttons (negative, neutral,
// positive). A toggle button: on the first frame it is pressed it takes its tint `color`,
// releases its sibling mood buttons and plays "Next"; while not pressed it is untinted.
// `save_press` remembers last frame's state, which is what makes "the first frame" known.

#include "engine/math/color.h"
#include "engine/ui/button.h"

namespace pello {

class TrafficButton : public Button {
    PELLO_CLASS(TrafficButton, Button)
public:
    TrafficButton();
    static void bind(ClassBinder<TrafficButton>& b);

    Color color = Color(1, 1, 1);
    bool save_press = false;

protected:
    void _process(double delta) override;
};

}  // namespace pello

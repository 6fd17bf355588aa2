#pragma once
// TouchControlSwitch: sets Singleton's touch_control when it enters, to `enabled`. Test
// rooms and screenshots use it to show the touch buttons on a desktop, where touch control
// starts off.

#include "engine/core/node.h"

namespace pello {

class TouchControlSwitch : public Node {
    PELLO_CLASS(TouchControlSwitch, Node)
public:
    static void bind(ClassBinder<TouchControlSwitch>& b);

    bool enabled = true;

protected:
    void _ready() override;
};

}  // namespace pello

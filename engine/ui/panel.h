#pragma once
// Panel: a control that only draws the theme's "panel" style (flat or nine-patch).

#include "engine/ui/control.h"

namespace pello {

class Panel : public Control {
    PELLO_CLASS(Panel, Control)

protected:
    void _draw() override;
};

}  // namespace pello

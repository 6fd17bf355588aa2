#pragma once
// SwapSides: the touch settings' button that mirrors the touch layout between the left and
// right corners of the screen.

#include "engine/ui/button.h"

namespace pello {

class SwapSides : public Button {
    PELLO_CLASS(SwapSides, Button)
public:
    static void bind(ClassBinder<SwapSides>& b);

protected:
    void _pressed() override;
};

}  // namespace pello

#pragma once
// ChangeSize: a size button of the touch settings. `step` +1 (SizeUp) makes the touch
// buttons one size larger, without limit; -1 (SizeDown) one size smaller, but never below 2,
// the size the game starts with on its base window.

#include "engine/ui/button.h"

namespace pello {

class ChangeSize : public Button {
    PELLO_CLASS(ChangeSize, Button)
public:
    static constexpr int MIN_SHRUNK_SCALE = 2;

    static void bind(ClassBinder<ChangeSize>& b);

    // The button scale after one press of a button with `step`.
    static int next_scale(int scale, int step);

    int step = 1;

protected:
    void _pressed() override;
};

}  // namespace pello

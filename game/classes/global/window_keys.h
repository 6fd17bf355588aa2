#pragma once
// WindowKeys: the window's keys, read every frame for the whole game. "fullscreen" switches
// fullscreen on and off (not in a browser, where the page owns that); "screen+" and
// "screen-" grow and shrink the window through the whole multiples of the base size
// 640 x 360 (a window resized by hand goes to one of them first), never beyond the screen and
// never below one step.

#include "engine/core/node.h"
#include "engine/math/vector2.h"

namespace pello {

class WindowKeys : public Node {
    PELLO_CLASS(WindowKeys, Node)
public:
    WindowKeys();

    // The window size after "screen+" / "screen-" (`grow` true / false) for a window of
    // `window` on a screen of `screen`; `window` itself when the step is refused.
    static Vector2i stepped_size(Vector2i window, Vector2i screen, bool grow);

protected:
    void _process(double delta) override;
};

}  // namespace pello

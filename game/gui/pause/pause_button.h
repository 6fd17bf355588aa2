#pragma once
// PauseButton: one tab along the top of the pause menu. A toggle button; pressing it releases
// the other tabs, pressing it again releases it. Its `Stars` strip scrolls while it is
// pressed or hovered and eases to rest otherwise, with the pressed or released texture.

#include <memory>

#include "engine/ui/button.h"

namespace pello {

class Polygon2D;
class Texture;

class PauseButton : public Button {
    PELLO_CLASS(PauseButton, Button)
public:
    // Where the label's top edge sits, released and pressed (pressed reads as pushed in).
    static constexpr double TEXT_TOP_RELEASED = -8;
    static constexpr double TEXT_TOP_PRESSED = -7;

    PauseButton();
    static void bind(ClassBinder<PauseButton>& b);

    // Stretches the strip over the button's width.
    void resize();
    // One frame of the strip's scroll (also the frame step's).
    void step_scroll(double dmod);

    std::shared_ptr<Texture> texture_off;
    std::shared_ptr<Texture> texture_on;
    double scroll = 0;
    int scroll_goal = 0;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _draw() override;
    void _toggled(bool pressed) override;

private:
    Polygon2D* stars() const;
};

}  // namespace pello

#pragma once
// LdScrollBar: the thin bar beside the designer's item list that shows which part of the
// list is in view. The item pane works out the thumb from the list's top margin every frame
// and hands it over with set_thumb; a press or drag on the bar reports where, as a fraction
// from 0 (top) to 1 (bottom) of the thumb's travel, to `on_seek`.

#include <functional>

#include "engine/ui/control.h"

namespace pello {

class LdScrollBar : public Control {
    PELLO_CLASS(LdScrollBar, Control)
public:
    static void bind(ClassBinder<LdScrollBar>& b);

    // Thumb top and height in the bar's own pixels.
    void set_thumb(real_t top, real_t height);
    real_t get_thumb_top() const { return thumb_top_; }
    real_t get_thumb_height() const { return thumb_height_; }
    std::function<void(real_t)> on_seek;

protected:
    void _draw() override;
    void _gui_input(InputEvent& event) override;

private:
    real_t thumb_top_ = 0;
    real_t thumb_height_ = 0;
};

}  // namespace pello

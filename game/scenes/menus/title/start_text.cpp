/*
 * Keeps a label's wording, place and opacity up to date each frame, so a change of window size or
 * of touch control shows at once.
 */
#include "game/scenes/menus/title/start_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"
#include "game/classes/global/singleton.h"
#include "game/gui/options/menu_helpers.h"
#include "game/scenes/menus/title/title.h"

namespace pello {

void StartText::bind(ClassBinder<StartText>& b) { b.field("frames", &StartText::frames, PropertyUsage::NONE); }

void StartText::_ready() {
    // Kept because _process() may overwrite the label's text, and the scene's wording is needed
    // again if touch control goes off.
    scene_text_ = get_text();
    set_self_modulate(get_self_modulate().with_alpha(0));
}

void StartText::_process(double delta) {
    frames += 60 * delta;
    Singleton* singleton = Singleton::of(*this);
    // The conditional yields a temporary string, which the const reference keeps alive until the
    // end of the function.
    const std::string& wanted = singleton && singleton->touch_control ? std::string(TOUCH_TEXT) : scene_text_;
    if (get_text() != wanted) set_text(wanted);

    const double s = 2 * Title::scale_of(*this);
    const Vector2 window = menu_window_size(*this);
    const Vector2 size = get_combined_minimum_size();
    set_size(size);
    // Scaling about the top middle keeps the line centred: 200 wide in a 1280 window it sits at
    // 540, and its middle stays at 640 at any scale.
    set_pivot_offset(Vector2(size.x / 2, 0));
    set_scale(Vector2(s, s));
    set_position(Vector2(std::round(window.x / 2 - size.x / 2), std::round(window.y * 0.75)));

    // Stays 0 up to frame 150, is 0.5 at 155 and holds at 1 from 160 on.
    const double a = std::clamp((frames - WAIT_FRAMES) / FADE_FRAMES, 0.0, 1.0);
    set_self_modulate(get_self_modulate().with_alpha(float(a)));
}

}  // namespace pello

/*
 * Makes sibling toggle buttons exclusive by polling the pressed state every frame instead of
 * waiting for a press signal.
 */
#include "game/scenes/menus/feedback/traffic_button.h"

#include "engine/core/class_binder.h"
#include "game/scenes/menus/feedback/feedback_sound.h"

namespace pello {

TrafficButton::TrafficButton() {
    set_toggle_mode(true);
    set_focus_mode(FOCUS_ALL);
}

void TrafficButton::bind(ClassBinder<TrafficButton>& b) {
    b.field("color", &TrafficButton::color).field("save_press", &TrafficButton::save_press);
}

void TrafficButton::_process(double /*delta*/) {
    if (!is_pressed()) {
        save_press = false;
        set_self_modulate(Color(1, 1, 1));
        return;
    }
    if (save_press) return;
    save_press = true;
    set_self_modulate(color);
    if (Node* parent = get_parent()) {
        for (Node* sibling : parent->get_children()) {
            auto* other = object_cast<TrafficButton>(sibling);
            if (other && other != this) {
                other->set_pressed_no_signal(false);
                // Resetting the flag here, not in the sibling's own `_process`, lets it count as
                // newly pressed even if it is pressed again before that runs.
                other->save_press = false;
                other->set_self_modulate(Color(1, 1, 1));
            }
        }
    }
    FeedbackSound::play(*this, "Next");
}

}  // namespace pello

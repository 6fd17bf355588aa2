/*
 * Turns mouse and "ui_accept" input into button presses. `_gui_input` calls `press_down` and
 * `press_up`, and the one matching the action mode calls `act`, which flips a toggle through
 * `set_pressed` and then emits "pressed". `pressing_` means the input is held right now, while
 * `pressed_` is the lasting state of a toggle button.
 */
#include "engine/ui/base_button.h"

#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button_group.h"

namespace pello {

BaseButton::BaseButton() { set_focus_mode(FOCUS_ALL); }

BaseButton::~BaseButton() {
    // The group was given a raw pointer to this button, so it has to be told before the button
    // goes.
    if (group_) group_->leave(this);
}

void BaseButton::bind(ClassBinder<BaseButton>& b) {
    b.property("disabled", &BaseButton::is_disabled, &BaseButton::set_disabled)
        .property("toggle_mode", &BaseButton::is_toggle_mode, &BaseButton::set_toggle_mode)
        .property("pressed", [](const BaseButton& x) { return x.pressed_; }, &BaseButton::set_pressed)
        .property("action_mode", [](const BaseButton& x) { return int(x.action_mode_); },
                  [](BaseButton& x, int m) { x.set_action_mode(ActionMode(m)); })
        .property("group", &BaseButton::get_button_group, &BaseButton::set_button_group)
        .method("is_pressed", &BaseButton::is_pressed)
        .signal("pressed")
        .signal("toggled", {"button_pressed"})
        .signal("button_down")
        .signal("button_up");
}

void BaseButton::set_disabled(bool d) {
    disabled_ = d;
    if (d) {
        // With `pressing_` cleared, a release that arrives later is ignored by `press_up`: no
        // "button_up" and no action.
        pressing_ = pressing_inside_ = false;
        if (has_focus()) release_focus();
    }
    update();
}

// Neither the listeners nor the group hear of this change.
void BaseButton::set_pressed_no_signal(bool p) {
    if (!toggle_mode_) return;
    pressed_ = p;
    update();
}

// Setting the current state again does nothing, so "toggled" fires only on a change. The new state
// is stored first, so the group and listeners already see it.
void BaseButton::set_pressed(bool p) {
    if (!toggle_mode_ || pressed_ == p) return;
    pressed_ = p;
    if (p && group_) group_->pressed(this);
    update();
    emit_signal("toggled", p);
    _toggled(p);
}

void BaseButton::set_button_group(std::shared_ptr<ButtonGroup> group) {
    // The old group must be left before its pointer is replaced. Clearing the group later leaves
    // toggle mode on.
    if (group_) group_->leave(this);
    group_ = std::move(group);
    if (group_) {
        group_->join(this);
        toggle_mode_ = true;
    }
}

void BaseButton::act() {
    if (toggle_mode_) {
        // A grouped button that is down stays down unless the group lets it go.
        if (pressed_ && group_ && !group_->allow_unpress) {
            // The click still counts as "pressed", but there is no "toggled" because the state
            // stays as it was.
            emit_signal("pressed");
            _pressed();
            return;
        }
        set_pressed(!pressed_);
    }
    emit_signal("pressed");
    _pressed();
}

void BaseButton::press_down() {
    pressing_ = true;
    pressing_inside_ = true;
    update();
    // A "button_down" handler may free this button, so the id is copied first and looked up before
    // any member is touched again.
    ObjectId self = get_instance_id();
    emit_signal("button_down");
    if (!ObjectDB::get(self)) return;
    if (action_mode_ == ACTION_MODE_PRESS) act();
}

void BaseButton::press_up(bool inside) {
    // Ignores a release whose press did not start on this button or was cancelled.
    if (!pressing_) return;
    pressing_ = false;
    update();
    ObjectId self = get_instance_id();
    emit_signal("button_up");
    if (!ObjectDB::get(self)) return;
    if (action_mode_ == ACTION_MODE_RELEASE && inside) act();
}

void BaseButton::_gui_input(InputEvent& event) {
    if (disabled_) {
        if (event.is_mouse_button()) accept_event();
        return;
    }
    if (event.is_mouse_button() && event.button_index == MouseButton::Left) {
        if (event.pressed) press_down();
        else press_up(has_point(event.position));
        accept_event();
        return;
    }
    // Dragging off the button only changes its look; the press stays alive, and the position at
    // release decides whether it acts.
    if (event.is_mouse_motion() && pressing_) {
        bool inside = has_point(event.position);
        if (inside != pressing_inside_) {
            pressing_inside_ = inside;
            update();
        }
        return;
    }
    SceneTree* tree = get_tree();
    // Echo events are skipped so that holding the key does not press again and again.
    if (tree && !event.is_echo() && tree->get_input().get_input_map().has_action("ui_accept") &&
        tree->get_input().get_input_map().event_is_action(event, "ui_accept")) {
        if (event.is_pressed()) press_down();
        else press_up(true);
        accept_event();
    }
}

BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (disabled_) return DRAW_DISABLED;
    bool down = (pressing_ && pressing_inside_) || (toggle_mode_ && pressed_);
    if (down) return is_hovered() ? DRAW_HOVER_PRESSED : DRAW_PRESSED;
    return is_hovered() ? DRAW_HOVER : DRAW_NORMAL;
}

void BaseButton::_engine_notification(int what) {
    Super::_engine_notification(what);
    if (what == NOTIFICATION_FOCUS_EXIT && pressing_ && !get_gui()) pressing_ = false;
    // The draw mode depends on hovering, so entering or leaving needs a redraw.
    if (what == NOTIFICATION_MOUSE_ENTER || what == NOTIFICATION_MOUSE_EXIT) update();
}

}  // namespace pello

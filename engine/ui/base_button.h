#pragma once
// BaseButton: press and toggle behaviour shared by every button kind.
//
// A press is a left-button press (or touch) on the button, or "ui_accept" while it has the
// focus. With ACTION_MODE_RELEASE (the default) the button acts when the press ends over it:
// dragging off before letting go cancels. With ACTION_MODE_PRESS it acts at once. A toggle
// button flips `pressed` when it acts and reports "toggled"; in a ButtonGroup it can only be
// pressed (unless the group allows unpressing) and releases the other members.
// Signals: "button_down", "button_up", "pressed", "toggled"(pressed).

#include <memory>

#include "engine/ui/control.h"

namespace pello {

class ButtonGroup;

class BaseButton : public Control {
    PELLO_CLASS(BaseButton, Control)

public:
    enum ActionMode : int { ACTION_MODE_PRESS, ACTION_MODE_RELEASE };
    enum DrawMode : int { DRAW_NORMAL, DRAW_PRESSED, DRAW_HOVER, DRAW_DISABLED, DRAW_HOVER_PRESSED };

    BaseButton();
    ~BaseButton() override;
    static void bind(ClassBinder<BaseButton>& b);

    bool is_disabled() const { return disabled_; }
    void set_disabled(bool d);
    bool is_toggle_mode() const { return toggle_mode_; }
    void set_toggle_mode(bool t) { toggle_mode_ = t; }
    // Pressed state of a toggle button; setting it emits "toggled" when it changes.
    bool is_pressed() const { return toggle_mode_ ? pressed_ : pressing_; }
    void set_pressed(bool p);
    // Same without any signal (restoring saved state).
    void set_pressed_no_signal(bool p);
    ActionMode get_action_mode() const { return action_mode_; }
    void set_action_mode(ActionMode m) { action_mode_ = m; }
    const std::shared_ptr<ButtonGroup>& get_button_group() const { return group_; }
    void set_button_group(std::shared_ptr<ButtonGroup> group);
    // True between press and release while the pointer is over the button.
    bool is_pressing() const { return pressing_ && pressing_inside_; }
    DrawMode get_draw_mode() const;

protected:
    void _gui_input(InputEvent& event) override;
    void _engine_notification(int what) override;
    // Hook for subclasses, after the signals.
    virtual void _pressed() {}
    virtual void _toggled(bool /*pressed*/) {}

private:
    friend class ButtonGroup;
    void act();
    void press_down();
    void press_up(bool inside);

    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool pressed_ = false;
    bool pressing_ = false;
    bool pressing_inside_ = false;
    ActionMode action_mode_ = ACTION_MODE_RELEASE;
    std::shared_ptr<ButtonGroup> group_;
};

}  // namespace pello

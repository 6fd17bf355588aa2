#pragma once
// RebindOption: one line of the key-binding list: the action's translated name on the left,
// its bound inputs on the right, and a toggle button over both.
//
// A left click starts listening (the labels turn green); the next key (press or release),
// pad button, or stick tilted past a quarter of its travel is added to the action's inputs,
// and the bindings file is written at once. Mouse input never binds, so the click that
// started listening cannot bind itself. A right click clears every input of the action and
// writes the file too.
//
// With the keyboard or a pad the entry is focused like any button: accept (Enter, the pad's
// A) starts listening, and the release of that same key or button is let by, so what binds
// is the next input; "ui_clear_binding" (Delete, Backspace, the pad's X) clears the entry.
//
// The input list is rewritten every frame: pads can be plugged in or swapped (which changes
// the button names) and the locale can change while the page is open.

#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/ui/button.h"

namespace pello {

class Label;

class RebindOption : public Button {
    PELLO_CLASS(RebindOption, Button)
public:
    // A stick must be tilted this far before it binds, so a resting stick never does.
    static constexpr real_t AXIS_THRESHOLD = 0.25;
    static constexpr Color LISTENING_COLOR{0.5f, 1.0f, 0.45f, 1.0f};
    static constexpr Color HOVER_COLOR{0.5f, 0.91f, 0.94f, 1.0f};
    static constexpr Color IDLE_COLOR{1, 1, 1, 1};

    RebindOption();
    static void bind(ClassBinder<RebindOption>& b);

    // The label shown for a rebindable action ("pound" -> "Ground Pound"); the action's own
    // name for one that is not in the list. Untranslated: the label is the translation key.
    static std::string action_label(std::string_view action);

    void update_list();
    // The inputs as the list shows them, joined with ", ".
    std::string join_action_array(const std::vector<InputEvent>& inputs) const;
    // The button label set of the first connected pad (0, 1 or 2).
    int get_brand_id() const;
    // Stops listening: the button comes up and the labels turn white.
    void unpress();
    // The name of a stick direction, or "" for an axis without one.
    std::string get_joypad_motion_name(int axis, real_t value) const;

    bool is_listening() const { return is_pressed(); }
    // With the entry focused (keyboard or pad), this action clears its inputs as a right
    // click does.
    static constexpr const char* CLEAR_ACTION = "ui_clear_binding";

    const std::string& get_action_id() const { return action_id_; }
    void set_action_id(const std::string& action);
    Vector2 get_label_scale() const { return label_scale_; }
    void set_label_scale(Vector2 scale);

protected:
    void _ready() override;
    void _process(double delta) override;
    void _input(InputEvent& event) override;
    void _gui_input(InputEvent& event) override;
    void _toggled(bool pressed) override;
    void _engine_notification(int what) override;
    Vector2 _get_minimum_size() const override;

private:
    Label* action_name() const;
    Label* key_list() const;
    void ensure_labels();
    void set_label_color(Color color);
    void layout_labels();
    void save_bindings();
    void clear_bindings();
    static bool same_input(const InputEvent& a, const InputEvent& b);

    std::string action_id_;
    std::optional<InputEvent> starter_;
    Vector2 label_scale_{1, 1};
};

}  // namespace pello

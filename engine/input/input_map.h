#pragma once
// The action map: named actions ("jump", "ui_accept", "ld_place"), each with a dead zone and
// an ordered list of bound inputs (keys, mouse buttons, pad buttons, pad axis directions).
//
// Actions keep the order in which they were added, which is the project file's order: the
// key-bindings file and the options screen walk them in that order. A binding is an
// InputEvent with only its identifying fields set (see `normalized_binding`): key bindings
// ignore modifiers, pad bindings match every pad, and an axis binding stores its direction as
// -1 or 1 in `axis_value`.
//
// The project file (data/project/input_map.json) looks like
//   {"actions": [
//     {"name": "jump", "deadzone": 0.5, "events": [{"key": "Space"}, {"joy_button": "A"}]},
//     {"name": "left", "events": [{"key": "Left"}, {"joy_axis": "LeftX", "direction": -1}]}
//   ]}
// "deadzone" is optional. Keys, buttons and axes are written by name; numbers are accepted
// too. Loading is all or nothing: a file with any bad entry changes nothing and every bad
// entry is reported with the file name and its place ("actions[3] (\"jump\"): events[1]: ...").

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/input_event.h"

namespace pello {

// How an event relates to one action: whether it presses it, and how hard (0 to 1).
struct ActionMatch {
    bool pressed = false;
    real_t strength = 0;
    int binding = -1;  // index of the binding that matched; -1 for action events
};

struct InputAction {
    std::string name;
    real_t deadzone = 0.5;
    std::vector<InputEvent> events;
};

class InputMap {
public:
    // A stick counts as a direction once pushed past half way: far enough that resting
    // drift and a sloppy diagonal do not trigger the neighbouring direction.
    static constexpr real_t DEFAULT_DEADZONE = 0.5;

    // False (and nothing changes) if the name is empty or already taken.
    bool add_action(std::string_view name, real_t deadzone = DEFAULT_DEADZONE);
    void erase_action(std::string_view name);
    bool has_action(std::string_view name) const;
    void clear();

    // Action names in map order.
    std::vector<std::string> get_actions() const;
    const std::vector<InputAction>& get_action_entries() const { return actions_; }

    real_t action_get_deadzone(std::string_view action) const;
    void action_set_deadzone(std::string_view action, real_t deadzone);

    // Adds `event` as a binding, reduced to the fields that identify the input (a key press
    // with Ctrl held binds the bare key; a stick pushed left binds the axis direction). Adding
    // an input that is already bound does nothing. False for an unknown action or an event
    // kind that cannot be bound (motion, touch, action events).
    bool action_add_event(std::string_view action, const InputEvent& event);
    bool action_has_event(std::string_view action, const InputEvent& event) const;
    void action_erase_event(std::string_view action, const InputEvent& event);
    void action_erase_events(std::string_view action);
    // The bindings of an action in order; empty for an unknown action.
    const std::vector<InputEvent>& get_action_list(std::string_view action) const;

    // Whether `event` concerns `action`: a bound input pressed or released, or an action event
    // with that name. An axis bound in one direction also matches motion toward the other
    // side, as a release, so that swinging the stick across lets go of the action.
    bool event_is_action(const InputEvent& event, std::string_view action, ActionMatch* match = nullptr) const;

    // One binding against one event, with the action's dead zone.
    static bool binding_matches(const InputEvent& binding, const InputEvent& event, real_t deadzone,
                                ActionMatch* match = nullptr);
    // The event as stored in a binding; type None when the kind cannot be bound.
    static InputEvent normalized_binding(const InputEvent& event);

    // Replaces the whole map with the file's content. On any error the map is left as it was,
    // false is returned and the errors (one per line, each starting with `source_name`) go to
    // `error`, or to standard error when `error` is null.
    bool load_from_json(std::string_view text, std::string_view source_name, std::string* error = nullptr);
    // Reads a file by virtual path ("res://project/input_map.json") and loads it.
    bool load_from_file(std::string_view path, std::string* error = nullptr);
    // The map in the file format above, one action per line; load_from_json reads it back to
    // the same map.
    std::string to_json() const;

private:
    InputAction* find(std::string_view name);
    const InputAction* find(std::string_view name) const;
    void rebuild_index();

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<InputAction> actions_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
};

}  // namespace pello

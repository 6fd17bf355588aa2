/*
 * Converts the bindings of chosen input actions to short text entries in JSON and back. For
 * writing, entry_of turns each event into its text or skips it; for reading, binding_of parses the
 * text and tells a malformed entry from an unknown kind. Both sides must agree on the kind letters
 * and the separator. Reading collects an action's usable events first and only then replaces what
 * the map holds, while the faults gather in one text that also decides the return value.
 */
#include "game/classes/global/input_bindings.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>


namespace pello {

namespace {

bool is_listed(std::span<const std::string_view> actions, std::string_view name) {
    return std::find(actions.begin(), actions.end(), name) != actions.end();
}

// The whole text has to be a number that fits an int: "12x", an empty text, a leading space and an
// overflowing value all give nullopt. A minus sign is accepted, which axis directions need.
std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Enum values are written as plain numbers, so renumbering an enum would change what saved files
// mean. Axis 1 pushed to -1.0 becomes "a:1;-1".
std::optional<std::string> entry_of(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::Key:
            return "k:" + std::to_string(static_cast<int>(e.keycode));
        case InputEventType::JoypadButton:
            return "b:" + std::to_string(static_cast<int>(e.joy_button));
        case InputEventType::JoypadMotion:
            return "a:" + std::to_string(static_cast<int>(e.axis)) + ";" + std::to_string(static_cast<int>(e.axis_value));
        default:
            return std::nullopt;
    }
}

// One entry as a binding. nullopt with `error` set for a malformed entry; nullopt with
// `unknown_kind` set for a kind letter that is not k, b or a.
std::optional<InputEvent> binding_of(std::string_view entry, std::string* error, bool* unknown_kind) {
    // The length test protects the index after it. "k" fails here, while "k:" passes with an empty
    // body and fails later as a value that is not a number.
    if (entry.size() < 2 || entry[1] != ':') {
        *error = "\"" + std::string(entry) + "\" is not of the form kind:value";
        return std::nullopt;
    }
    std::string_view body = entry.substr(2);
    // A `break` leads to the shared message about a bad value below the switch; only an unknown
    // letter leaves from inside it without setting `error`.
    switch (entry[0]) {
        case 'k':
            if (auto code = parse_int(body)) return InputEvent::make_key(static_cast<Key>(*code), true);
            break;
        case 'b':
            if (auto button = parse_int(body)) return InputEvent::make_joy_button(ANY_DEVICE, static_cast<JoyButton>(*button), true);
            break;
        case 'a': {
            size_t semi = body.find(';');
            // Both numbers are required, so "a:1" is refused.
            if (semi == std::string_view::npos) break;
            auto axis = parse_int(body.substr(0, semi));
            auto value = parse_int(body.substr(semi + 1));
            if (axis && value) return InputEvent::make_joy_motion(ANY_DEVICE, static_cast<JoyAxis>(*axis), *value);
            break;
        }
        default:
            *unknown_kind = true;
            return std::nullopt;
    }
    *error = "\"" + std::string(entry) + "\" has a value that is not a whole number";
    return std::nullopt;
}

}  // namespace

std::string input_bindings_to_json(const InputMap& map, std::span<const std::string_view> actions) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const InputAction& action : map.get_action_entries()) {
        if (!is_listed(actions, action.name)) continue;
        for (const InputEvent& e : action.events) {
            // The first push_back creates the action's list, so an action with nothing to write
            // gets no key at all. ordered_json keeps the keys in the order of the map's actions.
            if (auto entry = entry_of(e)) out[action.name].push_back(*entry);
        }
    }
    return out.dump();
}

bool input_bindings_from_json(InputMap& map, std::span<const std::string_view> actions, const Json& doc, bool complete,
                              std::string* problems) {
    std::string faults;
    auto fault = [&](std::string_view name, size_t index, const std::string& why) {
        // The index counts from 0, so [2] means the third entry.
        faults += "\"" + std::string(name) + "\"[" + std::to_string(index) + "]: " + why + "\n";
    };
    // Goes through the listed actions, not the document, so names in `doc` that are not listed are
    // ignored without a fault.
    for (std::string_view name : actions) {
        if (!map.has_action(name)) continue;
        auto it = doc.find(std::string(name));
        if (it == doc.end()) {
            if (complete) map.action_erase_events(name);
            continue;
        }
        // Leaves before anything is erased, which is how the action keeps its bindings.
        if (!it->is_array()) {
            faults += "\"" + std::string(name) + "\" is " + json_type_name(*it) + ", not a list; its bindings stay\n";
            continue;
        }
        std::vector<InputEvent> events;
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            if (!entry.is_string()) {
                fault(name, i, "is " + json_type_name(entry) + ", not a text");
                continue;
            }
            std::string why;
            bool unknown_kind = false;
            if (auto binding = binding_of(entry.get_ref<const std::string&>(), &why, &unknown_kind)) {
                events.push_back(*binding);
            } else {
                fault(name, i, unknown_kind ? "unknown binding kind" : why);
            }
        }
        // Reached for every list, even one that is empty or has no usable entry; such an action
        // ends with no bindings.
        map.action_erase_events(name);
        for (const InputEvent& e : events) map.action_add_event(name, e);
    }
    if (!faults.empty() && faults.back() == '\n') faults.pop_back();
    if (problems) *problems = std::move(faults);
    // `faults` has been moved from when `problems` is set, so the answer must then come from
    // `problems`.
    return problems ? problems->empty() : faults.empty();
}

}  // namespace pello

/*
 * Keeps named actions with their bound inputs, answers whether an incoming event presses or
 * releases an action, and reads and writes the map as JSON. The actions sit in a vector that fixes
 * their order, and a hash index maps a name to its position there, so adding, erasing and clearing
 * must update both together. Events offered as bindings are first reduced to their identifying
 * fields, and lookups reduce the queried event the same way before comparing. Matching goes from
 * the action to its bindings one by one and picks the best result. Loading fills a separate map
 * and moves it over this one once no errors were found.
 */
#include "engine/input/input_map.h"

#include <cmath>
#include <cstdio>

#include "engine/io/file_access.h"
#include "engine/io/json.h"

namespace pello {

namespace {

// Assignment replaces whatever the caller's string held, so code with several errors must join
// them before calling this once.
void report(std::string* error, const std::string& text) {
    if (error) {
        *error = text;
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// Key codes are whole numbers of a modest size; anything larger in a file is a typo.
constexpr int MAX_KEY_CODE = 1 << 24;
// Input keeps held mouse buttons in a 32-bit mask.
constexpr int MAX_MOUSE_BUTTON = 32;

// Reads a key, button or axis given by name or number. `from_name` maps a name; `valid`
// bounds a number. Returns -1 with `why` filled on failure.
template <typename FromName, typename Valid>
int read_code(const Json& value, const char* what, FromName from_name, Valid valid, std::string& why) {
    // A quoted number is treated as a name: "65" for a key is looked up with key_from_name and
    // fails as an unknown key, while a bare 65 takes the number path below.
    if (value.is_string()) {
        std::string name = value.get<std::string>();
        if (auto code = from_name(name)) return static_cast<int>(*code);
        why = std::string("unknown ") + what + " \"" + name + "\"";
        return -1;
    }
    if (value.is_number_integer()) {
        // The range is checked in 64 bits before narrowing. 4294967297 would otherwise turn into 1
        // in the cast to a 32-bit int and pass as a real code.
        long long n = value.get<long long>();
        if (valid(n)) return static_cast<int>(n);
        why = std::string(what) + " number " + std::to_string(n) + " is out of range";
        return -1;
    }
    why = std::string(what) + " must be a name or a number, not " + json_type_name(value);
    return -1;
}

// One entry of an action's "events" array; type None with `why` filled on failure.
InputEvent read_binding(const Json& entry, std::string& why) {
    // The empty event returned on failure has type None, which is what the loader tests for, so
    // each failing path here also fills `why`.
    if (!entry.is_object()) {
        why = "must be an object, not " + json_type_name(entry);
        return {};
    }
    // Exactly one of these members must be present, since it decides what kind of binding the
    // entry is. An entry with both "key" and "joy_button" is refused rather than resolved by
    // order.
    static constexpr const char* KINDS[] = {"key", "mouse_button", "joy_button", "joy_axis"};
    const char* kind = nullptr;
    for (const char* k : KINDS) {
        if (!entry.contains(k)) continue;
        if (kind) {
            why = std::string("has both \"") + kind + "\" and \"" + k + "\"";
            return {};
        }
        kind = k;
    }
    if (!kind) {
        why = "needs one of \"key\", \"mouse_button\", \"joy_button\" or \"joy_axis\"";
        return {};
    }
    // Extra members are errors, so a misspelt field is reported instead of silently dropped.
    // "direction" is let through only beside "joy_axis"; next to "key" it counts as unknown. The
    // string_view makes the second test compare text, not pointers.
    for (const auto& [member, value] : entry.items()) {
        if (member != kind && !(member == "direction" && std::string_view(kind) == "joy_axis")) {
            why = "unknown field \"" + member + "\"";
            return {};
        }
    }

    const Json& value = entry.at(kind);
    std::string_view k = kind;
    if (k == "key") {
        int code = read_code(value, "key", key_from_name, [](long long n) { return n > 0 && n < MAX_KEY_CODE; }, why);
        return code < 0 ? InputEvent{} : InputEvent::make_key(static_cast<Key>(code), false);
    }
    // Mouse buttons count from 1, and a button occupies bit (index - 1) of the held mask, so 32 is
    // the last one that fits, at bit 31.
    if (k == "mouse_button") {
        int code = read_code(value, "mouse button", mouse_button_from_name,
                             [](long long n) { return n > 0 && n <= MAX_MOUSE_BUTTON; }, why);
        return code < 0 ? InputEvent{} : InputEvent::make_mouse_button(static_cast<MouseButton>(code), false);
    }
    // Pad buttons count from 0, so 0 (A) is valid here although it is refused for keys and mouse
    // buttons.
    if (k == "joy_button") {
        int code = read_code(value, "joypad button", joy_button_from_name,
                             [](long long n) { return n >= 0 && n < JOY_BUTTON_MAX; }, why);
        return code < 0 ? InputEvent{} : InputEvent::make_joy_button(ANY_DEVICE, static_cast<JoyButton>(code), false);
    }
    // The other three kinds have returned by now, so `kind` is "joy_axis".
    int code = read_code(value, "joypad axis", joy_axis_from_name,
                         [](long long n) { return n >= 0 && n < JOY_AXIS_MAX; }, why);
    if (code < 0) return {};
    auto dir = entry.find("direction");
    // The type test must come before get<int>(), which throws on a text value. It also refuses
    // -1.0, because a JSON number with a fraction part is not an integer to the library.
    if (dir == entry.end() || !dir->is_number_integer() || (dir->get<int>() != -1 && dir->get<int>() != 1)) {
        why = "\"joy_axis\" needs \"direction\": -1 or 1";
        return {};
    }
    return InputEvent::make_joy_motion(ANY_DEVICE, static_cast<JoyAxis>(code), dir->get<int>());
}

// The inverse of read_binding: a name is written where one exists, otherwise the bare number, so
// the result can be loaded again. The ordered JSON type keeps members in insertion order, which
// puts "joy_axis" before "direction".
nlohmann::ordered_json write_binding(const InputEvent& b) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    switch (b.type) {
        case InputEventType::Key:
            // key_name also returns text for unlisted codes, such as "Key 300", but key_from_name
            // does not accept that form. Such keys are therefore written as numbers.
            if (key_is_known(b.keycode)) {
                out["key"] = key_name(b.keycode);
            } else {
                out["key"] = static_cast<int>(b.keycode);
            }
            break;
        case InputEventType::MouseButton:
            // The name is used only if it can be looked up again; a button whose name does not map
            // back is saved by its index.
            if (mouse_button_from_name(mouse_button_name(b.button_index))) {
                out["mouse_button"] = mouse_button_name(b.button_index);
            } else {
                out["mouse_button"] = static_cast<int>(b.button_index);
            }
            break;
        case InputEventType::JoypadButton:
            if (auto name = joy_button_name(b.joy_button)) {
                out["joy_button"] = *name;
            } else {
                out["joy_button"] = static_cast<int>(b.joy_button);
            }
            break;
        case InputEventType::JoypadMotion:
            // The layout names axes 0 to 5, while bindings accept 0 to 9, so axes 6 to 9 are
            // written as numbers.
            if (auto name = joy_axis_name(b.axis)) {
                out["joy_axis"] = *name;
            } else {
                out["joy_axis"] = static_cast<int>(b.axis);
            }
            out["direction"] = b.axis_value < 0 ? -1 : 1;
            break;
        default: break;
    }
    return out;
}

}  // namespace

bool InputMap::add_action(std::string_view name, real_t deadzone) {
    if (name.empty() || has_action(name)) return false;
    // The dead zone is clamped to 0..1, so 1.5 is stored as 1. The push has to come before the
    // index entry, whose position is taken from the new size: the third action gets 2.
    actions_.push_back({std::string(name), clamp<real_t>(deadzone, 0, 1), {}});
    index_.emplace(std::string(name), actions_.size() - 1);
    return true;
}

void InputMap::erase_action(std::string_view name) {
    auto it = index_.find(name);
    if (it == index_.end()) return;
    // Erasing moves later actions down by one place, which leaves their indexed positions stale
    // until the rebuild. `name` is not read after this point, so it may be a view of the erased
    // action's own name.
    actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(it->second));
    rebuild_index();
}

// The transparent hash and comparison let the index be searched with a string_view, without
// building a std::string for the lookup.
bool InputMap::has_action(std::string_view name) const { return index_.find(name) != index_.end(); }

void InputMap::clear() {
    actions_.clear();
    index_.clear();
}

// Returns copies, so a caller may add or erase actions while walking the list.
std::vector<std::string> InputMap::get_actions() const {
    std::vector<std::string> names;
    names.reserve(actions_.size());
    for (const InputAction& a : actions_) names.push_back(a.name);
    return names;
}

real_t InputMap::action_get_deadzone(std::string_view action) const {
    const InputAction* a = find(action);
    return a ? a->deadzone : DEFAULT_DEADZONE;
}

// An unknown action is ignored without a message, and the value is clamped as in add_action.
void InputMap::action_set_deadzone(std::string_view action, real_t deadzone) {
    if (InputAction* a = find(action)) a->deadzone = clamp<real_t>(deadzone, 0, 1);
}

// Builds a fresh event instead of copying, which drops pressed state, position, modifiers and pad
// number. Ctrl+S pressed becomes plain S, not pressed. Kinds that cannot be bound and codes out of
// range give an event of type None.
InputEvent InputMap::normalized_binding(const InputEvent& event) {
    // Codes outside these ranges come only from damaged files; refusing them here keeps them
    // out of the map whichever loader read them.
    switch (event.type) {
        case InputEventType::Key: {
            int code = static_cast<int>(event.keycode);
            if (code <= 0 || code >= MAX_KEY_CODE) return {};
            return InputEvent::make_key(event.keycode, false);
        }
        case InputEventType::MouseButton: {
            int index = static_cast<int>(event.button_index);
            if (index < 1 || index > MAX_MOUSE_BUTTON) return {};
            return InputEvent::make_mouse_button(event.button_index, false);
        }
        case InputEventType::JoypadButton: {
            int index = static_cast<int>(event.joy_button);
            if (index < 0 || index >= JOY_BUTTON_MAX) return {};
            return InputEvent::make_joy_button(ANY_DEVICE, event.joy_button, false);
        }
        case InputEventType::JoypadMotion: {
            int index = static_cast<int>(event.axis);
            if (index < 0 || index >= JOY_AXIS_MAX) return {};
            // Just the sign survives: -0.75 from pad 2 becomes direction -1 on any pad. A value of
            // exactly 0 counts as direction 1.
            return InputEvent::make_joy_motion(ANY_DEVICE, event.axis, event.axis_value < 0 ? -1 : 1);
        }
        default: return {};
    }
}

bool InputMap::action_add_event(std::string_view action, const InputEvent& event) {
    InputAction* a = find(action);
    if (!a) {
        std::fprintf(stderr, "InputMap::action_add_event: no action \"%.*s\"\n", static_cast<int>(action.size()),
                     action.data());
        return false;
    }
    InputEvent binding = normalized_binding(event);
    // The check must follow normalization, because None also stands for a bindable kind with a bad
    // code. The message describes the event as it was passed in.
    if (binding.type == InputEventType::None) {
        std::fprintf(stderr, "InputMap::action_add_event: \"%s\" cannot be bound to an action\n",
                     event.as_text().c_str());
        return false;
    }
    // An input that is already bound reports success and keeps its place in the list, so adding it
    // again does not reorder the bindings.
    for (const InputEvent& b : a->events) {
        if (b.same_input(binding)) return true;
    }
    a->events.push_back(binding);
    return true;
}

bool InputMap::action_has_event(std::string_view action, const InputEvent& event) const {
    const InputAction* a = find(action);
    if (!a) return false;
    // Stored bindings are in reduced form, so the queried event is reduced too before the
    // comparison.
    InputEvent binding = normalized_binding(event);
    for (const InputEvent& b : a->events) {
        if (b.same_input(binding)) return true;
    }
    return false;
}

void InputMap::action_erase_event(std::string_view action, const InputEvent& event) {
    InputAction* a = find(action);
    if (!a) return;
    InputEvent binding = normalized_binding(event);
    // The remaining bindings keep their order, but those after an erased one move down, so a
    // binding index saved from an earlier ActionMatch may then point at another input.
    std::erase_if(a->events, [&](const InputEvent& b) { return b.same_input(binding); });
}

// The action itself stays, with its dead zone and its place in the order.
void InputMap::action_erase_events(std::string_view action) {
    if (InputAction* a = find(action)) a->events.clear();
}

const std::vector<InputEvent>& InputMap::get_action_list(std::string_view action) const {
    // Being static, the empty list outlives the call and can be returned by reference. For a known
    // action the reference points into the map and must not be kept across adding or erasing
    // actions.
    static const std::vector<InputEvent> NONE;
    const InputAction* a = find(action);
    return a ? a->events : NONE;
}

// The return value says that the event concerns this binding, not that it presses it: a key
// release returns true with `pressed` false. `match` is left untouched when false is returned.
bool InputMap::binding_matches(const InputEvent& b, const InputEvent& event, real_t deadzone, ActionMatch* match) {
    if (b.type != event.type) return false;
    bool pressed = false;
    real_t strength = 0;
    switch (event.type) {
        case InputEventType::Key:
            // Modifiers are not compared, so Ctrl+S also matches a binding to S.
            if (b.keycode != event.keycode) return false;
            pressed = event.pressed;
            strength = pressed ? 1 : 0;
            break;
        case InputEventType::MouseButton:
            if (b.button_index != event.button_index) return false;
            pressed = event.pressed;
            strength = pressed ? 1 : 0;
            break;
        case InputEventType::JoypadButton:
            if (b.joy_button != event.joy_button) return false;
            if (b.device != ANY_DEVICE && b.device != event.device) return false;
            pressed = event.pressed;
            strength = pressed ? 1 : 0;
            break;
        case InputEventType::JoypadMotion: {
            if (b.axis != event.axis) return false;
            if (b.device != ANY_DEVICE && b.device != event.device) return false;
            // Only the part of the motion toward the bound side counts.
            real_t amount = b.axis_value < 0 ? -event.axis_value : event.axis_value;
            // The comparison is strict: with a dead zone of 0.5, a push of exactly 0.5 is still a
            // release. For a binding to -1, a value of 0.75 gives an amount of -0.75, which is a
            // release too.
            pressed = amount > deadzone;
            // Strength is rescaled so that it starts at 0 on the edge of the dead zone and reaches
            // 1 at full push: with 0.5, an amount of 0.75 gives (0.75 - 0.5) / (1 - 0.5) = 0.5. A
            // dead zone of 1 would make that divisor zero, hence the separate case.
            if (pressed) strength = deadzone >= 1 ? 1 : clamp<real_t>(inverse_lerp(deadzone, 1, amount), 0, 1);
            break;
        }
        default: return false;
    }
    if (match) {
        match->pressed = pressed;
        match->strength = strength;
    }
    return true;
}

bool InputMap::event_is_action(const InputEvent& event, std::string_view action, ActionMatch* match) const {
    // Action events are compared by name alone, without a lookup, so they match even if the map
    // has no such action. A released one reports strength 0 whatever the event carries.
    if (event.type == InputEventType::Action) {
        if (event.action != action) return false;
        if (match) *match = {event.pressed, event.pressed ? event.strength : 0, -1};
        return true;
    }
    const InputAction* a = find(action);
    if (!a) return false;
    // One event can match several bindings. With an axis bound to 1 and then to -1 and a dead zone
    // of 0.5, the value -0.8 releases binding 0 and presses binding 1 with strength 0.6, so
    // binding 1 is reported. On a tie the earlier binding stays.
    bool found = false;
    ActionMatch best;
    for (size_t i = 0; i < a->events.size(); ++i) {
        ActionMatch m;
        if (!binding_matches(a->events[i], event, a->deadzone, &m)) continue;
        m.binding = static_cast<int>(i);
        // A pressing binding wins over a releasing one, the strongest over weaker ones.
        if (!found || (m.pressed && (!best.pressed || m.strength > best.strength))) best = m;
        found = true;
    }
    if (found && match) *match = best;
    return found;
}

// Faults in the overall structure end the load at once, since no entries can be read then. Faults
// inside entries are collected, so that one attempt shows them together.
bool InputMap::load_from_json(std::string_view text, std::string_view source_name, std::string* error) {
    std::string source(source_name);
    std::string why;
    std::optional<Json> root = parse_json(text, source_name, &why);
    if (!root) {
        report(error, why);
        return false;
    }
    if (!root->is_object() || !root->contains("actions")) {
        report(error, source + ": must be an object with an \"actions\" array");
        return false;
    }
    for (const auto& [member, value] : root->items()) {
        if (member != "actions") {
            report(error, source + ": unknown field \"" + member + "\"");
            return false;
        }
    }
    const Json& list = root->at("actions");
    if (!list.is_array()) {
        report(error, source + ": \"actions\" must be an array, not " + json_type_name(list));
        return false;
    }

    // Entries go into this separate map, which leaves the current one usable if anything fails. It
    // also starts empty, so the duplicate check below sees names from this text only.
    InputMap loaded;
    std::vector<std::string> errors;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string place = source + ": actions[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            errors.push_back(place + ": must be an object, not " + json_type_name(entry));
            continue;
        }
        auto name_it = entry.find("name");
        if (name_it == entry.end() || !name_it->is_string() || name_it->get<std::string>().empty()) {
            errors.push_back(place + ": needs a \"name\" text");
            continue;
        }
        std::string name = name_it->get<std::string>();
        place += " (\"" + name + "\")";
        // A flag rather than an immediate `continue`, so an unknown field and a bad dead zone in
        // the same entry are both reported before it is skipped.
        bool entry_ok = true;
        for (const auto& [member, value] : entry.items()) {
            if (member != "name" && member != "deadzone" && member != "events") {
                errors.push_back(place + ": unknown field \"" + member + "\"");
                entry_ok = false;
            }
        }
        real_t deadzone = DEFAULT_DEADZONE;
        if (auto dz = entry.find("deadzone"); dz != entry.end()) {
            if (!dz->is_number() || dz->get<double>() < 0 || dz->get<double>() > 1) {
                errors.push_back(place + ": \"deadzone\" must be a number from 0 to 1");
                entry_ok = false;
            } else {
                deadzone = dz->get<double>();
            }
        }
        if (loaded.has_action(name)) {
            errors.push_back(place + ": the action is defined twice");
            continue;
        }
        if (!entry_ok) continue;
        // Cannot fail here: the name was checked to be non-empty and unused. An entry without
        // "events" stays in the map as an action with no bindings.
        loaded.add_action(name, deadzone);
        auto events = entry.find("events");
        if (events == entry.end()) continue;
        if (!events->is_array()) {
            errors.push_back(place + ": \"events\" must be an array, not " + json_type_name(*events));
            continue;
        }
        for (size_t j = 0; j < events->size(); ++j) {
            std::string bad;
            InputEvent binding = read_binding((*events)[j], bad);
            if (binding.type == InputEventType::None) {
                errors.push_back(place + ": events[" + std::to_string(j) + "]: " + bad);
                continue;
            }
            // read_binding already returns the reduced form (not pressed, any pad, direction -1 or
            // 1), so no normalization is needed. The lookup cannot be null, as the action was
            // added above.
            loaded.find(name)->events.push_back(binding);
        }
    }
    if (!errors.empty()) {
        std::string all;
        for (const std::string& e : errors) all += (all.empty() ? "" : "\n") + e;
        report(error, all);
        return false;
    }
    *this = std::move(loaded);
    return true;
}

bool InputMap::load_from_file(std::string_view path, std::string* error) {
    std::string why;
    std::optional<std::string> text = read_file(path, &why);
    if (!text) {
        report(error, why);
        return false;
    }
    // The path doubles as the source name, so messages about the content start with the file they
    // concern.
    return load_from_json(*text, path, error);
}

std::string InputMap::to_json() const {
    // The outer frame is written by hand because dump() without an indent puts a whole value on
    // one line; dumping entry by entry gives one line per action.
    std::string out = "{\"actions\": [\n";
    for (size_t i = 0; i < actions_.size(); ++i) {
        const InputAction& a = actions_[i];
        nlohmann::ordered_json entry;
        entry["name"] = a.name;
        // The default is left out, and the loader fills in the same constant when the member is
        // absent.
        if (a.deadzone != DEFAULT_DEADZONE) entry["deadzone"] = a.deadzone;
        entry["events"] = nlohmann::ordered_json::array();
        for (const InputEvent& b : a.events) entry["events"].push_back(write_binding(b));
        // JSON allows no comma after the last element, so the last action gets a bare line break.
        out += "  " + entry.dump() + (i + 1 < actions_.size() ? ",\n" : "\n");
    }
    out += "]}\n";
    return out;
}

// The pointer leads into the vector, so it is good only until an action is added or erased.
InputAction* InputMap::find(std::string_view name) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &actions_[it->second];
}

const InputAction* InputMap::find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &actions_[it->second];
}

// Positions are recomputed from the vector, which is the authority on order.
void InputMap::rebuild_index() {
    index_.clear();
    for (size_t i = 0; i < actions_.size(); ++i) index_.emplace(actions_[i].name, i);
}

}  // namespace pello

/*
 * Turns input events into device state (keys, buttons, axes, touches) and into the held state of
 * named actions. An event first updates the device tables and is then matched against the bindings
 * in the map; a match adds or drops a holder in the action's list, and the action is held while
 * that list is not empty. When the list fills or empties, the change waits as pending until
 * begin_physics_step and begin_frame stamp it with their number, which the just-pressed and
 * just-released queries compare with the current one. Both therefore need a new number on each
 * call.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cstdio>

namespace pello {

namespace {

// Layout of a holder's source id: kind in the top byte, pad number + 1 in the next 16 bits
// (0 for keyboard and mouse), then the key, button or axis code, and the axis direction in
// the lowest bit.
constexpr int KIND_SHIFT = 56;
// A 32-bit code shifted up by one ends at bit 32, so it cannot reach the pad number that starts at
// bit 40.
constexpr int DEVICE_SHIFT = 40;
constexpr uint64_t DEVICE_MASK = 0xffff;
// All injected presses share this one id, so pressing an action twice from code updates one holder
// instead of adding a second that would also need a release.
constexpr uint64_t INJECTED_SOURCE = uint64_t(static_cast<uint8_t>(InputEventType::Action)) << KIND_SHIFT;

// Pad 0 is stored as 1 and pad 3 as 4, which keeps pad 0 apart from the 0 of keyboard and mouse.
// Numbers from 0 to 65534 survive the round trip through device_of_source.
uint64_t device_bits(int device) { return (uint64_t(device + 1) & DEVICE_MASK) << DEVICE_SHIFT; }

// Gives -1 for a keyboard or mouse id, whose device field is 0.
int device_of_source(uint64_t source) { return static_cast<int>((source >> DEVICE_SHIFT) & DEVICE_MASK) - 1; }

bool is_pad_source(uint64_t source) {
    auto kind = static_cast<InputEventType>(source >> KIND_SHIFT);
    return kind == InputEventType::JoypadButton || kind == InputEventType::JoypadMotion;
}

}  // namespace

// A press and its release must give the same id, or the release would not find the holder to
// remove. So only the identity of the input goes in, not modifiers, position or strength. For axis
// 1 the low bits are 2 under a positive binding and 3 under a negative one.
uint64_t Input::source_of(const InputEvent& binding, const InputEvent& event) {
    uint64_t kind = uint64_t(static_cast<uint8_t>(event.type)) << KIND_SHIFT;
    switch (event.type) {
        case InputEventType::Key: return kind | (uint64_t(static_cast<uint32_t>(event.keycode)) << 1);
        case InputEventType::MouseButton: return kind | (uint64_t(static_cast<uint32_t>(event.button_index)) << 1);
        case InputEventType::JoypadButton:
            return kind | device_bits(event.device) | (uint64_t(static_cast<uint32_t>(event.joy_button)) << 1);
        case InputEventType::JoypadMotion:
            // The direction comes from the binding: one axis may hold "left" and "right".
            return kind | device_bits(event.device) | (uint64_t(static_cast<uint32_t>(event.axis)) << 1) |
                   (binding.axis_value < 0 ? 1 : 0);
        default: return INJECTED_SOURCE;
    }
}

// --- phases ---

void Input::begin_physics_step(uint64_t step) {
    // Changes made while step 7 runs stay pending and become 8 at the next call, so answers do not
    // shift in the middle of a step.
    physics_step_ = step;
    for (ActionState* s : pending_physics_) {
        for (Stamp* stamp : {&s->pressed_physics, &s->released_physics}) {
            // A side with nothing pending keeps its old number: after a press seen in step 5 and a
            // release seen in step 9, the stamps hold 5 and 9.
            if (stamp->pending) stamp->seen = step;
            stamp->pending = false;
        }
        // Without this reset mark_changed would take the action for listed and its later changes
        // would never be stamped.
        s->queued_physics = false;
    }
    pending_physics_.clear();
}

// Works like begin_physics_step on separate stamps and a separate list, so a frame that sees a
// press does not use it up for the step, nor the other way round.
void Input::begin_frame(uint64_t frame) {
    frame_ = frame;
    for (ActionState* s : pending_frame_) {
        for (Stamp* stamp : {&s->pressed_frame, &s->released_frame}) {
            if (stamp->pending) stamp->seen = frame;
            stamp->pending = false;
        }
        s->queued_frame = false;
    }
    pending_frame_.clear();
}

// --- action state ---

Input::ActionState& Input::state_of(std::string_view action) {
    // The map's hash and comparison accept a string_view, so a std::string is built only for an
    // action that has no entry yet.
    auto it = actions_.find(action);
    if (it == actions_.end()) it = actions_.emplace(std::string(action), ActionState{}).first;
    return it->second;
}

// Null means either an unknown name or a known action that has had no state created yet; callers
// read both as released. The map is asked first, so an action taken out of it reads as released
// even if its old entry still has holders.
const Input::ActionState* Input::find_state(std::string_view action) const {
    if (!check_known(action, "Input")) return nullptr;
    auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

bool Input::check_known(std::string_view action, const char* where) const {
    if (map_.has_action(action)) return true;
    // Once per name: a typo in code that polls every frame would otherwise flood the log.
    if (reported_unknown_.insert(std::string(action)).second) {
        // A string_view need not end in a zero byte, so its length is passed along with the
        // pointer.
        std::fprintf(stderr, "%s: no input action named \"%.*s\"\n", where, static_cast<int>(action.size()),
                     action.data());
    }
    return false;
}

// Call this only when the held state has really flipped, after the holders are updated; a call
// without a flip would produce a false press or release.
void Input::mark_changed(ActionState& s, bool now_held) {
    if (s.watch_bit) {
        // The first change since the last take sets the changed bit; a second one finds it set and
        // raises the extra bit. A tap between two takes thus ends with held 0 and extra 1.
        if (watched_changed_ & s.watch_bit) watched_extra_ |= s.watch_bit;
        watched_changed_ |= s.watch_bit;
        watched_held_ = now_held ? watched_held_ | s.watch_bit : watched_held_ & ~s.watch_bit;
    }
    (now_held ? s.pressed_physics : s.released_physics).pending = true;
    (now_held ? s.pressed_frame : s.released_frame).pending = true;
    // The flag keeps an action in the list once, however often it changes before the next step.
    if (!s.queued_physics) {
        s.queued_physics = true;
        pending_physics_.push_back(&s);
    }
    if (!s.queued_frame) {
        s.queued_frame = true;
        pending_frame_.push_back(&s);
    }
}

// Compares held before and after the edit, so only the first holder in and the last one out count
// as changes. With a key and a pad both holding an action, letting go of the key marks nothing;
// letting go of the pad then marks the release.
void Input::set_holder(ActionState& s, uint64_t source, bool pressed, real_t strength) {
    bool was_held = is_held(s);
    auto it = std::find_if(s.holders.begin(), s.holders.end(), [&](const Holder& h) { return h.source == source; });
    if (pressed) {
        if (it == s.holders.end()) {
            s.holders.push_back({source, strength});
        } else {
            // An axis moving from 0.6 to 0.9 lands here: the strength follows, but no new press is
            // marked.
            it->strength = strength;
        }
    } else if (it != s.holders.end()) {
        s.holders.erase(it);
    }
    if (was_held != is_held(s)) mark_changed(s, is_held(s));
}

bool Input::is_action_pressed(std::string_view action) const {
    const ActionState* s = find_state(action);
    return s && is_held(*s);
}

// A press stamped with step 8 and frame 20 is true in physics during step 8 and outside it during
// frame 20. The two numbers are never compared with each other.
bool Input::is_action_just_pressed(std::string_view action) const {
    const ActionState* s = find_state(action);
    if (!s) return false;
    return in_physics_ ? seen_at(s->pressed_physics, physics_step_) : seen_at(s->pressed_frame, frame_);
}

bool Input::is_action_just_released(std::string_view action) const {
    const ActionState* s = find_state(action);
    if (!s) return false;
    return in_physics_ ? seen_at(s->released_physics, physics_step_) : seen_at(s->released_frame, frame_);
}

real_t Input::get_action_strength(std::string_view action) const {
    const ActionState* s = find_state(action);
    if (!s) return 0;
    real_t strength = 0;
    // The strongest holder wins and strengths are not added: 1 and 0.4 give 1.
    for (const Holder& h : s->holders) strength = std::max(strength, h.strength);
    return strength;
}

// Opposite actions at equal strength cancel to 0; a negative side of 0.25 and a positive side of
// 0.75 give 0.5.
real_t Input::get_axis(std::string_view negative, std::string_view positive) const {
    return get_action_strength(positive) - get_action_strength(negative);
}

// If a device already holds the action, this adds a second holder and causes no new just-pressed.
void Input::action_press(std::string_view action, real_t strength) {
    parse_input_event(InputEvent::make_action(std::string(action), true, strength));
}

void Input::action_release(std::string_view action) {
    parse_input_event(InputEvent::make_action(std::string(action), false));
}

void Input::watch_actions(const std::vector<std::string>& actions) {
    // Old bits go first, or an action from the previous list could share a bit with one from the
    // new list.
    for (auto& [name, s] : actions_) s.watch_bit = 0;
    watched_held_ = watched_changed_ = watched_extra_ = 0;
    for (size_t i = 0; i < actions.size() && i < 32; ++i) {
        // A skipped name still uses up its position, so the bits of later names do not move.
        if (!map_.has_action(actions[i])) continue;
        ActionState& s = state_of(actions[i]);
        s.watch_bit = uint32_t(1) << i;
        // An action held when watching begins shows as held but not as changed.
        if (is_held(s)) watched_held_ |= s.watch_bit;
    }
}

Input::WatchedStep Input::take_watched_step() {
    WatchedStep step{watched_held_, watched_extra_};
    // The held mask stays, since it is current state and not an event. A single change shows only
    // there, as a difference from the mask of the take before.
    watched_changed_ = watched_extra_ = 0;
    return step;
}

void Input::release_all() {
    for (auto& [name, s] : actions_) {
        // Actions that are already released are skipped, so they get no false just-released.
        if (!is_held(s)) continue;
        s.holders.clear();
        mark_changed(s, false);
    }
    keys_.clear();
    physical_keys_.clear();
    mouse_mask_ = 0;
    touches_.clear();
    // Names, ids and the connected flag stay: the pads are still plugged in.
    for (auto& [id, pad] : joypads_) {
        pad.buttons.clear();
        pad.axes.clear();
    }
}

// --- events ---

void Input::parse_input_event(const InputEvent& event) {
    // Runs for each event, even one bound to no action, so the device queries work without
    // bindings.
    update_devices(event);

    if (event.type == InputEventType::Action) {
        if (!check_known(event.action, "Input::parse_input_event")) return;
        ActionState& s = state_of(event.action);
        if (event.pressed) {
            // A press with strength 0 still adds a holder, so the action reads as pressed with
            // strength 0.
            set_holder(s, INJECTED_SOURCE, true, clamp<real_t>(event.strength, 0, 1));
        } else if (is_held(s)) {
            // A key that is still down does not take the action back, because its echoes return
            // early below; it needs a fresh press.
            s.holders.clear();
            mark_changed(s, false);
        }
        return;
    }
    // A repeat changes nothing: the key is already down.
    if (event.is_echo()) return;

    for (const InputAction& action : map_.get_action_entries()) {
        ActionState* s = nullptr;
        for (const InputEvent& binding : action.events) {
            ActionMatch m;
            if (!InputMap::binding_matches(binding, event, action.deadzone, &m)) continue;
            if (!s) s = &state_of(action.name);
            // Each direction of an axis has its own id, so a match with pressed false removes only
            // that direction's holder.
            set_holder(*s, source_of(binding, event), m.pressed, m.strength);
        }
    }
}

void Input::update_devices(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::Key:
            if (e.pressed) {
                keys_.insert(e.keycode);
                if (e.physical_keycode != Key::None) physical_keys_.insert(e.physical_keycode);
            } else {
                keys_.erase(e.keycode);
                physical_keys_.erase(e.physical_keycode);
            }
            break;
        case InputEventType::MouseButton: {
            int index = static_cast<int>(e.button_index);
            mouse_position_ = e.position;
            // Keeps the shift between 0 and 31, the range defined for a 32-bit value. Button 3
            // gives bit value 4.
            if (index < 1 || index > 32) break;
            uint32_t bit = 1u << (index - 1);
            mouse_mask_ = e.pressed ? (mouse_mask_ | bit) : (mouse_mask_ & ~bit);
            break;
        }
        case InputEventType::MouseMotion: mouse_position_ = e.position; break;
        case InputEventType::ScreenTouch:
            if (e.pressed) {
                touches_[e.touch_index] = e.position;
            } else {
                touches_.erase(e.touch_index);
            }
            break;
        case InputEventType::ScreenDrag:
            // A drag for a finger that is not down is dropped; storing it would create a touch
            // with no release to end it.
            if (auto it = touches_.find(e.touch_index); it != touches_.end()) it->second = e.position;
            break;
        case InputEventType::JoypadButton: {
            // May create an entry for a pad that was never added. Its connected flag stays false,
            // which is why the pad queries check the flag and not just the entry.
            JoyState& pad = joypads_[e.device];
            if (e.pressed) {
                pad.buttons.insert(static_cast<int>(e.joy_button));
            } else {
                pad.buttons.erase(static_cast<int>(e.joy_button));
            }
            break;
        }
        case InputEventType::JoypadMotion: joypads_[e.device].axes[static_cast<int>(e.axis)] = e.axis_value; break;
        default: break;
    }
}

// --- devices ---

bool Input::is_key_pressed(Key key) const { return keys_.contains(key); }

bool Input::is_physical_key_pressed(Key key) const { return physical_keys_.contains(key); }

bool Input::is_mouse_button_pressed(MouseButton button) const {
    int index = static_cast<int>(button);
    return index >= 1 && index <= 32 && (mouse_mask_ & (1u << (index - 1))) != 0;
}

bool Input::is_touch_pressed(int index) const { return touches_.contains(index); }

Vector2 Input::get_touch_position(int index) const {
    auto it = touches_.find(index);
    return it == touches_.end() ? Vector2() : it->second;
}

std::vector<int> Input::get_touches() const {
    std::vector<int> out;
    for (const auto& [index, pos] : touches_) out.push_back(index);
    return out;
}

bool Input::is_joy_button_pressed(int device, JoyButton button) const {
    auto it = joypads_.find(device);
    return it != joypads_.end() && it->second.buttons.contains(static_cast<int>(button));
}

// Returns the last value received, with no deadzone applied, and 0 for an axis that has not
// reported yet.
real_t Input::get_joy_axis(int device, JoyAxis axis) const {
    auto it = joypads_.find(device);
    if (it == joypads_.end()) return 0;
    auto a = it->second.axes.find(static_cast<int>(axis));
    return a == it->second.axes.end() ? 0 : a->second;
}

// --- pads ---

void Input::add_joypad(int device, std::string name, std::string guid) {
    // Reuses an entry that earlier events created, so buttons already down are kept.
    JoyState& pad = joypads_[device];
    pad.name = std::move(name);
    pad.guid = std::move(guid);
    pad.connected = true;
    // A copy, so a callback may connect or disconnect callbacks.
    auto callbacks = joy_callbacks_;
    for (auto& [handle, callback] : callbacks) callback(device, true);
}

void Input::remove_joypad(int device) {
    auto it = joypads_.find(device);
    if (it == joypads_.end()) return;
    bool was_connected = it->second.connected;
    // Erased before the callbacks run, so they already see the pad as gone.
    joypads_.erase(it);
    // An unplugged pad never sends its releases; without this its actions would stay held.
    for (auto& [name, s] : actions_) {
        bool was_held = is_held(s);
        std::erase_if(s.holders, [&](const Holder& h) {
            return is_pad_source(h.source) && device_of_source(h.source) == device;
        });
        // An action that a key or another pad still holds stays held and gets no release.
        if (was_held && !is_held(s)) mark_changed(s, false);
    }
    // A pad known only from its events was never announced, so its removal is not announced
    // either.
    if (!was_connected) return;
    // Because of the copy, a callback disconnected by an earlier one in this loop still runs this
    // once.
    auto callbacks = joy_callbacks_;
    for (auto& [handle, callback] : callbacks) callback(device, false);
}

bool Input::is_joy_known(int device) const {
    auto it = joypads_.find(device);
    return it != joypads_.end() && it->second.connected;
}

std::vector<int> Input::get_connected_joypads() const {
    std::vector<int> out;
    for (const auto& [id, pad] : joypads_) {
        if (pad.connected) out.push_back(id);
    }
    return out;
}

// The check runs first, so at() always finds the entry; operator[] could not be used in a const
// method.
std::string Input::get_joy_name(int device) const { return is_joy_known(device) ? joypads_.at(device).name : ""; }

std::string Input::get_joy_guid(int device) const { return is_joy_known(device) ? joypads_.at(device).guid : ""; }

int Input::connect_joy_connection_changed(JoyConnectionCallback callback) {
    // Handles count up and are not handed out again after a disconnect, so an old handle cannot
    // remove a newer callback.
    int handle = next_callback_handle_++;
    joy_callbacks_.emplace_back(handle, std::move(callback));
    return handle;
}

void Input::disconnect_joy_connection_changed(int handle) {
    std::erase_if(joy_callbacks_, [&](const auto& entry) { return entry.first == handle; });
}

}  // namespace pello

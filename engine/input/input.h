#pragma once
// The live input state of one scene tree: held keys, buttons, axes, touches and actions.
//
// Events from the platform (or made up by the game: touch controls, the pause menu, the
// headless runner's input scripts) go through `parse_input_event`, which updates the device
// state and every action bound to the input. `action_press` / `action_release` are the same
// as parsing an action event, so injected input and device input are indistinguishable.
//
// Just pressed / just released. Gameplay reads them in the physics step and the interface in
// the frame step, so each press must be "just" exactly once for each. Every change of an
// action's held state is stamped as pending; the next `begin_physics_step(n)` turns the
// pending physics stamps into n and the next `begin_frame(n)` the pending frame stamps into n.
// A query made while `set_in_physics(true)` compares with the current step, otherwise with the
// current frame. So a change is "just" for the whole of the first step and the whole of the
// first frame that begin after it, whatever code made it and wherever the readers stand in
// the processing order, and for no other. A press and a release before the same step are both
// seen by it (a tap is not lost), while `is_action_pressed` already reads released.
//
// The tree calls begin_physics_step(n) and set_in_physics(true) before each step's nodes run,
// set_in_physics(false) after them, and begin_frame(f) before each frame's nodes run. Where the
// platform's events fall between these calls does not matter: each change is seen by the next
// step and the next frame to begin.
//
// Watching. A replay recorder watches up to 32 actions as bits: which are held, and which
// changed more than once since the last look (a tap or a re-press between two steps), so a
// step's input costs two masks and no lookups by name.
//
// Holding. An action is held while any of its inputs holds it: two keys, a key and a pad, or
// two pads bound to "jump" keep it held until the last one lets go. `action_release` lets go
// of every holder at once (the touch controls rely on releasing an action whatever pressed it).

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/input_map.h"

namespace pello {

enum class MouseMode : uint8_t {
    Visible,
    Hidden,
};

class Input {
public:
    using JoyConnectionCallback = std::function<void(int device, bool connected)>;

    Input() = default;
    // The pending lists point into the state table, so a copy would point into the original.
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    InputMap& get_input_map() { return map_; }
    const InputMap& get_input_map() const { return map_; }

    void parse_input_event(const InputEvent& event);

    // Phases, told by the scene tree (see the note at the top).
    void begin_physics_step(uint64_t step);
    void begin_frame(uint64_t frame);
    void set_in_physics(bool in_physics) { in_physics_ = in_physics; }
    bool is_in_physics() const { return in_physics_; }

    // Actions. Unknown names read as not pressed and are reported once each.
    bool is_action_pressed(std::string_view action) const;
    bool is_action_just_pressed(std::string_view action) const;
    bool is_action_just_released(std::string_view action) const;
    // 0 when released; up to 1 for a fully pushed axis.
    real_t get_action_strength(std::string_view action) const;
    // Strength of `positive` minus strength of `negative`: -1 to 1.
    real_t get_axis(std::string_view negative, std::string_view positive) const;

    // As if a device pressed or released the action.
    void action_press(std::string_view action, real_t strength = 1);
    void action_release(std::string_view action);
    // Lets go of every action, key and button, e.g. when the window loses focus and the
    // releases would never arrive.
    void release_all();

    // Devices.
    bool is_key_pressed(Key key) const;
    bool is_physical_key_pressed(Key key) const;
    bool is_mouse_button_pressed(MouseButton button) const;
    uint32_t get_mouse_button_mask() const { return mouse_mask_; }
    Vector2 get_mouse_position() const { return mouse_position_; }
    bool is_touch_pressed(int index) const;
    Vector2 get_touch_position(int index) const;
    // Finger numbers currently down, in increasing order.
    std::vector<int> get_touches() const;
    bool is_joy_button_pressed(int device, JoyButton button) const;
    real_t get_joy_axis(int device, JoyAxis axis) const;

    // Pads. Removing a pad lets go of everything it held.
    void add_joypad(int device, std::string name, std::string guid);
    void remove_joypad(int device);
    bool is_joy_known(int device) const;
    std::vector<int> get_connected_joypads() const;
    std::string get_joy_name(int device) const;
    std::string get_joy_guid(int device) const;
    // The callback runs after each connection or disconnection; the handle disconnects it.
    int connect_joy_connection_changed(JoyConnectionCallback callback);
    void disconnect_joy_connection_changed(int handle);

    // Watching (see the note at the top): bit i stands for actions[i]; at most 32 actions.
    // Names not in the map are never held. An empty list stops watching.
    void watch_actions(const std::vector<std::string>& actions);
    struct WatchedStep {
        uint32_t held = 0;   // held now
        uint32_t extra = 0;  // changed at least twice since the last take
    };
    // The watched state now; clears the changes for the next take.
    WatchedStep take_watched_step();

    // Applied to the window by the platform layer.
    void set_mouse_mode(MouseMode mode) { mouse_mode_ = mode; }
    MouseMode get_mouse_mode() const { return mouse_mode_; }

private:
    // No step or frame yet, or a change that never happened.
    static constexpr uint64_t NEVER = UINT64_MAX;

    struct Holder {
        uint64_t source;  // which input holds the action (see source_of)
        real_t strength;
    };

    // When a change was first seen by a step (or frame), and whether a newer change waits for
    // the next one. The seen value only moves at the start of a step, so answers stay the same
    // for a whole step even if the action changes again during it.
    struct Stamp {
        uint64_t seen = NEVER;
        bool pending = false;
    };

    struct ActionState {
        std::vector<Holder> holders;
        Stamp pressed_physics;
        Stamp pressed_frame;
        Stamp released_physics;
        Stamp released_frame;
        bool queued_physics = false;  // listed in pending_physics_
        bool queued_frame = false;    // listed in pending_frame_
        uint32_t watch_bit = 0;       // its bit among the watched actions, 0 when unwatched
    };

    struct JoyState {
        std::string name;
        std::string guid;
        bool connected = false;
        std::set<int> buttons;
        std::map<int, real_t> axes;
    };

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    static uint64_t source_of(const InputEvent& binding, const InputEvent& event);
    static bool is_held(const ActionState& s) { return !s.holders.empty(); }

    ActionState& state_of(std::string_view action);
    const ActionState* find_state(std::string_view action) const;
    bool check_known(std::string_view action, const char* where) const;
    void set_holder(ActionState& state, uint64_t source, bool pressed, real_t strength);
    void mark_changed(ActionState& state, bool now_held);
    static bool seen_at(const Stamp& stamp, uint64_t now) { return now != NEVER && stamp.seen == now; }
    void update_devices(const InputEvent& event);

    InputMap map_;
    std::unordered_map<std::string, ActionState, NameHash, std::equal_to<>> actions_;
    // Map nodes do not move, so these pointers stay valid.
    std::vector<ActionState*> pending_physics_;
    std::vector<ActionState*> pending_frame_;
    mutable std::unordered_set<std::string, NameHash, std::equal_to<>> reported_unknown_;

    uint32_t watched_held_ = 0;
    uint32_t watched_changed_ = 0;
    uint32_t watched_extra_ = 0;

    uint64_t physics_step_ = NEVER;
    uint64_t frame_ = NEVER;
    bool in_physics_ = false;

    std::set<Key> keys_;
    std::set<Key> physical_keys_;
    uint32_t mouse_mask_ = 0;
    Vector2 mouse_position_;
    std::map<int, Vector2> touches_;
    std::map<int, JoyState> joypads_;
    std::vector<std::pair<int, JoyConnectionCallback>> joy_callbacks_;
    int next_callback_handle_ = 1;
    MouseMode mouse_mode_ = MouseMode::Visible;
};

}  // namespace pello

#pragma once
// VirtualPad: a gamepad made in software through SDL's virtual joystick API, for driving the
// game in a real window without a real pad. SDL treats it as any plugged-in controller: its
// plugging, its buttons and sticks arrive as SDL events and take the same path through
// SdlGamepads and the input translator as a person's pad.
//
// The window probe (window_probe.h) drives it from outside with "pad ..." questions.

#include <SDL.h>

#include <string>
#include <string_view>

namespace pello {

class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Attaches the pad (SDL then reports it added); false with `error` set when SDL refuses.
    bool plug(std::string* error);
    // Detaches it (SDL reports it removed).
    void unplug();
    bool plugged() const { return joystick_ != nullptr; }

    // Holds or lets go of a button by SDL's controller name ("a", "b", "x", "y", "back",
    // "start", "leftshoulder", "dpup", "dpdown", "dpleft", "dpright", ...); false for an
    // unknown name or an unplugged pad.
    bool set_button(std::string_view name, bool down);
    // Moves an axis ("leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger") to
    // `value` from -1 to 1.
    bool set_axis(std::string_view name, double value);

    // One "pad" question of the probe: "plug", "unplug", "press NAME", "release NAME",
    // "axis NAME VALUE". Empty when done, else what went wrong.
    std::string command(std::string_view words);

private:
    int device_index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace pello

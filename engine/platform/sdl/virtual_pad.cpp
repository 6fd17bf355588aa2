/*
 * Drives a software-made SDL game controller from text. command() splits a line into a verb and a
 * name and passes them to plug(), unplug(), set_button() or set_axis(), turning the result into an
 * empty string or a message. The open joystick handle marks the pad as plugged in: plug() must
 * have succeeded before the setters do anything, and unplug() clears it.
 */
#include "engine/platform/sdl/virtual_pad.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pello {

VirtualPad::~VirtualPad() { unplug(); }

bool VirtualPad::plug(std::string* error) {
    if (joystick_) return true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // A controller-type virtual joystick gets SDL's own mapping: buttons and axes in the
    // order of SDL_GameControllerButton and SDL_GameControllerAxis.
    device_index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device_index_ < 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    joystick_ = SDL_JoystickOpen(device_index_);
    // A device that was attached but cannot be opened is detached again, so a failed call leaves
    // no pad behind and can be repeated.
    if (!joystick_) {
        if (error) *error = SDL_GetError();
        SDL_JoystickDetachVirtual(device_index_);
        device_index_ = -1;
        return false;
    }
    return true;
}

void VirtualPad::unplug() {
    if (!joystick_) return;
    // The index may have moved if other pads came and went; find ours by instance.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    // The instance id is read before this because the handle is invalid once closed; the id still
    // finds the device in the list below.
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id && SDL_JoystickIsVirtual(i)) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    device_index_ = -1;
}

bool VirtualPad::set_button(std::string_view name, bool down) {
    if (!joystick_) return false;
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    return SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0) == 0;
}

bool VirtualPad::set_axis(std::string_view name, double value) {
    if (!joystick_) return false;
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return false;
    const double clamped = std::clamp(value, -1.0, 1.0);
    // Sint16 reaches one further below zero than above it, so each sign has its own scale: -1
    // gives -32768, 1 gives 32767 and 0.5 gives 16384 (16383.5 rounded away from zero).
    const auto raw = static_cast<Sint16>(std::lround(clamped * (clamped < 0 ? 32768.0 : 32767.0)));
    return SDL_JoystickSetVirtualAxis(joystick_, axis, raw) == 0;
}

std::string VirtualPad::command(std::string_view words) {
    std::istringstream in{std::string(words)};
    std::string verb, name;
    in >> verb >> name;
    if (verb == "plug") {
        std::string error;
        return plug(&error) ? std::string() : "cannot plug the pad in: " + error;
    }
    if (verb == "unplug") {
        unplug();
        return {};
    }
    if (verb == "press" || verb == "release") {
        return set_button(name, verb == "press") ? std::string() : "no pad button '" + name + "' (or no pad)";
    }
    if (verb == "axis") {
        double value = 0;
        // Extraction fails on a missing or non-numeric value, so "axis leftx" ends here instead of
        // moving the stick to 0.
        if (!(in >> value)) return "axis wants a name and a value from -1 to 1";
        return set_axis(name, value) ? std::string() : "no pad axis '" + name + "' (or no pad)";
    }
    return "pad wants plug, unplug, press NAME, release NAME or axis NAME VALUE";
}

}  // namespace pello

/*
 * Opens SDL game controllers as they are plugged in and gives each one a small pad number. An
 * added event carries a joystick index, from which open gets the instance id that keys both maps;
 * a removed event carries the instance id itself, so close looks it up directly. The two maps gain
 * and lose an entry together, and the one holding pad numbers is what the event translator reads.
 */
#include "engine/platform/sdl/sdl_gamepads.h"

#include <set>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/file_access.h"
#include "engine/io/paths.h"

namespace pello {

SdlGamepads::~SdlGamepads() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

std::string SdlGamepads::guid_string(SDL_JoystickGUID guid) {
    // Room for 32 hex digits and the terminating zero.
    char text[33] = {};
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    return text;
}

int SdlGamepads::add_user_mappings() {
    // Checked first so that a player without the file gets 0 and no warning.
    if (!file_exists(USER_MAPPINGS)) return 0;
    std::optional<std::string> path = globalize_path(USER_MAPPINGS);
    if (!path) return 0;
    const int added = SDL_GameControllerAddMappingsFromFile(path->c_str());
    if (added < 0) log_warning(std::string(USER_MAPPINGS) + ": pad mappings not read: " + SDL_GetError());
    return added;
}

bool SdlGamepads::handle_event(const SDL_Event& event, Input& input) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        open(event.cdevice.which, input);
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        close(event.cdevice.which, input);
        return true;
    }
    return false;
}

void SdlGamepads::open(int joystick_index, Input& input) {
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(joystick_index);
    if (controllers_.count(int(instance))) return;  // SDL reports pads present at start twice
    SDL_GameController* controller = SDL_GameControllerOpen(joystick_index);
    if (!controller) {
        log_warning(std::string("SdlGamepads::open: cannot open controller: ") + SDL_GetError());
        return;
    }
    std::set<int> used;
    for (auto& [id, device] : device_of_) used.insert(device);
    // Counts up to the first free number: with pads 0 and 2 in use, the loop stops at 1.
    int device = 0;
    while (used.count(device)) ++device;
    controllers_[int(instance)] = controller;
    device_of_[int(instance)] = device;
    const char* name = SDL_GameControllerName(controller);
    std::string guid = guid_string(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(controller)));
    input.add_joypad(device, name ? name : "Unknown controller", guid);
}

void SdlGamepads::close(SDL_JoystickID instance, Input& input) {
    auto it = controllers_.find(int(instance));
    // A controller that could not be opened has no entry, so its removal changes nothing.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    auto dev = device_of_.find(int(instance));
    if (dev != device_of_.end()) {
        input.remove_joypad(dev->second);
        device_of_.erase(dev);
    }
}

}  // namespace pello

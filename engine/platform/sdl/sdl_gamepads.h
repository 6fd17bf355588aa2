#pragma once
// Game controllers through SDL's controller database: opened when plugged in (and at start),
// closed when unplugged, each reported to Input with its name and GUID string. Bindings name
// buttons, not pads, so a pad plugged in mid-game plays at once, and one pulled out lets go
// of what it held (Input::remove_joypad). A "gamecontrollerdb.txt" in the player's folder
// (the community's mapping format, one pad per line) teaches SDL pads it does not know. Our pad
// numbers are small and reused (the lowest free one), unlike SDL's instance ids, so a pad
// that is unplugged and plugged back usually keeps its number.

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace pello {

class Input;

class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Handles controller added/removed events; false for every other event.
    bool handle_event(const SDL_Event& event, Input& input);
    // SDL joystick instance id to our pad number, for the event translator.
    const std::unordered_map<int, int>& device_map() const { return device_of_; }
    // GUID as SDL writes it: 32 lower-case hex digits (vendor id in bytes 4-5).
    static std::string guid_string(SDL_JoystickGUID guid);
    // Reads user://gamecontrollerdb.txt when there is one; the number of mappings added
    // (0 without the file, -1 with the reason logged when SDL cannot read it).
    static int add_user_mappings();
    static constexpr const char* USER_MAPPINGS = "user://gamecontrollerdb.txt";

private:
    void open(int joystick_index, Input& input);
    void close(SDL_JoystickID instance, Input& input);

    std::unordered_map<int, SDL_GameController*> controllers_;  // by SDL instance id
    std::unordered_map<int, int> device_of_;                    // SDL instance id -> pad number
};

}  // namespace pello

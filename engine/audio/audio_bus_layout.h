#pragma once
// The mixer's buses as data, read from a JSON file (the game's is
// "res://project/audio_buses.json"):
//
//   {"buses": [
//     {"name": "Master"},
//     {"name": "~Water Verb:", "send": "Master", "volume_db": 0.0, "mute": false,
//      "effects": [{"kind": "reverb", "enabled": false, "room_size": 0.8, "damping": 0.5,
//                   "wet": 0.0, "dry": 1.0, "width": 1.0}]},
//     {"name": "SFX", "send": "~Water Verb:"}]}
//
// The first bus is the master bus (it has no send). Every other bus names its send bus,
// which must come earlier in the list ("Master" when left out). Effect kinds are "reverb"
// (keys room_size, damping, wet, dry, width) and "low_pass" (keys cutoff_hz, resonance);
// "enabled" defaults to true. Unknown keys are errors, so a misspelt setting is caught
// rather than ignored. Every error names the file and the bus.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_effect.h"
#include "engine/io/json.h"

namespace pello {

class AudioBusLayout {
public:
    struct Effect {
        std::shared_ptr<AudioEffect> effect;
        bool enabled = true;
    };
    struct Bus {
        std::string name;
        double volume_db = 0.0;
        bool mute = false;
        std::string send = "Master";
        std::vector<Effect> effects;
    };

    std::vector<Bus> buses;

    static std::optional<AudioBusLayout> load(std::string_view path, std::string* error = nullptr);
    // `source` names the document in error messages.
    static std::optional<AudioBusLayout> parse(const Json& json, std::string_view source, std::string* error = nullptr);
};

}  // namespace pello

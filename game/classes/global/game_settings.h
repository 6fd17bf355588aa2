#pragma once
// GameSettings: the player's options that outlast a run, and their file user://settings.json,
// one JSON object:
//
//   "language"           a code of Singleton::LOCALES ("fr", "pt-BR")
//   "music_volume_db",   the volumes of the "Music" and "SFX" buses in decibels (-80 to 24)
//   "sound_volume_db"
//   "music_muted",       the two mute boxes of the options page
//   "sound_muted"
//   "window_size"        [width, height] of the window when not in full screen
//   "fullscreen"
//   "camera_fix"         camera areas stop limiting the camera
//   "touch_controls", "touch_layout" ("new", "one-finger", "classic"),
//   "touch_button_scale" (1 to 16), "touch_sides_swapped"
//   "show_timer"         the speedrun timer is shown in rooms
//   "game_speed"         50, 75 or 100 (percent): an assist; the steps stay 60 per second of
//                        game time and only the wall clock between them stretches
//   "infinite_water"     an assist: the water pack never runs dry
//   "ghost"              the room's best run is drawn beside the player
//
// Reading keeps every good key: a key whose value is of the wrong kind or out of range keeps
// its default and is named in the problems; keys this version does not know are kept and
// written back unchanged, so a newer version's settings survive a run of an older one.

#include <string>

#include "engine/io/json.h"
#include "engine/math/vector2.h"

namespace pello {

struct GameSettings {
    static constexpr const char* PATH = "user://settings.json";
    static constexpr int SPEEDS[] = {50, 75, 100};

    std::string language = "en";
    double music_volume_db = 0;
    double sound_volume_db = 0;
    bool music_muted = false;
    bool sound_muted = false;
    Vector2i window_size{1280, 720};
    bool fullscreen = false;
    bool camera_fix = false;
    bool touch_controls = false;
    std::string touch_layout = "new";
    int touch_button_scale = 2;
    bool touch_sides_swapped = false;
    bool show_timer = true;
    int game_speed = 100;
    bool infinite_water = false;
    bool ghost = false;
    // Keys of other versions, written back as they came.
    Json other = Json::object();

    bool assisted() const { return game_speed != 100 || infinite_water; }

    Json to_json() const;
    std::string to_text() const { return to_json().dump(1, '\t') + "\n"; }
    // `base` with every good key of `doc` applied; each bad key is one line in `problems`
    // (naming `source` and the key).
    static GameSettings from_json(const Json& doc, const GameSettings& base, std::string_view source,
                                  std::string* problems);

    bool operator==(const GameSettings&) const = default;
};

}  // namespace pello

/*
 * Writes the options as one JSON object and reads them back key by key on top of a base set.
 * from_json copies the base, then a Reader looks up each key and overwrites its field only when
 * the value has the right kind and range; otherwise it adds a line to the problems. Keys outside
 * KNOWN_KEYS travel through `other`, from the document that was read to the next one written. A
 * new option therefore needs an entry in the key list, the writer and the reader calls alike.
 */
#include "game/classes/global/game_settings.h"

#include <algorithm>
#include <cmath>

#include "game/classes/global/singleton.h"
#include "game/classes/global/touch_controls.h"

namespace pello {

namespace {

// The decibel and button scale limits are spelled out again in the message texts below, so a
// changed limit needs its text changed too.
constexpr double MIN_DB = -80;
constexpr double MAX_DB = 24;
constexpr int MIN_WINDOW = 160;
constexpr int MAX_WINDOW = 16384;
constexpr int MAX_BUTTON_SCALE = 16;

// The keys this version reads, in the order they are written.
constexpr const char* KNOWN_KEYS[] = {
    "language",   "music_volume_db", "sound_volume_db", "music_muted",  "sound_muted",        "window_size",
    "fullscreen", "camera_fix",      "touch_controls",  "touch_layout", "touch_button_scale", "touch_sides_swapped",
    "show_timer", "game_speed",      "infinite_water",  "ghost",
};

// Decides what from_json puts into `other`. A key that is read but missing from the list would
// land there as well, and to_json would then write the old value over the current one.
bool known(const std::string& key) {
    return std::any_of(std::begin(KNOWN_KEYS), std::end(KNOWN_KEYS), [&](const char* k) { return key == k; });
}

// Reads one key into a field when its value is good; says what is wrong otherwise.
class Reader {
public:
    Reader(const Json& doc, std::string_view source, std::string* problems)
        : doc_(doc), source_(source), problems_(problems) {}

    void boolean(const char* key, bool& field) {
        if (const Json* v = find(key)) {
            if (v->is_boolean()) field = v->get<bool>();
            else bad(key, *v, "true or false");
        }
    }
    // Whole numbers pass too, and both limits are included: 24 is taken, 24.5 is not.
    void decibels(const char* key, double& field) {
        if (const Json* v = find(key)) {
            if (v->is_number() && std::isfinite(v->get<double>()) && v->get<double>() >= MIN_DB && v->get<double>() <= MAX_DB)
                field = v->get<double>();
            else bad(key, *v, "a number of decibels from -80 to 24");
        }
    }
    template <typename Pred>
    void text(const char* key, std::string& field, Pred allowed, const char* wanted) {
        if (const Json* v = find(key)) {
            if (v->is_string() && allowed(v->get<std::string>())) field = v->get<std::string>();
            else bad(key, *v, wanted);
        }
    }
    // The test sees the value as a long long, before it is narrowed to int. Otherwise 4294967298
    // would turn into 2 and pass as a button scale.
    template <typename Pred>
    void whole(const char* key, int& field, Pred allowed, const char* wanted) {
        if (const Json* v = find(key)) {
            if (v->is_number_integer() && allowed(v->get<long long>())) field = int(v->get<long long>());
            else bad(key, *v, wanted);
        }
    }
    // Both sides must fit or neither is taken: [1920, 100] is refused because 100 is below
    // MIN_WINDOW, and the old width stays along with the old height.
    void size(const char* key, Vector2i& field) {
        if (const Json* v = find(key)) {
            auto in_range = [](const Json& n) {
                return n.is_number_integer() && n.get<long long>() >= MIN_WINDOW && n.get<long long>() <= MAX_WINDOW;
            };
            // The element count is tested first, so both indexes exist when they are read.
            if (v->is_array() && v->size() == 2 && in_range((*v)[0]) && in_range((*v)[1]))
                field = Vector2i(int((*v)[0].get<long long>()), int((*v)[1].get<long long>()));
            else bad(key, *v, "[width, height] in pixels");
        }
    }

private:
    // Null means the key is absent. The readers then leave the field alone and report nothing,
    // since a missing key is not a fault.
    const Json* find(const char* key) const {
        auto it = doc_.find(key);
        return it == doc_.end() ? nullptr : &*it;
    }
    // The line break goes before each line but the first, so the text never ends in one. The
    // message names the value's type, not the value.
    void bad(const char* key, const Json& value, const char* wanted) {
        if (!problems_) return;
        if (!problems_->empty()) *problems_ += "\n";
        *problems_ += std::string(source_) + ": \"" + key + "\" is " + json_type_name(value) + " that cannot be used (" +
                      wanted + "); the default stays";
    }

    const Json& doc_;
    std::string_view source_;
    std::string* problems_;
};

}  // namespace

Json GameSettings::to_json() const {
    Json out = Json::object();
    out["language"] = language;
    out["music_volume_db"] = music_volume_db;
    out["sound_volume_db"] = sound_volume_db;
    out["music_muted"] = music_muted;
    out["sound_muted"] = sound_muted;
    out["window_size"] = Json::array({window_size.x, window_size.y});
    out["fullscreen"] = fullscreen;
    out["camera_fix"] = camera_fix;
    out["touch_controls"] = touch_controls;
    out["touch_layout"] = touch_layout;
    out["touch_button_scale"] = touch_button_scale;
    out["touch_sides_swapped"] = touch_sides_swapped;
    out["show_timer"] = show_timer;
    out["game_speed"] = game_speed;
    out["infinite_water"] = infinite_water;
    out["ghost"] = ghost;
    // Written last, so a key in `other` wins over a field of the same name. from_json prevents
    // such a clash by leaving the known keys out.
    for (auto it = other.begin(); it != other.end(); ++it) out[it.key()] = it.value();
    return out;
}

GameSettings GameSettings::from_json(const Json& doc, const GameSettings& base, std::string_view source,
                                     std::string* problems) {
    // Fields whose key is absent or bad keep the value they have in `base`, which need not be the
    // built-in default.
    GameSettings out = base;
    // Reader only appends, so lines from an earlier read have to go first.
    if (problems) problems->clear();
    if (!doc.is_object()) return out;
    Reader read(doc, source, problems);
    // The code must match the first part of a LOCALES entry exactly, including upper and lower
    // case.
    read.text("language", out.language,
              [](const std::string& code) {
                  return std::any_of(Singleton::LOCALES.begin(), Singleton::LOCALES.end(),
                                     [&](const auto& entry) { return code == entry.first; });
              },
              "a language code of the game");
    read.decibels("music_volume_db", out.music_volume_db);
    read.decibels("sound_volume_db", out.sound_volume_db);
    read.boolean("music_muted", out.music_muted);
    read.boolean("sound_muted", out.sound_muted);
    read.size("window_size", out.window_size);
    read.boolean("fullscreen", out.fullscreen);
    read.boolean("camera_fix", out.camera_fix);
    read.boolean("touch_controls", out.touch_controls);
    // A layout name is good when TouchControls has a preset for it that is not empty, so no list
    // of names is kept here.
    read.text("touch_layout", out.touch_layout,
              [](const std::string& id) { return !TouchControls::preset(id).empty(); }, "a touch layout's name");
    read.whole("touch_button_scale", out.touch_button_scale,
               [](long long n) { return n >= 1 && n <= MAX_BUTTON_SCALE; }, "a whole number from 1 to 16");
    read.boolean("touch_sides_swapped", out.touch_sides_swapped);
    read.boolean("show_timer", out.show_timer);
    // Only the listed speeds pass, not the range between them: 60 is refused.
    read.whole("game_speed", out.game_speed,
               [](long long n) { return std::find(std::begin(SPEEDS), std::end(SPEEDS), n) != std::end(SPEEDS); },
               "50, 75 or 100");
    read.boolean("infinite_water", out.infinite_water);
    read.boolean("ghost", out.ghost);
    // Starts empty, so unknown keys carried by `base` are dropped and only those of `doc` are
    // kept.
    out.other = Json::object();
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!known(it.key())) out.other[it.key()] = it.value();
    return out;
}

}  // namespace pello

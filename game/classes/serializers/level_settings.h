#pragma once
// What a level says about itself beside its items and polygons: its name and author, and
// named settings (the background, the music, and whatever later versions add).
//
// In the level file the name and author are the title and author strings. The settings
// ride in the mission list, one mission (two strings) per setting: its key, then its value.
// Files of version 0 hold one mission of two empty strings and no settings; a level with
// no name, author or setting is still written that way, byte for byte.

#include <string>
#include <utility>
#include <vector>

namespace pello {

// What a polygon record stands for. Files of version 0 hold only terrain.
enum class PolygonKind : int { TERRAIN = 0, WATER = 1, CAMERA_AREA = 2 };
inline constexpr int POLYGON_KIND_COUNT = 3;

struct LevelSettings {
    static constexpr const char* BACKGROUND = "background";
    static constexpr const char* MUSIC = "music";
    // The level's own script, run when the level starts.
    static constexpr const char* SCRIPT = "script";

    std::string name;
    std::string author;
    // Key -> value, in the order written; keys are unique.
    std::vector<std::pair<std::string, std::string>> values;

    // The value under `key`, empty when none.
    const std::string& get(const std::string& key) const;
    // Sets or, with an empty value, removes the setting.
    void set(const std::string& key, const std::string& value);
    bool empty() const { return name.empty() && author.empty() && values.empty(); }
    bool operator==(const LevelSettings&) const = default;
};

}  // namespace pello

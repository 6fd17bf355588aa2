/*
 * Looks up and edits a short list of key and value pairs by linear search; a key that is set again
 * keeps its place.
 */
#include "game/classes/serializers/level_settings.h"

#include <algorithm>

namespace pello {

const std::string& LevelSettings::get(const std::string& key) const {
    // Static, so the reference returned for a missing key outlives the call.
    static const std::string none;
    for (const auto& [k, v] : values)
        if (k == key) return v;
    return none;
}

void LevelSettings::set(const std::string& key, const std::string& value) {
    auto it = std::find_if(values.begin(), values.end(), [&](const auto& kv) { return kv.first == key; });
    if (value.empty()) {
        if (it != values.end()) values.erase(it);
    } else if (it != values.end()) {
        it->second = value;
    } else {
        values.emplace_back(key, value);
    }
}

}  // namespace pello

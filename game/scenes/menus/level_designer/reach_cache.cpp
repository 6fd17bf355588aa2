/*
 * Stamps each entry asked for with the current check's number, so finish_check can drop those
 * whose stamp is older.
 */
#include "game/scenes/menus/level_designer/reach_cache.h"

namespace pello {

ReachCache::Segment& ReachCache::segment(uint64_t key, bool& made) {
    auto [it, inserted] = segments_.try_emplace(key);
    made = inserted;
    it->second.last_used = check_;
    return it->second;
}

void ReachCache::finish_check() {
    std::erase_if(segments_, [this](const auto& entry) { return entry.second.last_used != check_; });
    ++check_;
}

}  // namespace pello

#pragma once
// The player's sound bank: sounds chosen by a kind and a group, one picked at random from
// the group on every play. Files live under classes/player/sfx.

#include <string>
#include <string_view>
#include <vector>

namespace pello {

struct SoundGroup {
    std::string kind;
    std::string group;
    std::vector<std::string> files;  // resource paths
};

// Null for an unknown kind or group.
const SoundGroup* find_sound_group(std::string_view kind, std::string_view group);
// The child of the player that plays sounds of this kind.
std::string_view sound_player_for(std::string_view kind);

}  // namespace pello

#pragma once
// Makes the player character, its sprites and its camera known to ClassDB by name, so scene files can make them. Safe
// to repeat.

namespace pello {

void register_player_types();

}  // namespace pello

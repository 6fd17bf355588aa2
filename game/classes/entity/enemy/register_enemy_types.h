#pragma once
// Makes the enemies known to ClassDB. Safe to repeat.

namespace pello {

void register_enemy_types();

}  // namespace pello

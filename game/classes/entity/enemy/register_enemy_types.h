#pragma once
// Makes the enemy bases and every enemy kind known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_enemy_types();

}  // namespace pello

#pragma once
// Makes the terrain and water kinds known to ClassDB, so scene and level files can name
// them. Safe to repeat.

namespace pello {

void register_level_object_types();

}  // namespace pello

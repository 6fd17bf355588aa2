#pragma once
// Makes the terrain polygons with their decorations and top edges known to ClassDB by name, so scene files can make
// them. Safe to repeat.

namespace pello {

void register_terrain_types();

}  // namespace pello

#pragma once
// Makes the moving, tipping and breakable solids, ride areas, zones and decorations known to
// ClassDB. Safe to repeat.

namespace pello {

void register_solid_types();

}  // namespace pello

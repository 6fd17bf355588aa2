#pragma once
// Makes the solids other than terrain known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_solid_types();

}  // namespace pello

#pragma once
// Makes the zones: camera areas, warp zones, death planes, safety nets, the timer's finish line known to ClassDB by
// name, so scene files can make them. Safe to repeat.

namespace pello {

void register_zone_types();

}  // namespace pello

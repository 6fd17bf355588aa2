#pragma once
// Makes the area that carries what stands on a moving solid known to ClassDB by name, so scene files can make them.
// Safe to repeat.

namespace pello {

void register_ride_area_types();

}  // namespace pello

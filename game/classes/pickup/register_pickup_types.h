#pragma once
// Makes the pickups and collectables known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_pickup_types();

}  // namespace pello

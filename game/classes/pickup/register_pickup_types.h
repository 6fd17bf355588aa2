#pragma once
// Makes the entity base, pickups and residual sounds known to ClassDB. Safe to repeat.

namespace pello {

void register_pickup_types();

}  // namespace pello

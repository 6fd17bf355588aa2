/*
 * Registers RideArea with ClassDB, ahead of loading scenes that name it.
 */
#include "game/classes/ride_area/register_ride_area_types.h"

#include "engine/core/class_db.h"
#include "game/classes/ride_area/ride_area.h"

namespace pello {

void register_ride_area_types() { ClassDB::register_class<RideArea>(); }

}  // namespace pello

/*
 * Registers the five zone classes with ClassDB, one call for each; a new zone class needs its own
 * include and call here before scene files can name it.
 */
#include "game/classes/zone/register_zone_types.h"

#include "engine/core/class_db.h"
#include "game/classes/zone/camera_area.h"
#include "game/classes/zone/death_plane.h"
#include "game/classes/zone/safety_net.h"
#include "game/classes/zone/timer_end.h"
#include "game/classes/zone/warp_zone.h"

namespace pello {

void register_zone_types() {
    ClassDB::register_class<CameraArea>();
    ClassDB::register_class<WarpZone>();
    ClassDB::register_class<SafetyNet>();
    ClassDB::register_class<DeathPlane>();
    ClassDB::register_class<TimerEnd>();
}

}  // namespace pello

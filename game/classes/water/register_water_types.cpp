/*
 * Registers two classes, WaterViewport and WaterDetectionArea; call it before loading a scene that
 * names either.
 */
#include "game/classes/water/register_water_types.h"

#include "engine/core/class_db.h"
#include "game/classes/water/water_detection_area.h"
#include "game/classes/water/water_viewport.h"

namespace pello {

void register_water_types() {
    ClassDB::register_class<WaterViewport>();
    ClassDB::register_class<WaterDetectionArea>();
}

}  // namespace pello

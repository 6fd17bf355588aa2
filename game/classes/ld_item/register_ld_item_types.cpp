/*
 * Hands the level designer's node classes to ClassDB in one call, to be made before scenes naming
 * them are loaded.
 */
#include "game/classes/ld_item/register_ld_item_types.h"

#include "engine/core/class_db.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/classes/ld_item/ld_polygon.h"
#include "game/classes/ld_item/ld_water_box.h"

namespace pello {

void register_ld_item_types() {
    ClassDB::register_class<LdItem>();
    ClassDB::register_class<LdWaterBox>();
    ClassDB::register_class<LdPolygon>();
}

}  // namespace pello

/*
 * Registers DejitterGroup with ClassDB, which must happen before a scene names it.
 */
#include "game/classes/dejitter_group/register_dejitter_group_types.h"

#include "engine/core/class_db.h"
#include "game/classes/dejitter_group/dejitter_group.h"

namespace pello {

void register_dejitter_group_types() { ClassDB::register_class<DejitterGroup>(); }

}  // namespace pello

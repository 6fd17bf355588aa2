/*
 * Registers Entity ahead of EntityMirrorable, which derives from it; a class added to this list
 * also needs its header included above.
 */
#include "game/classes/entity/register_entity_types.h"

#include "engine/core/class_db.h"
#include "game/classes/entity/entity.h"
#include "game/classes/entity/entity_mirrorable.h"
#include "game/classes/entity/passive/glidra/glidra.h"

namespace pello {

void register_entity_types() {
    ClassDB::register_class<Entity>();
    ClassDB::register_class<EntityMirrorable>();
    ClassDB::register_class<Glidra>();
}

}  // namespace pello

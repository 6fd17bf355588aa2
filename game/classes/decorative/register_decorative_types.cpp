/*
 * Registers the three decorative classes with ClassDB; a new one needs its own line here before
 * scenes can name it.
 */
#include "game/classes/decorative/register_decorative_types.h"

#include "engine/core/class_db.h"
#include "game/classes/decorative/auto_play_sprite.h"
#include "game/classes/decorative/butterfly.h"
#include "game/classes/decorative/fossil.h"

namespace pello {

void register_decorative_types() {
    ClassDB::register_class<AutoPlaySprite>();
    ClassDB::register_class<Butterfly>();
    ClassDB::register_class<Fossil>();
}

}  // namespace pello

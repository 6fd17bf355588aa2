/*
 * Makes ResidualSFX and SheetSprite creatable by class name, so this must run before a scene that
 * names them is loaded.
 */
#include "game/classes/misc/register_misc_types.h"

#include "engine/core/class_db.h"
#include "game/classes/misc/residual_sfx.h"
#include "game/classes/misc/sheet_sprite.h"

namespace pello {

void register_misc_types() {
    ClassDB::register_class<ResidualSFX>();
    ClassDB::register_class<SheetSprite>();
}

}  // namespace pello

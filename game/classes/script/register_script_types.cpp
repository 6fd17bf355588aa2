/*
 * Registers the three level script classes with ClassDB in one call, so start-up code needs none
 * of their headers itself.
 */
#include "game/classes/script/register_script_types.h"

#include "engine/core/class_db.h"
#include "game/classes/script/level_script_api.h"
#include "game/classes/script/script_platform.h"
#include "game/classes/script/script_trigger.h"

namespace pello {

void register_script_types() {
    ClassDB::register_class<LevelScriptApi>();
    ClassDB::register_class<ScriptTrigger>();
    ClassDB::register_class<ScriptPlatform>();
}

}  // namespace pello

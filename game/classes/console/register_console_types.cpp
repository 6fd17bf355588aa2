/*
 * Enters the one type Console into ClassDB through its register_class template.
 */
#include "game/classes/console/register_console_types.h"

#include "engine/core/class_db.h"
#include "game/classes/console/console.h"

namespace pello {

void register_console_types() { ClassDB::register_class<Console>(); }

}  // namespace pello

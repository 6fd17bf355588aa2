#include "game/scenes/menus/title/register_title_types.h"

#include "engine/core/class_db.h"

namespace pello {

void register_title_types() {}

}  // namespace pello

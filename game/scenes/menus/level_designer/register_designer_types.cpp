#include "game/scenes/menus/level_designer/register_designer_types.h"

#include "engine/core/class_db.h"

namespace pello {

void register_designer_types() {}

}  // namespace pello

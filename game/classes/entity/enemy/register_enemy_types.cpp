#include "game/classes/entity/enemy/register_enemy_types.h"

#include "engine/core/class_db.h"

namespace pello {

void register_enemy_types() {}

}  // namespace pello

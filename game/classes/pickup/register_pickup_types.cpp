#include "game/classes/pickup/register_pickup_types.h"

#include "engine/core/class_db.h"

namespace pello {

void register_pickup_types() {}

}  // namespace pello

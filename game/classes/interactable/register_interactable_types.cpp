#include "game/classes/interactable/register_interactable_types.h"

#include "engine/core/class_db.h"

namespace pello {

void register_interactable_types() {}

}  // namespace pello

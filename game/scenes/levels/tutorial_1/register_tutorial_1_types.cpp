#include "game/scenes/levels/tutorial_1/register_tutorial_1_types.h"

#include "engine/core/class_db.h"
#include "game/scenes/levels/tutorial_1/backdrop_layer.h"
#include "game/scenes/levels/tutorial_1/clouds_lower.h"
#include "game/scenes/levels/tutorial_1/clouds_upper.h"
#include "game/scenes/levels/tutorial_1/hills.h"

namespace pello {

void register_tutorial_1_types() {
    ClassDB::register_class<BackdropLayer>();
    ClassDB::register_class<CloudsLower>();
    ClassDB::register_class<CloudsUpper>();
    ClassDB::register_class<Hills>();
}

}  // namespace pello

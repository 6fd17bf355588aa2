#include "game/gui/register_gui_types.h"

#include "engine/core/class_db.h"
#include "game/gui/speedrun_timer.h"

namespace pello {

void register_gui_types() {
    ClassDB::register_class<SpeedrunTimer>();
}

}  // namespace pello

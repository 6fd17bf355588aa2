/*
 * Loads the default input map held by Singleton and saves the resulting map only when that load
 * succeeds; the "Back" sound plays either way once a Singleton is found.
 */
#include "game/gui/options/reset_binds.h"

#include "engine/core/class_binder.h"
#include "game/classes/global/singleton.h"
#include "game/gui/options/menu_helpers.h"

namespace pello {

void ResetBinds::bind(ClassBinder<ResetBinds>&) {}

void ResetBinds::_pressed() {
    Singleton* singleton = Singleton::of(*this);
    if (!singleton) return;
    if (singleton->load_input_map(singleton->default_input_map, "default bindings")) {
        singleton->save_input_map(singleton->get_input_map_json_current());
    }
    play_interface_sound(*this, "Back");
}

}  // namespace pello

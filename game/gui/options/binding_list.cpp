/*
 * Adds one rebind entry per whitelisted action and names it after the action, which is how later
 * lookups find it.
 */
#include "game/gui/options/binding_list.h"

#include <string>

#include "engine/core/class_binder.h"
#include "game/classes/global/singleton.h"
#include "game/gui/options/rebind_option.h"

namespace pello {

void BindingList::bind(ClassBinder<BindingList>&) {}

void BindingList::_ready() {
    for (std::string_view action : Singleton::WHITELISTED_ACTIONS) {
        const std::string name(action);
        // An entry already under that name is kept, so no action gets a second row.
        if (get_node_or_null(name)) continue;
        auto* entry = add_child<RebindOption>();
        entry->set_name(name);
        entry->set_action_id(name);
    }
}

}  // namespace pello

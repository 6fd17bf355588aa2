/*
 * Hands each class of the options page to ClassDB in a single call, which has to run before a
 * scene naming one of them is loaded. A new class for the page needs its header and a line in the
 * function here.
 */
#include "game/gui/options/register_options_types.h"

#include "engine/core/class_db.h"
#include "game/gui/options/binding_list.h"
#include "game/gui/options/change_size.h"
#include "game/gui/options/layout_select.h"
#include "game/gui/options/locale_select.h"
#include "game/gui/options/options_menu.h"
#include "game/gui/options/rebind_option.h"
#include "game/gui/options/reset_binds.h"
#include "game/gui/options/swap_sides.h"

namespace pello {

void register_options_types() {
    ClassDB::register_class<OptionsMenu>();
    ClassDB::register_class<RebindOption>();
    ClassDB::register_class<BindingList>();
    ClassDB::register_class<ResetBinds>();
    ClassDB::register_class<LocaleSelect>();
    ClassDB::register_class<LayoutSelect>();
    ClassDB::register_class<ChangeSize>();
    ClassDB::register_class<SwapSides>();
}

}  // namespace pello

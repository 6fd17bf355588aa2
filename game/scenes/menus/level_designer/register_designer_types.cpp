/*
 * Hands the designer's classes to ClassDB in one straight run of calls, with no conditions and no
 * state kept here. Each call names its class as a template argument, so a class added to the run
 * also needs the header that declares it among the includes above. The run covers the main node,
 * the selection tools, the property menu with its fields, the polygon tools and the smaller
 * helpers around them.
 */
#include "game/scenes/menus/level_designer/register_designer_types.h"

#include "engine/core/class_db.h"
#include "game/scenes/menus/level_designer/arc_overlay.h"
#include "game/scenes/menus/level_designer/canvas_cursor.h"
#include "game/scenes/menus/level_designer/check_panel.h"
#include "game/scenes/menus/level_designer/designer_autosave.h"
#include "game/scenes/menus/level_designer/designer_camera.h"
#include "game/scenes/menus/level_designer/designer_grid.h"
#include "game/scenes/menus/level_designer/designer_music.h"
#include "game/scenes/menus/level_designer/designer_prompt.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/designer_shortcuts.h"
#include "game/scenes/menus/level_designer/fields/number_field.h"
#include "game/scenes/menus/level_designer/fields/text_field.h"
#include "game/scenes/menus/level_designer/fields/tick_box.h"
#include "game/scenes/menus/level_designer/fields/vector_field.h"
#include "game/scenes/menus/level_designer/hermes.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/ld_scroll_bar.h"
#include "game/scenes/menus/level_designer/ld_ui.h"
#include "game/scenes/menus/level_designer/polygon_draw_control.h"
#include "game/scenes/menus/level_designer/polygon_editor.h"
#include "game/scenes/menus/level_designer/polygon_handle.h"
#include "game/scenes/menus/level_designer/property_menu.h"
#include "game/scenes/menus/level_designer/selection_action_handler.h"
#include "game/scenes/menus/level_designer/selection_handler.h"
#include "game/scenes/menus/level_designer/test_play_bar.h"

namespace pello {

// Other designer code finds its nodes by path and then casts them: SelectionHandler looks up
// ../UILayer/PropertyMenu and casts the result to PropertyMenu. A node made as some other class
// fails that cast and the menu does not open, so a class that scenes make by name must keep its
// line here.
void register_designer_types() {
    ClassDB::register_class<LdMain>();
    ClassDB::register_class<SelectionHandler>();
    ClassDB::register_class<SelectionActionHandler>();
    ClassDB::register_class<PropertyMenu>();
    ClassDB::register_class<NumberField>();
    ClassDB::register_class<VectorField>();
    ClassDB::register_class<TickBox>();
    ClassDB::register_class<TextField>();
    ClassDB::register_class<LdUi>();
    ClassDB::register_class<LdScrollBar>();
    ClassDB::register_class<Hermes>();
    ClassDB::register_class<DesignerCamera>();
    ClassDB::register_class<DesignerGrid>();
    ClassDB::register_class<DesignerMusic>();
    ClassDB::register_class<PolygonEditor>();
    ClassDB::register_class<PolygonDrawControl>();
    ClassDB::register_class<PolygonHandle>();
    ClassDB::register_class<DesignerSession>();
    ClassDB::register_class<DesignerAutosave>();
    ClassDB::register_class<DesignerShortcuts>();
    ClassDB::register_class<CanvasCursor>();
    ClassDB::register_class<ArcOverlay>();
    ClassDB::register_class<DesignerPrompt>();
    ClassDB::register_class<CheckPanel>();
    // CheckOverlay has no header under its own name in the list above; its declaration arrives
    // through one of the others, so check this line when removing an include.
    ClassDB::register_class<CheckOverlay>();
    ClassDB::register_class<TestPlayBar>();
}

}  // namespace pello

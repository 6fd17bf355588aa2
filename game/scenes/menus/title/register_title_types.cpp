/*
 * Hands the title screen's node classes to ClassDB, one template call for each class. The includes
 * are there to give those calls the full class definitions. The function has to run before a title
 * scene is loaded, because the scene names these types and ClassDB must know them by then.
 */
#include "game/scenes/menus/title/register_title_types.h"

#include "engine/core/class_db.h"
#include "game/scenes/menus/title/logo.h"
#include "game/scenes/menus/title/magmoon.h"
#include "game/scenes/menus/title/main_menu.h"
#include "game/scenes/menus/title/menu_sprite.h"
#include "game/scenes/menus/title/mushmoon.h"
#include "game/scenes/menus/title/planet.h"
#include "game/scenes/menus/title/preview_orb.h"
#include "game/scenes/menus/title/records_page.h"
#include "game/scenes/menus/title/sheen.h"
#include "game/scenes/menus/title/shine_mask.h"
#include "game/scenes/menus/title/space.h"
#include "game/scenes/menus/title/sparkle.h"
#include "game/scenes/menus/title/start_text.h"
#include "game/scenes/menus/title/title.h"
#include "game/scenes/menus/title/title_cover.h"
#include "game/scenes/menus/title/title_loop.h"

namespace pello {

// A new node type for the title's scenes needs both its include above and a line here; without the
// line, scene files cannot make it by name.
void register_title_types() {
    ClassDB::register_class<Title>();
    ClassDB::register_class<MainMenu>();
    ClassDB::register_class<PreviewOrb>();
    ClassDB::register_class<RecordsPage>();
    // Stands ahead of Sparkle and Mushmoon, which derive from it.
    ClassDB::register_class<MenuSprite>();
    ClassDB::register_class<StartText>();
    ClassDB::register_class<Logo>();
    ClassDB::register_class<ShineMask>();
    ClassDB::register_class<Sparkle>();
    ClassDB::register_class<Sheen>();
    ClassDB::register_class<Space>();
    ClassDB::register_class<Planet>();
    ClassDB::register_class<Magmoon>();
    ClassDB::register_class<Mushmoon>();
    ClassDB::register_class<TitleCover>();
    ClassDB::register_class<TitleLoop>();
}

}  // namespace pello

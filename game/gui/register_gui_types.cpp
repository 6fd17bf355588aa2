/*
 * Hands the GUI's node classes to ClassDB in one function, one register_class call per class, with
 * no condition and no state kept here. The class is a template argument of the call, so its header
 * has to be among the includes above. A GUI class that a scene file is to make by name therefore
 * needs both an include and a line in the list.
 */
#include "game/gui/register_gui_types.h"

#include "engine/core/class_db.h"
#include "game/gui/dialog_box/dialog_box.h"
#include "game/gui/hud/coin_charge.h"
#include "game/gui/hud/hud_control.h"
#include "game/gui/hud/hud_sprite.h"
#include "game/gui/hud/life_meter.h"
#include "game/gui/hud/water_meter.h"
#include "game/gui/layout/dropdown_menu.h"
#include "game/gui/layout/outline_container.h"
#include "game/gui/layout/polygon_container.h"
#include "game/gui/layout/scale_container.h"
#include "game/gui/notice/notice_banner.h"
#include "game/gui/pause/exit_menu.h"
#include "game/gui/pause/level_info.h"
#include "game/gui/pause/map_course.h"
#include "game/gui/pause/pause_button.h"
#include "game/gui/pause/pause_content.h"
#include "game/gui/pause/shine_map.h"
#include "game/gui/pause/unpause.h"
#include "game/gui/replay/ghost.h"
#include "game/gui/replay/replay_watch_banner.h"
#include "game/gui/replay/shine_end_screen.h"
#include "game/gui/replay/watch_again_button.h"

namespace pello {

void register_gui_types() {
    // The calls go by folder: hud first, then pause, dialog_box, layout, notice and replay.
    ClassDB::register_class<HUDControl>();
    ClassDB::register_class<LifeMeter>();
    ClassDB::register_class<HudSprite>();
    ClassDB::register_class<CoinCharge>();
    ClassDB::register_class<WaterMeter>();
    ClassDB::register_class<PauseContent>();
    ClassDB::register_class<PauseButton>();
    ClassDB::register_class<LevelInfo>();
    ClassDB::register_class<ShineMap>();
    ClassDB::register_class<MapCourse>();
    ClassDB::register_class<ExitMenu>();
    ClassDB::register_class<Unpause>();
    ClassDB::register_class<DialogBox>();
    ClassDB::register_class<DropdownMenu>();
    ClassDB::register_class<OutlineContainer>();
    ClassDB::register_class<PolygonContainer>();
    ClassDB::register_class<ScaleContainer>();
    ClassDB::register_class<NoticeBanner>();
    // Registering makes no node. ShineEndScreen, for one, creates its own WatchAgainButton with
    // make_unique.
    ClassDB::register_class<WatchAgainButton>();
    ClassDB::register_class<ReplayWatchBanner>();
    ClassDB::register_class<ShineEndScreen>();
    ClassDB::register_class<Ghost>();
}

}  // namespace pello

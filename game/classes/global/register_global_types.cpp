/*
 * Hands the game's global node classes to ClassDB in one plain run of calls, with no branch and no
 * result to check. A class added to the globals needs its header included here and its own
 * register_class call, made before a scene file that names it is loaded.
 */
#include "game/classes/global/register_global_types.h"

#include "engine/core/class_db.h"
#include "game/classes/global/course_music.h"
#include "game/classes/global/death_manager.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/performance.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/settings_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/classes/global/touch_button.h"
#include "game/classes/global/touch_control_switch.h"
#include "game/classes/global/touch_controls.h"
#include "game/classes/global/warp.h"
#include "game/classes/global/window_keys.h"
#include "game/classes/global/window_warp.h"

namespace pello {

void register_global_types() {
    // Each class is given as a template argument, so no name is spelled out here that could drift
    // from the class.
    ClassDB::register_class<Singleton>();
    ClassDB::register_class<FlagServer>();
    ClassDB::register_class<DeathManager>();
    ClassDB::register_class<Warp>();
    ClassDB::register_class<WindowWarp>();
    ClassDB::register_class<Performance>();
    ClassDB::register_class<WindowKeys>();
    ClassDB::register_class<CourseMusic>();
    ClassDB::register_class<TouchControls>();
    ClassDB::register_class<TouchButton>();
    ClassDB::register_class<TouchControlSwitch>();
    ClassDB::register_class<SpeedrunTimer>();
    ClassDB::register_class<SettingsKeeper>();
    ClassDB::register_class<ProgressKeeper>();
}

}  // namespace pello

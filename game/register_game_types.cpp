#include "game/register_game_types.h"

#include <memory>

#include "engine/core/class_db.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/translation_server.h"
#include "game/classes/console/register_console_types.h"
#include "game/classes/entity/enemy/register_enemy_types.h"
#include "game/classes/interactable/register_interactable_types.h"
#include "game/classes/pickup/register_pickup_types.h"
#include "game/classes/global/death_manager.h"
#include "game/classes/script/register_script_types.h"
#include "game/classes/solid/register_solid_types.h"
#include "game/classes/solid/terrain/register_level_object_types.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/settings_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/performance.h"
#include "game/classes/global/touch_controls.h"
#include "game/classes/global/tutorial_music.h"
#include "game/classes/global/warp.h"
#include "game/classes/global/window_keys.h"
#include "game/classes/global/window_warp.h"
#include "game/classes/player/player_camera.h"
#include "game/classes/zone/camera_area.h"
#include "game/classes/player/ground_pound_stars.h"
#include "game/classes/player/aquapak_spray_renderer.h"
#include "game/classes/player/aquapak_sprite.h"
#include "game/classes/player/character_sprite.h"
#include "game/classes/player/player_character.h"
#include "game/gui/register_gui_types.h"
#include "game/scenes/menus/level_designer/register_designer_types.h"
#include "game/scenes/menus/visual_quillet/register_vqs_types.h"
#include "game/scenes/menus/title/register_title_types.h"
#include "game/classes/zone/warp_zone.h"
#include "game/scenes/levels/tutorial_1/clouds_lower.h"
#include "game/scenes/levels/tutorial_1/clouds_upper.h"
#include "game/scenes/levels/tutorial_1/hills.h"

namespace pello {

void register_game_types() {
    register_level_object_types();
    ClassDB::register_class<Singleton>();
    ClassDB::register_class<FlagServer>();
    ClassDB::register_class<DeathManager>();
    ClassDB::register_class<PlayerCharacter>();
    ClassDB::register_class<CharacterSprite>();
    ClassDB::register_class<AquapakSprite>();
    ClassDB::register_class<AquapakSprayRenderer>();
    ClassDB::register_class<PlayerCamera>();
    ClassDB::register_class<CameraArea>();
    ClassDB::register_class<Warp>();
    ClassDB::register_class<WindowWarp>();
    ClassDB::register_class<Performance>();
    ClassDB::register_class<WindowKeys>();
    ClassDB::register_class<TutorialMusic>();
    ClassDB::register_class<SettingsKeeper>();
    ClassDB::register_class<GroundPoundStars>();
    ClassDB::register_class<WarpZone>();
    ClassDB::register_class<BackdropLayer>();
    ClassDB::register_class<CloudsLower>();
    ClassDB::register_class<CloudsUpper>();
    ClassDB::register_class<Hills>();
    register_pickup_types();
    register_enemy_types();
    register_solid_types();
    register_script_types();
    register_interactable_types();
    register_gui_types();
    register_console_types();
    register_title_types();
    register_designer_types();
    register_vqs_types();
}

void install_game_globals(SceneTree& tree) {
    // Interface texts are translated from the first scene on.
    tree.service<TranslationServer>().load_directory();
    auto flags = std::make_unique<FlagServer>();
    flags->set_name("FlagServer");
    tree.add_global(std::move(flags));
    tree.add_global(std::make_unique<Singleton>());
    // The touch buttons' layer, after Singleton whose touch_control it follows.
    tree.add_global(std::make_unique<TouchControls>());
}

}  // namespace pello

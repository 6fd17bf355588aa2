#include "game/register_game_types.h"

#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/render/render_server.h"
#include "engine/ui/translation_server.h"
#include "game/classes/console/console.h"
#include "game/classes/console/register_console_types.h"
#include "game/classes/decorative/register_decorative_types.h"
#include "game/classes/dejitter_group/register_dejitter_group_types.h"
#include "game/classes/entity/enemy/register_enemy_types.h"
#include "game/classes/entity/register_entity_types.h"
#include "game/classes/global/course_music.h"
#include "game/classes/global/death_manager.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/performance.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/register_global_types.h"
#include "game/classes/global/settings_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/classes/global/touch_controls.h"
#include "game/classes/global/warp.h"
#include "game/classes/global/window_keys.h"
#include "game/classes/global/window_warp.h"
#include "game/classes/interactable/register_interactable_types.h"
#include "game/classes/ld_item/register_ld_item_types.h"
#include "game/classes/misc/register_misc_types.h"
#include "game/classes/pickup/register_pickup_types.h"
#include "game/classes/player/register_player_types.h"
#include "game/classes/ride_area/register_ride_area_types.h"
#include "game/classes/script/level_script_api.h"
#include "game/classes/script/register_script_types.h"
#include "game/classes/solid/register_solid_types.h"
#include "game/classes/solid/terrain/register_terrain_types.h"
#include "game/classes/water/register_water_types.h"
#include "game/classes/zone/register_zone_types.h"
#include "game/gui/notice/notice_banner.h"
#include "game/gui/options/register_options_types.h"
#include "game/gui/register_gui_types.h"
#include "game/gui/replay/ghost.h"
#include "game/gui/replay/replay_watch_banner.h"
#include "game/gui/replay/shine_end_screen.h"
#include "game/scenes/levels/tutorial_1/register_tutorial_1_types.h"
#include "game/scenes/menus/feedback/feedback.h"
#include "game/scenes/menus/feedback/register_feedback_types.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"
#include "game/scenes/menus/level_designer/register_designer_types.h"
#include "game/scenes/menus/title/register_title_types.h"
#include "game/scenes/menus/visual_quillet/register_vqs_types.h"

namespace pello {

namespace {

// Singleton's children, in the order they run and draw in. A scene file may provide richer
// children under the same names; the services only need these to exist.
void add_singleton_children(Singleton& singleton) {
    auto missing = [&singleton](const char* name) { return !singleton.get_node_or_null(name); };
    if (missing("Console")) singleton.add_child<Console>()->set_name("Console");
    if (missing("SFX")) singleton.add_interface_sounds();
    if (missing("Timer")) singleton.add_child<SpeedrunTimer>()->set_name("Timer");
    if (missing("Ghost")) singleton.add_child<Ghost>();
    if (missing("Notices")) singleton.add_child<NoticeBanner>();
    if (missing("ShineEnd")) singleton.add_child<ShineEndScreen>();
    if (missing("ReplayWatch")) singleton.add_child<ReplayWatchBanner>();
    if (missing("DeathManager")) singleton.add_child<DeathManager>()->set_name("DeathManager");
    if (missing("Warp")) singleton.add_child<Warp>();
    if (missing("CoverLayer")) singleton.add_child(WindowWarp::make_cover_layer());
    if (missing("WindowWarp")) singleton.add_child<WindowWarp>();
    if (missing("Performance")) singleton.add_child<Performance>();
    if (missing("WindowKeys")) singleton.add_child<WindowKeys>();
    if (missing("CourseMusic")) singleton.add_child<CourseMusic>();
    if (missing("Feedback")) {
        if (auto form = Feedback::load_form()) singleton.add_child(std::move(form));
    }
    if (missing("Progress")) singleton.add_child<ProgressKeeper>();
    // Last: it applies the saved options to the children above.
    if (missing("Settings")) singleton.add_child<SettingsKeeper>();
}

}  // namespace

std::span<const TypeFolder> game_type_folders() {
    static constexpr TypeFolder FOLDERS[] = {
        {"classes/misc", register_misc_types},
        {"classes/dejitter_group", register_dejitter_group_types},
        {"classes/entity", register_entity_types},
        {"classes/entity/enemy", register_enemy_types},
        {"classes/pickup", register_pickup_types},
        {"classes/ride_area", register_ride_area_types},
        {"classes/zone", register_zone_types},
        {"classes/water", register_water_types},
        {"classes/solid/terrain", register_terrain_types},
        {"classes/solid", register_solid_types},
        {"classes/script", register_script_types},
        {"classes/decorative", register_decorative_types},
        {"classes/interactable", register_interactable_types},
        {"classes/player", register_player_types},
        {"classes/global", register_global_types},
        {"classes/console", register_console_types},
        {"classes/ld_item", register_ld_item_types},
        {"gui", register_gui_types},
        {"gui/options", register_options_types},
        {"scenes/levels/tutorial_1", register_tutorial_1_types},
        {"scenes/menus/title", register_title_types},
        {"scenes/menus/feedback", register_feedback_types},
        {"scenes/menus/level_designer", register_designer_types},
        {"scenes/menus/visual_quillet", register_vqs_types},
    };
    return FOLDERS;
}

void register_game_types() {
    for (const TypeFolder& folder : game_type_folders()) folder.register_types();
    // Level scripts spawn catalogue items by name; the catalogue is read once, when first asked.
    LevelScriptApi::item_scene = [](const std::string& name) {
        static const ItemCatalogue catalogue = [] {
            ItemCatalogue c;
            c.read_items(LevelScriptApi::CATALOGUE_PATH);
            return c;
        }();
        for (size_t id = 0; id < catalogue.items.size(); ++id) {
            if (catalogue.items[id] && catalogue.items[id]->name == name) return catalogue.scene(int(id));
        }
        return std::string();
    };
}

void install_game_globals(SceneTree& tree) {
    // Interface texts are translated from the first scene on.
    tree.service<TranslationServer>().load_directory();
    // The game is pixel art at 640 x 360: every frame is drawn at that size times a whole
    // number and shown letterboxed, world and interface at one scale.
    tree.service<RenderServer>().set_pixel_base(Singleton::DEFAULT_SIZE);
    auto flags = std::make_unique<FlagServer>();
    flags->set_name("FlagServer");
    tree.add_global(std::move(flags));
    auto singleton = std::make_unique<Singleton>();
    singleton->build_children = add_singleton_children;
    tree.add_global(std::move(singleton));
    // The touch buttons' layer, after Singleton whose touch_control it follows.
    tree.add_global(std::make_unique<TouchControls>());
}

}  // namespace pello

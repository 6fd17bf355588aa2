/*
 * Keeps the HUD's counters in step with the game's totals and opens or closes the pause menu. Once
 * the node is ready, a per-frame pass updates the counters, sets the UI scale, reads the pause key
 * and then lays out the stats from the resulting pause state. Totals come from the Singleton and
 * the saved progress, and the label texts themselves serve as the record of what was last shown.
 * Child nodes are looked up by path at each use, so no pointer to them is held between frames.
 */
#include "game/gui/hud/hud_control.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/shader_material.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/player_character.h"
#include "game/gui/pause/pause_content.h"

namespace pello {

namespace {

// Counters that show "0" for good: nothing in this version collects silver shines or shine coins.
constexpr const char* FIXED_COUNTERS[] = {"Stats/SilverShineRow/Count", "Stats/ShineCoinRow/Count"};
// The shines of the whole game, as the saved progress counts them.
constexpr const char* SHINE_COUNTER = "Stats/ShineRow/Count";

// Gives 0 when there is no progress keeper, so the counter still has a number to show.
int shines_collected(const Node& node) {
    const ProgressKeeper* progress = ProgressKeeper::of(node);
    return progress ? progress->progress().shine_total() : 0;
}

}  // namespace

// The node must keep processing while the tree is paused, or the key press that closes the menu
// would never be read.
HUDControl::HUDControl() { set_pause_mode(PAUSE_MODE_PROCESS); }

void HUDControl::bind(ClassBinder<HUDControl>& b) {
    b.field("pause_offset", &HUDControl::pause_offset, PropertyUsage::NONE)
        .field("temp_locale", &HUDControl::temp_locale, PropertyUsage::NONE)
        .property_read_only("coin_flash", &HUDControl::get_coin_flash)
        .method("resize", &HUDControl::resize);
}

PlayerCharacter* HUDControl::player() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene ? object_cast<PlayerCharacter>(scene->get_node_or_null("Player")) : nullptr;
}

Label* HUDControl::coin_label() const { return object_cast<Label>(get_node_or_null("Stats/CoinRow/Count")); }
Label* HUDControl::red_coin_label() const { return object_cast<Label>(get_node_or_null("Stats/RedCoinRow/Count")); }
Label* HUDControl::shine_label() const { return object_cast<Label>(get_node_or_null(SHINE_COUNTER)); }
PauseContent* HUDControl::pause_content() const { return object_cast<PauseContent>(get_node_or_null("PauseMenu")); }

// The flash strength lives in the label's shader material, not in a field here. A missing label,
// material or parameter value reads as 0, meaning no flash.
double HUDControl::get_coin_flash() const {
    Label* label = coin_label();
    auto* material = label ? object_cast<ShaderMaterial>(label->get_material().get()) : nullptr;
    if (!material) return 0;
    const Variant v = material->get_shader_param("flash_factor");
    return v.is_nil() ? 0.0 : v.as_real();
}

void HUDControl::set_coin_flash(double value) {
    Label* label = coin_label();
    if (auto* material = label ? object_cast<ShaderMaterial>(label->get_material().get()) : nullptr) {
        material->set_shader_param("flash_factor", Variant(value));
    }
}

void HUDControl::outline_counter(Label* label) {
    if (!label) return;
    const Color ink = label->get_shadow_color();
    // Alpha is forced to 1, so a translucent shadow still gives a solid ring.
    label->set_outline_color(Color(ink.r, ink.g, ink.b, 1));
}

void HUDControl::_ready() {
    Singleton* s = Singleton::of(*this);
    // Writing the current total now keeps the first update from seeing a changed text and flashing
    // for coins already held.
    if (Label* coins = coin_label()) coins->set_text(std::to_string(s ? s->coin_total : 0));
    if (Label* red = red_coin_label()) red->set_text("0");
    for (const char* path : FIXED_COUNTERS) {
        if (auto* label = object_cast<Label>(get_node_or_null(path))) label->set_text("0");
    }
    if (Label* shines = shine_label()) shines->set_text(std::to_string(shines_collected(*this)));
    // Light digits over white clouds: every counter is ringed in its shadow's ink.
    for (Label* label : {coin_label(), red_coin_label(), shine_label()}) outline_counter(label);
    for (const char* path : FIXED_COUNTERS) outline_counter(object_cast<Label>(get_node_or_null(path)));
    // The menu fades itself out from here, so it is never seen on the first frame.
    if (PauseContent* pause = pause_content()) {
        Color m = pause->get_modulate();
        m.a = 0;
        pause->set_modulate(m);
        pause->set_visible(true);
    }
    resize();
}

void HUDControl::resize() {
    Singleton* s = Singleton::of(*this);
    GuiRoot* gui = get_gui();
    if (s && gui) gui->set_ui_scale(s->get_screen_scale(-1));
    if (PauseContent* pause = pause_content()) pause->resize();
}

void HUDControl::update_counters(Singleton& s) {
    // The fade comes before the comparison, so a flash started in this frame keeps its full
    // strength until the next one.
    set_coin_flash(std::max(get_coin_flash() - COIN_FLASH_FADE, 0.0));
    if (Label* coins = coin_label()) {
        const std::string total = std::to_string(s.coin_total);
        // Any difference starts the flash, a drop as well as a gain: text "7" against a total of 8
        // or 6 both set it.
        if (coins->get_text() != total) {
            set_coin_flash(COIN_FLASH);
            coins->set_text(total);
        }
    }
    if (Label* red = red_coin_label()) {
        const std::string total = std::to_string(s.red_coin_total);
        if (red->get_text() != total) red->set_text(total);
    }
    if (Label* shines = shine_label()) {
        const std::string total = std::to_string(shines_collected(*this));
        if (shines->get_text() != total) shines->set_text(total);
    }
}

// Needs a non-null tree, which the caller has checked.
void HUDControl::toggle_pause(Singleton& s) {
    SceneTree* tree = get_tree();
    if (!tree->get_input().is_action_just_pressed("pause")) return;
    const PauseContent* pause = pause_content();
    // While the options are capturing input, the pause press belongs to them and must not close
    // the menu.
    if (s.pause_menu && pause && pause->options_capturing_input()) return;
    if (s.pause_menu) {
        s.pause_menu = false;
        // The menu flag and the tree's pause change together in both branches; changing only one
        // would leave the game frozen without a menu or running behind it.
        tree->set_paused(false);
    } else if (!tree->is_paused() && !s.meta_paused) {
        // The console and the feedback form pause the game for themselves; the menu does not
        // open over them.
        s.pause_menu = true;
        tree->set_paused(true);
    }
}

void HUDControl::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    Singleton* s = Singleton::of(*this);
    if (!tree || !s) return;
    const std::string& locale = tree->service<TranslationServer>().get_locale();
    if (locale != temp_locale) {
        resize();
        temp_locale = locale;
    }
    update_counters(*s);
    resize();
    // Runs before the goal is chosen, so a press moves the layout in the same frame.
    toggle_pause(*s);

    const double goal = s->pause_menu ? 1.0 : 0.0;
    // Half the remaining distance is covered each frame, whatever its length: opening from 0 gives
    // 0.5, 0.75, 0.875.
    pause_offset += (goal - pause_offset) * 0.5;
    if (auto* stats = object_cast<Control>(get_node_or_null("Stats"))) {
        stats->set_margin(SIDE_LEFT, real_t(STATS_INSET_X * pause_offset));
        // Right and bottom are negated so that those edges move inward like the left and top ones.
        stats->set_margin(SIDE_RIGHT, real_t(-STATS_INSET_X * pause_offset));
        stats->set_margin(SIDE_TOP, real_t(STATS_INSET_TOP * pause_offset));
        stats->set_margin(SIDE_BOTTOM, real_t(-STATS_INSET_BOTTOM * pause_offset));
    }
    PauseContent* pause = pause_content();
    const bool info_showing = pause && pause->level_info_showing();
    // Visibility switches at once while the margins ease, so on closing the menu the counters
    // reappear still inset and slide back out.
    const bool counters_shown = !s->pause_menu || info_showing;
    for (const char* name : {"Stats", "LifeMeter"}) {
        if (auto* item = object_cast<CanvasItem>(get_node_or_null(name))) item->set_visible(counters_shown);
    }
}

}  // namespace pello

#include "game/gui/pause/pause_content.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/ui/base_button.h"
#include "engine/ui/gui_root.h"
#include "game/classes/global/singleton.h"
#include "game/gui/options/menu_helpers.h"
#include "game/gui/options/options_menu.h"
#include "game/gui/pause/pause_button.h"

namespace pello {

void PauseContent::bind(ClassBinder<PauseContent>& b) {
    b.property_read_only("opacity", &PauseContent::get_opacity)
        .method("resize", &PauseContent::resize)
        .method("level_info_showing", &PauseContent::level_info_showing);
}

namespace {

// GuiRoot counts the members of this group as focus scopes.
constexpr const char* PAGE_SCOPE_GROUP = "focus_scope";

// The palette's ink for the dimming and the frame's fill, cream for its rim.
const Color DIM(0.114f, 0.102f, 0.169f, 0.55f);
const Color FILL(0.114f, 0.102f, 0.169f, 0.8f);
const Color RIM(0.965f, 0.890f, 0.706f, 1);

}  // namespace

void PauseContent::_draw() {
    const Vector2 size = get_size();
    draw_rect(Rect2(Vector2(), size), DIM);
    const Rect2 frame(Vector2(real_t(FRAME_SIDE), real_t(FRAME_TOP)),
                      size - Vector2(real_t(2 * FRAME_SIDE), real_t(FRAME_TOP + FRAME_BOTTOM)));
    draw_rect(frame, FILL);
    draw_rect(frame, RIM, false);
}

void PauseContent::_ready() {
    // Arrows and the pad move among the menu's own tabs and pages; within a page first, so
    // that the tabs are reached from the page's top edge, not by a sideways step.
    focus_scope = true;
    for (const char* name : PAGES) {
        if (auto* page = object_cast<Control>(get_node_or_null(name))) page->add_to_group(PAGE_SCOPE_GROUP);
    }
    attach_options();
}

Control* PauseContent::tab(size_t index) const { return object_cast<Control>(get_node_or_null(BUTTONS[index])); }

// The tab whose page holds `control`, or the tab itself; -1 for anything outside the menu.
int PauseContent::tab_of(const Control* control) const {
    for (size_t i = 0; i < BUTTONS.size(); ++i) {
        const Node* page = get_node_or_null(PAGES[i]);
        for (const Node* n = control; n && n != this; n = n->get_parent()) {
            if (n == page || n == tab(i)) return int(i);
        }
    }
    return -1;
}

void PauseContent::follow_open_state(bool open) {
    GuiRoot* gui = get_gui();
    if (!gui || open == was_open_) return;
    was_open_ = open;
    Control* focus = gui->get_focus_owner();
    if (open) {
        // The keyboard and pad start on the tab that is down (or the first one).
        size_t start = 0;
        for (size_t i = 0; i < BUTTONS.size(); ++i) {
            auto* button = object_cast<BaseButton>(tab(i));
            if (button && button->is_pressed()) start = i;
        }
        if (Control* first = tab(start)) first->grab_focus();
    } else if (focus && tab_of(focus) >= 0) {
        // A closed menu keeps no focus: arrows belong to the game again.
        gui->set_focus(nullptr);
    }
}

void PauseContent::_unhandled_input(InputEvent& event) {
    // The pad's cancel button (B) backs out one level: from a page to its tab, from a tab out
    // of the menu. Escape is also "pause", which closes the menu before this is reached.
    SceneTree* tree = get_tree();
    Singleton* s = Singleton::of(*this);
    if (!tree || !s || !s->pause_menu || !event.is_pressed() || event.is_echo()) return;
    const InputMap& map = tree->get_input().get_input_map();
    if (!map.event_is_action(event, "ui_cancel") || map.event_is_action(event, "pause")) return;
    event.handled = true;
    GuiRoot* gui = get_gui();
    Control* focus = gui ? gui->get_focus_owner() : nullptr;
    const int index = focus ? tab_of(focus) : -1;
    if (index >= 0 && focus != tab(size_t(index))) {
        tab(size_t(index))->grab_focus();
        play_interface_sound(*this, "Back");
        return;
    }
    s->pause_menu = false;
    tree->set_paused(false);
}

void PauseContent::attach_options() {
    Node* page = get_node_or_null("OptionsMenu");
    if (!page || page->get_child_count() > 0) return;
    if (!file_exists(std::string("res://") + OPTIONS_SCENE + ".scene")) return;
    std::string error;
    std::unique_ptr<Node> options = load_scene(OPTIONS_SCENE, ResourceCache::get(), &error);
    if (!options) {
        log_error("PauseMenu: the options page stays empty: " + error);
        return;
    }
    page->add_child(std::move(options));
}

void PauseContent::resize() {
    for (const char* name : BUTTONS) {
        if (auto* button = object_cast<PauseButton>(get_node_or_null(name))) button->resize();
    }
}

bool PauseContent::level_info_showing() const {
    auto* info = object_cast<CanvasItem>(get_node_or_null("LevelInfo"));
    return info && info->is_visible();
}

bool PauseContent::options_capturing_input() const {
    const Node* holder = get_node_or_null("OptionsMenu");
    const auto* page =
        holder && holder->get_child_count() > 0 ? object_cast<OptionsMenu>(holder->get_child(0)) : nullptr;
    return page && page->is_capturing_input();
}

void PauseContent::_process(double delta) {
    const double dmod = 60 * delta;
    bool any_page = false;
    for (size_t i = 0; i < BUTTONS.size(); ++i) {
        auto* button = object_cast<BaseButton>(get_node_or_null(BUTTONS[i]));
        auto* page = object_cast<CanvasItem>(get_node_or_null(PAGES[i]));
        if (!page) continue;
        const bool shown = button && button->is_pressed() && get_opacity() > 0;
        page->set_visible(shown);
        any_page = any_page || shown;
    }
    if (auto* info = object_cast<CanvasItem>(get_node_or_null("LevelInfo"))) info->set_visible(!any_page);

    const Singleton* s = Singleton::of(*this);
    const bool open = s && s->pause_menu;
    follow_open_state(open);
    const double step = FADE_RATE * dmod;
    const double opacity = std::clamp(get_opacity() + (open ? step : -step), 0.0, 1.0);
    Color m = get_modulate();
    m.a = float(opacity);
    set_modulate(m);
    set_visible(opacity > 0);
    update();
}

}  // namespace pello

/*
 * Shows a strip of text for as long as the ReplayWatch service is active. _ready hooks the
 * service's on_change and builds a hidden panel with a label, and refresh then brings both in line
 * with the service. refresh is reached in two ways, from _process and from on_change, and keeps no
 * state of its own, so repeated calls do no harm.
 */
#include "game/gui/replay/replay_watch_banner.h"

#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/replay_watch.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/translation_server.h"

namespace pello {

namespace {

const Color BACK(0.114f, 0.102f, 0.169f, 0.9f);
const Color INK(0.965f, 0.890f, 0.706f, 1);
constexpr real_t HEIGHT = 14;

}  // namespace

ReplayWatchBanner::ReplayWatchBanner() {
    set_name("ReplayWatch");
    set_layer(LAYER);
    // Keeps _process running while the tree is paused.
    set_pause_mode(PAUSE_MODE_PROCESS);
}

void ReplayWatchBanner::bind(ClassBinder<ReplayWatchBanner>& b) {
    b.property_read_only("watching", &ReplayWatchBanner::is_watching)
        .property_read_only("status", &ReplayWatchBanner::get_status);
}

bool ReplayWatchBanner::is_watching() const {
    const SceneTree* tree = get_tree();
    const ReplayWatch* watch = tree ? tree->find_service<ReplayWatch>() : nullptr;
    return watch && watch->active();
}

std::string ReplayWatchBanner::get_status() const {
    const SceneTree* tree = get_tree();
    const ReplayWatch* watch = tree ? tree->find_service<ReplayWatch>() : nullptr;
    return watch ? watch->status() : std::string();
}

Label* ReplayWatchBanner::label() const { return object_cast<Label>(get_node_or_null("Back/Text")); }

void ReplayWatchBanner::_ready() {
    if (SceneTree* tree = get_tree()) {
        // The callback holds the id and not `this`, because the service may call it after the
        // banner is gone; the lookup and its null check then make it do nothing.
        const ObjectId self = get_instance_id();
        tree->service<ReplayWatch>().on_change = [self]() {
            if (auto* banner = ObjectDB::get_as<ReplayWatchBanner>(self)) banner->refresh();
        };
    }
    // The children are built once. The callback above is set again each time this runs.
    if (label()) return;
    auto back = std::make_unique<Panel>();
    back->set_name("Back");
    back->add_theme_stylebox_override("panel", std::make_shared<StyleBoxFlat>(BACK));
    back->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Top and bottom are both anchored to the lower edge and the top is pulled up by HEIGHT, so in
    // a view 200 high the strip runs from 186 to 200.
    back->set_anchor(Control::SIDE_TOP, 1);
    back->set_anchor(Control::SIDE_RIGHT, 1);
    back->set_anchor(Control::SIDE_BOTTOM, 1);
    back->set_margin(Control::SIDE_TOP, -HEIGHT);
    auto text = std::make_unique<Label>();
    text->set_name("Text");
    // refresh sets text that is already translated, with the status put in as it comes.
    text->set_auto_translate(false);
    text->set_align(TextAlign::CENTER);
    text->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    text->add_theme_color_override("font_color", INK);
    text->set_anchor(Control::SIDE_RIGHT, 1);
    text->set_anchor(Control::SIDE_BOTTOM, 1);
    back->add_child(std::move(text));
    back->set_visible(false);
    add_child(std::move(back));
}

void ReplayWatchBanner::refresh() {
    auto* back = object_cast<CanvasItem>(get_node_or_null("Back"));
    Label* text = label();
    if (!back || !text) return;
    const bool watching = is_watching();
    // Visibility and text are written only when they differ, as this runs every frame.
    if (back->is_visible() != watching) back->set_visible(watching);
    if (!watching) return;
    // get_tree() cannot be null here, since is_watching() is false without a tree.
    const TranslationServer& tr = get_tree()->service<TranslationServer>();
    const std::string line = tr.translate("Watching the last run") + " (" + get_status() + ")  " +
                             tr.translate("Space: pause  +/-: speed  Esc: back");
    if (text->get_text() != line) text->set_text(line);
}

void ReplayWatchBanner::_process(double) { refresh(); }

}  // namespace pello

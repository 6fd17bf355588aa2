/*
 * Small helpers that reach sounds, window and focus through the node they are given and keep no
 * state of their own. When there is nothing to act on they do nothing or return a plain fallback,
 * so callers need no checks first.
 */
#include "game/gui/options/menu_helpers.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/canvas_item.h"
#include "engine/core/scene_tree.h"
#include "engine/render/render_server.h"
#include "engine/ui/control.h"
#include "engine/ui/gui_root.h"
#include "game/classes/global/singleton.h"

namespace pello {

void play_interface_sound(const Node& from, std::string_view name) {
    Singleton* singleton = Singleton::of(from);
    if (!singleton) return;
    auto* sound = object_cast<AudioStreamPlayer>(singleton->get_node_or_null("SFX/" + std::string(name)));
    if (sound) sound->play();
}

Vector2 menu_window_size(const Node& from) {
    SceneTree* tree = from.get_tree();
    if (!tree) return Vector2(Singleton::DEFAULT_SIZE.x, Singleton::DEFAULT_SIZE.y);
    return tree->service<RenderServer>().get_view_size().to_vector2();
}

void fade_item(CanvasItem& item, double amount) {
    Color c = item.get_modulate();
    const float a = float(std::clamp(double(c.a) + amount, 0.0, 1.0));
    // A fade that has reached its end stops setting the colour: from 0.9, adding 0.25 gives 1, and
    // the next call returns here.
    if (a == c.a) return;
    c.a = a;
    item.set_modulate(c);
}

namespace {

// Searches depth first and tests a control before its children, so an outer control wins over
// those inside it.
Control* first_focusable(Node& node) {
    for (Node* child : node.get_children()) {
        auto* c = object_cast<Control>(child);
        if (c && c->get_focus_mode() == Control::FOCUS_ALL && c->is_visible_in_tree()) return c;
        // Hidden branches are skipped whole, but plain nodes that are not canvas items are still
        // searched.
        if (auto* item = object_cast<CanvasItem>(child); item && !item->is_visible()) continue;
        if (Control* found = first_focusable(*child)) return found;
    }
    return nullptr;
}

}  // namespace

bool focus_first_control(Node& root) {
    Control* c = first_focusable(root);
    if (c) c->grab_focus();
    return c != nullptr;
}

void release_focus_within(Node& root) {
    auto* control = object_cast<Control>(&root);
    GuiRoot* gui = control ? control->get_gui() : nullptr;
    Control* focus = gui ? gui->get_focus_owner() : nullptr;
    // A focus elsewhere is left alone. The gui pointer is set whenever focus is, since focus was
    // read through it.
    if (focus && root.is_ancestor_of(focus)) gui->set_focus(nullptr);
}

}  // namespace pello

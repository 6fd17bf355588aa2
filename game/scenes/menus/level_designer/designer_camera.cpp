#include "game/scenes/menus/level_designer/designer_camera.h"

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/gui_root.h"
#include "game/gui/text_focus.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/selection_handler.h"

namespace pello {

DesignerCamera::DesignerCamera() { set_anchor_mode(ANCHOR_FIXED_TOP_LEFT); }

void DesignerCamera::bind(ClassBinder<DesignerCamera>&) {}

void DesignerCamera::_ready() {
    SceneTree* tree = get_tree();
    scale_ = tree ? tree->service<GuiRoot>().get_ui_scale() : 1;
    set_zoom(Vector2(1.0f / real_t(scale_), 1.0f / real_t(scale_)));
    Vector2 view = get_view_size() / real_t(scale_);
    // The level's origin near the bottom-left, clear of the item pane.
    set_position(Vector2(-120, -view.y + 60));
    make_current();
    if (tree) last_mouse_ = tree->get_input().get_mouse_position() / real_t(scale_);
}

void DesignerCamera::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    if (!tree) return;
    int scale = tree->service<GuiRoot>().get_ui_scale();
    if (scale != scale_) {
        scale_ = scale;
        set_zoom(Vector2(1.0f / real_t(scale_), 1.0f / real_t(scale_)));
    }
    const Input& input = tree->get_input();
    Vector2 mouse = input.get_mouse_position() / real_t(scale_);
    // Keys typed into a property's text (letters, arrows, the space) edit it, not the view.
    const bool typing = TextFocus::is_typing(*this);
    if (input.is_action_pressed("ld_cam_pan") && !typing) {
        translate(last_mouse_ - mouse);
    } else if (!typing && !input.is_key_pressed(Key::Ctrl)) {
        // Ctrl with a pan key is a shortcut (Ctrl+S, Ctrl+D), and with a selection the arrow
        // keys nudge it: neither moves the view.
        auto* selection = dynamic_cast<SelectionHandler*>(get_node_or_null("../SelectionHandler"));
        bool nudging = selection && !selection->get_selection().empty();
        auto held = [&](const char* action, Key arrow, Key letter) {
            if (!input.is_action_pressed(action)) return real_t(0);
            return real_t(nudging && input.is_key_pressed(arrow) && !input.is_key_pressed(letter) ? 0 : 1);
        };
        real_t x = held("ld_cam_right", Key::Right, Key::D) - held("ld_cam_left", Key::Left, Key::A);
        real_t y = held("ld_cam_down", Key::Down, Key::S) - held("ld_cam_up", Key::Up, Key::W);
        translate(Vector2(x, y) * SCROLL_SPEED);
    }
    last_mouse_ = mouse;
}

}  // namespace pello

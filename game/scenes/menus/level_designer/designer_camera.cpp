#include "game/scenes/menus/level_designer/designer_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/ui/gui_root.h"
#include "game/classes/global/text_focus.h"
#include "game/scenes/menus/level_designer/canvas_cursor.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/selection_handler.h"

namespace pello {

DesignerCamera::DesignerCamera() { set_anchor_mode(ANCHOR_FIXED_TOP_LEFT); }

void DesignerCamera::bind(ClassBinder<DesignerCamera>& b) {
    b.method("get_view_zoom", &DesignerCamera::get_view_zoom)
        .method("set_view_zoom", [](DesignerCamera& c, double zoom) { c.set_view_zoom(real_t(zoom)); });
}

void DesignerCamera::apply_zoom() {
    real_t z = real_t(scale_) * view_zoom_;
    set_zoom(Vector2(1 / z, 1 / z));
}

void DesignerCamera::set_view_zoom(real_t zoom, Vector2 window_point) {
    zoom = std::clamp(zoom, MIN_ZOOM, MAX_ZOOM);
    real_t before = real_t(scale_) * view_zoom_;
    real_t after = real_t(scale_) * zoom;
    // The camera's position is the view's top-left corner: the point under the cursor is
    // position + window_point / (scale * zoom) before and after.
    Vector2 anchor = get_position() + window_point / before;
    view_zoom_ = zoom;
    apply_zoom();
    set_position(anchor - window_point / after);
    if (SceneTree* tree = get_tree()) last_mouse_ = tree->get_input().get_mouse_position() / after;
}

void DesignerCamera::set_view_zoom(real_t zoom) {
    SceneTree* tree = get_tree();
    set_view_zoom(zoom, tree ? tree->get_input().get_mouse_position() : Vector2());
}

void DesignerCamera::step_zoom(real_t steps, Vector2 window_point) {
    set_view_zoom(view_zoom_ * std::pow(ZOOM_STEP, steps), window_point);
}

std::unique_ptr<Node> DesignerCamera::object_load(const std::string& id) {
    // An id is one name, never a path of its own.
    if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos) return nullptr;
    auto found = objects_found_.find(id);
    if (found != objects_found_.end() && !found->second) return nullptr;
    std::string path = "classes/items/" + id + "/" + id;
    bool exists = found != objects_found_.end() || file_exists(scene_file_path(path));
    objects_found_[id] = exists;
    // The scene is parsed once: the resource cache keeps it for every later instance.
    return exists ? load_scene(path, ResourceCache::get()) : nullptr;
}

void DesignerCamera::_unhandled_input(InputEvent& event) {
    // The item pane takes its own wheel first (LdUi::_input).
    if (!event.is_mouse_button() || !event.is_pressed()) return;
    if (event.button_index != MouseButton::WheelUp && event.button_index != MouseButton::WheelDown) return;
    LdMain* main = LdMain::of(*this);
    if (!main || main->in_level) return;
    real_t factor = event.factor == 0 ? 1 : event.factor;
    step_zoom(event.button_index == MouseButton::WheelUp ? factor : -factor, event.position);
    event.handled = true;
}

void DesignerCamera::_ready() {
    SceneTree* tree = get_tree();
    scale_ = tree ? tree->service<GuiRoot>().get_ui_scale() : 1;
    apply_zoom();
    Vector2 view = get_view_size() / real_t(scale_);
    // The level's origin near the bottom-left, clear of the item pane.
    set_position(Vector2(-120, -view.y + 60));
    make_current();
    if (tree) last_mouse_ = tree->get_input().get_mouse_position() / (real_t(scale_) * view_zoom_);
}

void DesignerCamera::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    if (!tree) return;
    int scale = tree->service<GuiRoot>().get_ui_scale();
    if (scale != scale_) {
        scale_ = scale;
        apply_zoom();
    }
    const Input& input = tree->get_input();
    Vector2 mouse = input.get_mouse_position() / (real_t(scale_) * view_zoom_);
    // Keys typed into a property's text (letters, arrows, the space) edit it, not the view.
    // A control with the keyboard (the item list, a dialog) or the keyboard cursor placing an
    // item takes the arrows too.
    LdMain* main = LdMain::of(*this);
    CanvasCursor* cursor = main ? main->get_cursor() : nullptr;
    const bool typing = TextFocus::is_typing(*this);
    const bool keys_taken = typing || tree->service<GuiRoot>().get_focus_owner() || (main && main->dialog_shown()) ||
                            (cursor && cursor->is_awake() && main->get_editor_state() == EditorState::PLACING);
    if (input.is_action_pressed("ld_cam_pan") && !typing) {
        translate(last_mouse_ - mouse);
    } else if (!keys_taken && !input.is_key_pressed(Key::Ctrl)) {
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
        translate(Vector2(x, y) * SCROLL_SPEED / view_zoom_);
    }
    last_mouse_ = mouse;
}

}  // namespace pello

/*
 * Turns key events into calls on the designer, which is looked up afresh each time, so the node
 * holds no state. _input is the way in: it notes the input for the undo history, drops keys meant
 * for text or held back by a dialog, then tries the Ctrl keys, nudging, zooming and the single
 * keys in that order. Whichever takes the key marks the event handled. The private helpers use the
 * designer without a null check, so they may run only after _input has found one.
 */
#include "game/scenes/menus/level_designer/designer_shortcuts.h"

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "game/classes/global/text_focus.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/scenes/menus/level_designer/arc_overlay.h"
#include "game/scenes/menus/level_designer/designer_camera.h"
#include "game/scenes/menus/level_designer/designer_prompt.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/ld_ui.h"
#include "game/scenes/menus/level_designer/selection_handler.h"

namespace pello {

void DesignerShortcuts::bind(ClassBinder<DesignerShortcuts>& b) {
    b.method("request_new_level", &DesignerShortcuts::request_new_level).method("save", &DesignerShortcuts::save);
}

LdMain* DesignerShortcuts::designer() const { return LdMain::of(*this); }

void DesignerShortcuts::request_new_level() {
    LdMain* main = designer();
    if (!main) return;
    // is_dirty compares history serials, so a change not yet recorded as a step would go unseen
    // and the question would not come up.
    main->record_change();
    Node* layer = main->get_node_or_null("UILayer");
    if (!main->session().is_dirty() || !layer) {
        main->new_level();
        return;
    }
    // The order of the answers counts: the first button has the focus and the last one is what
    // Escape presses, so the answer without an act must stay last.
    DesignerPrompt::ask(*layer, "NewPrompt", "The level has unsaved changes. Start a new level without saving them?",
                        "", {{"Go", "New level", [main]() { main->new_level(); }}, {"Stay", "Cancel", nullptr}});
}

void DesignerShortcuts::save() {
    LdMain* main = designer();
    if (!main) return;
    const std::string& path = main->session().file_path;
    if (!path.empty()) {
        main->save_level(path);
    } else if (auto* ui = dynamic_cast<LdUi*>(main->get_node_or_null("UILayer/LDUI"))) {
        ui->on_file_pressed();
    }
}

// Gives true for each key it knows, even when the interface or camera it needs is absent, so the
// event still counts as handled; for other keys false leaves the event free for other nodes.
bool DesignerShortcuts::handle_ctrl_key(const InputEvent& event) {
    LdMain* main = designer();
    auto* ui = dynamic_cast<LdUi*>(main->get_node_or_null("UILayer/LDUI"));
    bool shift = event.modifiers.shift;
    switch (event.keycode) {
    case Key::Z:
        if (shift) {
            main->redo();
        } else {
            main->undo();
        }
        return true;
    case Key::Y: main->redo(); return true;
    case Key::S:
        if (shift) {
            if (ui) ui->on_file_pressed();
        } else {
            save();
        }
        return true;
    case Key::O:
        if (ui) ui->on_open_pressed();
        return true;
    case Key::N: request_new_level(); return true;
    case Key::Q:
        if (ui) ui->on_exit_pressed();
        return true;
    case Key::Num0:
    case Key::Kp0:
        if (auto* camera = dynamic_cast<DesignerCamera*>(main->get_node_or_null("Camera"))) camera->set_view_zoom(1);
        return true;
    case Key::C: main->copy_selection(false); return true;
    case Key::X: main->copy_selection(true); return true;
    case Key::V: main->paste_clipboard(); return true;
    default: return false;
    }
}

bool DesignerShortcuts::nudge(const InputEvent& event) {
    Vector2 dir;
    switch (event.keycode) {
    case Key::Left: dir = Vector2(-1, 0); break;
    case Key::Right: dir = Vector2(1, 0); break;
    case Key::Up: dir = Vector2(0, -1); break;
    case Key::Down: dir = Vector2(0, 1); break;
    default: return false;
    }
    LdMain* main = designer();
    auto* selection = dynamic_cast<SelectionHandler*>(main->get_node_or_null("SelectionHandler"));
    // In the middle of another tool's work, or with nothing selected, the arrow key is left
    // unhandled so that it can pan the view.
    if (!selection || main->get_editor_state() != EditorState::IDLE) return false;
    std::vector<Node*> selected = selection->get_selection();
    if (selected.empty()) return false;
    // Right with Shift gives (GRID, 0); Up alone gives (0, -PRECISE_GRID), as y grows downward.
    Vector2 step = dir * real_t(event.modifiers.shift ? LdMain::GRID : LdMain::PRECISE_GRID);
    for (Node* n : selected) {
        if (auto* item = dynamic_cast<LdItem*>(n)) {
            item->set_property("Position", Variant(item->get_position() + step));
        } else if (auto* node_2d = dynamic_cast<Node2D*>(n)) {
            node_2d->translate(step);
        }
    }
    // A run of nudges is one step.
    main->set_merge_key("nudge");
    return true;
}

void DesignerShortcuts::_input(InputEvent& event) {
    LdMain* main = designer();
    if (!main || main->in_level) return;
    // Comes before the filters below, so key releases, mouse buttons and typing in a text field
    // count as input too.
    if (event.is_key() || event.is_mouse_button()) main->note_input();
    if (!event.is_key() || !event.is_pressed() || TextFocus::is_typing(*this) || main->dialog_shown()) return;
    // A Ctrl key ends here whether it was taken or not, so Ctrl+Right does not nudge. Repeats of a
    // held key are passed over: holding Ctrl+Z undoes one step.
    if (event.modifiers.ctrl && !event.modifiers.alt) {
        if (!event.is_echo() && handle_ctrl_key(event)) event.handled = true;
        return;
    }
    // There is no echo check for these, so a held arrow or zoom key keeps working as it repeats.
    if (nudge(event) || zoom_key(event)) {
        event.handled = true;
    } else if (event.keycode == Key::T && !event.modifiers.any() && !event.is_echo() &&
               main->get_editor_state() == EditorState::IDLE) {
        // The designer is replaced by the played level: leave the event first.
        Vector2 at = main->get_snapped_mouse_position();
        // The point is read at the key press and copied, so moving the cursor before the deferred
        // call runs does not shift the start.
        main->call_deferred([main, at]() { main->start_test_play_at(at); });
        event.handled = true;
    } else if (event.keycode == Key::J && !event.modifiers.any() && !event.is_echo()) {
        if (auto* arcs = dynamic_cast<ArcOverlay*>(main->get_node_or_null("ArcOverlay"))) arcs->toggle();
        event.handled = true;
    } else if (event.keycode == Key::F5 && !event.modifiers.any() && !event.is_echo() &&
               main->get_editor_state() == EditorState::IDLE) {
        main->call_deferred([main]() { main->start_test_play(); });
        event.handled = true;
    }
}

bool DesignerShortcuts::zoom_key(const InputEvent& event) {
    real_t steps = 0;
    // Equal shares its key with + on a US keyboard, so zooming in needs no Shift.
    if (event.keycode == Key::Equal || event.keycode == Key::KpAdd) steps = 1;
    if (event.keycode == Key::Minus || event.keycode == Key::KpSubtract) steps = -1;
    LdMain* main = designer();
    auto* camera = dynamic_cast<DesignerCamera*>(main->get_node_or_null("Camera"));
    if (steps == 0 || !camera) return false;
    // About the middle of the view, as the keys have no point of their own.
    camera->step_zoom(steps, camera->get_view_size() / 2);
    return true;
}

}  // namespace pello

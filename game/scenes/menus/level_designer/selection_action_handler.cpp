/*
 * Carries selected nodes, or fresh copies of them, along with the snapped mouse from a button
 * press until they are put down or the drag is dropped. start_drag fills being_dragged_, sets
 * drag_type and puts the designer in DRAGGING; _process then moves the nodes, and _unhandled_input
 * ends the drag through finish_drag or cancel_drag. drag_type and the designer's editor state have
 * to change together, because the input handler acts only when both say a drag is running. Nodes
 * are kept as ids between frames, so one deleted during a drag drops out of the list.
 */
#include "game/scenes/menus/level_designer/selection_action_handler.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/selection_handler.h"

namespace pello {

namespace {

void glow(Node* node, bool on) {
    // Nodes without a set_glowing method are passed over, so callers can hand in whatever kind of
    // node is selected.
    if (node && node->has_method("set_glowing")) node->call("set_glowing", Array{Variant(on)});
}

std::vector<Node*> live(const std::vector<ObjectId>& ids) {
    std::vector<Node*> out;
    for (ObjectId id : ids) {
        Node* n = ObjectDB::get_as<Node>(id);
        // A node queued for deletion still exists for a while and its id still resolves, so it is
        // left out explicitly.
        if (n && !n->is_queued_for_deletion()) out.push_back(n);
    }
    return out;
}

}  // namespace

SelectionActionHandler::SelectionActionHandler() {
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto row = std::make_unique<HBoxContainer>();
    row->set_name("Buttons");
    // The lambda copies the handler pointer because it runs long after this constructor's locals
    // are gone. The row owns the button; the returned pointer only refers to it.
    auto add_button = [&](const char* name, void (SelectionActionHandler::*handler)()) {
        auto button = std::make_unique<Button>(name);
        button->set_name(name);
        button->set_focus_mode(FOCUS_NONE);
        Button* added = row->add_child(std::move(button));
        added->connect("pressed", this, [this, handler](const Array&) { (this->*handler)(); });
        return added;
    };
    add_button("Move", &SelectionActionHandler::on_move_pressed);
    add_button("Duplicate", &SelectionActionHandler::on_duplicate_pressed);
    // Kept because show_for shows or hides this button for each selection.
    polygon_button_ = add_button("Polygon", &SelectionActionHandler::on_polygon_pressed);
    add_child(std::move(row));
    hide();
}

void SelectionActionHandler::bind(ClassBinder<SelectionActionHandler>& b) {
    b.method("on_move_pressed", &SelectionActionHandler::on_move_pressed)
        .method("on_duplicate_pressed", &SelectionActionHandler::on_duplicate_pressed)
        .method("on_polygon_pressed", &SelectionActionHandler::on_polygon_pressed);
}

LdMain* SelectionActionHandler::designer() const { return LdMain::of(*this); }

// Gives null when there is no designer, no such child, or a child of another class; callers test
// for it before use.
static SelectionHandler* selection_of(LdMain* main) {
    return main ? dynamic_cast<SelectionHandler*>(main->get_node_or_null("SelectionHandler")) : nullptr;
}

void SelectionActionHandler::place_under_mouse() {
    LdMain* main = designer();
    SceneTree* tree = get_tree();
    if (!main || !tree) return;
    // Window pixels divided by the interface scale give interface pixels: x = 600 at scale 2
    // becomes 300.
    real_t scale = real_t(tree->service<GuiRoot>().get_ui_scale());
    Vector2 at = main->level_to_window(main->get_snapped_mouse_position()) / scale;
    Vector2 size = get_combined_minimum_size();
    if (auto* row = dynamic_cast<Control*>(get_node_or_null("Buttons"))) size = row->get_combined_minimum_size();
    set_size(size);
    // Centres the row on the mouse: a row 120 wide at x = 300 starts at 240, and y = 200 puts its
    // top at 204.
    set_position(Vector2(at.x - size.x / 2, at.y + BUTTON_GAP));
}

void SelectionActionHandler::show_for(const std::vector<Node*>& selection) {
    if (selection.empty()) {
        hide();
        return;
    }
    // Settled before place_under_mouse measures the row. The size test comes first, so front() is
    // asked only of a selection of one.
    polygon_button_->set_visible(selection.size() == 1 && SelectionHandler::is_a_polygon_item(selection.front()));
    show();
    place_under_mouse();
}

void SelectionActionHandler::start_drag(DragType type) {
    LdMain* main = designer();
    SelectionHandler* selection = selection_of(main);
    // A drag starts only from IDLE, so pressing a button during another drag or a rectangle
    // selection changes nothing.
    if (!main || !selection || main->get_editor_state() != EditorState::IDLE) return;
    std::vector<Node*> selected = selection->get_selection();
    if (selected.empty()) return;
    // Both start at the same point, so the first step is measured from here. drag_start then stays
    // fixed for the way back on a cancel, while prev_drag_position follows the mouse.
    drag_start = prev_drag_position = main->get_snapped_mouse_position();
    being_dragged_.clear();
    originals_.clear();
    for (Node* n : selected) originals_.push_back(n->get_instance_id());
    if (type == MOVE) {
        being_dragged_ = originals_;
    } else {
        for (Node* n : selected) {
            Node* parent = n->get_parent();
            if (!parent) continue;
            std::unique_ptr<Node> copy;
            // Placed items make their own copy; other nodes, such as polygons, go through the
            // general duplicate.
            if (auto* item = dynamic_cast<LdItem*>(n)) {
                copy = item->make_copy();
            } else {
                copy = n->duplicate();
            }
            if (!copy) continue;
            // The copy must go into the original's own parent: the selection code tells items and
            // polygons by the name of the container they sit in.
            Node* added = parent->add_child(std::move(copy));
            glow(added, true);
            being_dragged_.push_back(added->get_instance_id());
        }
    }
    drag_type = type;
    main->set_editor_state(EditorState::DRAGGING);
    // The buttons stay away during the drag; finish_drag and the cancel branch of _unhandled_input
    // bring them back.
    hide();
}

void SelectionActionHandler::on_move_pressed() { start_drag(MOVE); }

void SelectionActionHandler::on_duplicate_pressed() { start_drag(DUPLICATE); }

void SelectionActionHandler::on_polygon_pressed() {
    LdMain* main = designer();
    SelectionHandler* selection = selection_of(main);
    if (!main || !selection) return;
    std::vector<Node*> selected = selection->get_selection();
    // Counted again here because a node can have been deleted since the button was shown.
    if (selected.size() != 1) return;
    Node* editor = main->get_node_or_null("PolygonEditor");
    if (editor && editor->has_method("edit_polygon")) {
        hide();
        editor->call("edit_polygon", Array{Variant(static_cast<Object*>(selected.front()))});
    }
}

std::vector<Node*> SelectionActionHandler::get_being_dragged() const { return live(being_dragged_); }

// Leaves moved nodes where they are, and leaves the editor state and the buttons to the caller.
// With no drag running it changes nothing of note, so delete_selection can call it every time. The
// copies have to be queued for deletion before the list is cleared, as the list is the way to
// reach them.
void SelectionActionHandler::cancel_drag() {
    if (drag_type == DUPLICATE) {
        for (Node* n : get_being_dragged()) n->queue_free();
    }
    being_dragged_.clear();
    originals_.clear();
    drag_type = NONE;
}

void SelectionActionHandler::finish_drag() {
    LdMain* main = designer();
    if (!main) return;
    main->set_editor_state(EditorState::IDLE);
    if (drag_type == DUPLICATE) {
        SelectionHandler* selection = selection_of(main);
        SceneTree* tree = get_tree();
        bool keep = tree && tree->get_input().is_action_pressed("ld_keep_place");
        if (keep && selection) {
            // The selection still holds the originals, since start_drag does not change it: two
            // originals and two copies make four. The copies already glow, so set_selection is
            // enough; it sends no selection_changed.
            std::vector<Node*> joined = selection->get_selection();
            for (Node* n : get_being_dragged()) joined.push_back(n);
            selection->set_selection(joined);
        } else {
            for (Node* n : get_being_dragged()) glow(n, false);
        }
    }
    being_dragged_.clear();
    originals_.clear();
    drag_type = NONE;
    show();
    place_under_mouse();
}

void SelectionActionHandler::_process(double /*delta*/) {
    if (drag_type == NONE) return;
    LdMain* main = designer();
    if (!main) return;
    Vector2 now = main->get_snapped_mouse_position();
    // With the last position at (32, 16) and the mouse now at (48, 16), each node moves by (16,
    // 0), whatever its own position.
    Vector2 step = now - prev_drag_position;
    prev_drag_position = now;
    if (step == Vector2()) return;
    for (Node* n : get_being_dragged()) {
        if (auto* item = dynamic_cast<LdItem*>(n)) {
            // An item's position goes through set_property, which also updates its look; a plain
            // translate would bypass that.
            item->set_property("Position", Variant(item->get_position() + step));
        } else if (auto* node_2d = dynamic_cast<Node2D*>(n)) {
            node_2d->translate(step);
        }
    }
}

void SelectionActionHandler::_unhandled_input(InputEvent& event) {
    LdMain* main = designer();
    SceneTree* tree = get_tree();
    if (!main || !tree || drag_type == NONE || main->get_editor_state() != EditorState::DRAGGING) return;
    if (!event.is_pressed() && tree->get_input().get_input_map().event_is_action(event, "ld_cancel_placement")) {
        // Escape (or the right button) drops the drag: moved objects go back, copies go.
        Vector2 back = drag_start - prev_drag_position;
        // back undoes the steps really applied: a start at (0, 0) and a last position of (48, 16)
        // give (-48, -16). It uses prev_drag_position because the mouse may have moved on since
        // the last frame. Copies need no way back, as cancel_drag removes them.
        if (drag_type == MOVE && back != Vector2()) {
            for (Node* n : get_being_dragged()) {
                if (auto* item = dynamic_cast<LdItem*>(n)) {
                    item->set_property("Position", Variant(item->get_position() + back));
                } else if (auto* node_2d = dynamic_cast<Node2D*>(n)) {
                    node_2d->translate(back);
                }
            }
        }
        // Comes after the move back, because it empties the list that get_being_dragged reads.
        cancel_drag();
        main->set_editor_state(EditorState::IDLE);
        show();
        place_under_mouse();
        event.handled = true;
        return;
    }
    if (event.is_pressed() && tree->get_input().get_input_map().event_is_action(event, "ld_place")) {
        // The last step of the mouse counts before the drag ends.
        _process(0);
        finish_drag();
        // The state is IDLE again by now, so the press is marked as used to keep it from also
        // starting something else.
        event.handled = true;
    }
}

}  // namespace pello

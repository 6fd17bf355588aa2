/*
 * Turns a rectangle drawn with the mouse into a list of selected nodes and tells the rest of the
 * designer about it. begin_rect starts it from IDLE, _process keeps it on the mouse during
 * SELECTING, and end_rect passes it through on_release to calculate_selected, which asks the
 * physics world what lies there. select then swaps the glow, stores the ids, shows the action
 * buttons and emits selection_changed. The selection is kept as ids, and get_selection leaves out
 * nodes that are gone or about to go.
 */
#include "game/scenes/menus/level_designer/selection_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/property_menu.h"
#include "game/scenes/menus/level_designer/selection_action_handler.h"

namespace pello {

namespace {

bool event_is(const Node& node, const InputEvent& event, std::string_view action) {
    SceneTree* tree = node.get_tree();
    // Outside the scene tree there is no input map to ask, so the answer is false.
    return tree && tree->get_input().get_input_map().event_is_action(event, action);
}

void glow(Node* node, bool on) {
    if (node && node->has_method("set_glowing")) node->call("set_glowing", Array{Variant(on)});
}

}  // namespace

SelectionHandler::SelectionHandler() { set_z_index(100); }

void SelectionHandler::bind(ClassBinder<SelectionHandler>& b) {
    b.field("start_position", &SelectionHandler::start_position, PropertyUsage::NONE)
        .field("selection_rect", &SelectionHandler::selection_rect, PropertyUsage::NONE)
        .field("alpha_timer", &SelectionHandler::alpha_timer, PropertyUsage::NONE)
        .method("on_release", &SelectionHandler::on_release)
        .method("delete_selection", &SelectionHandler::delete_selection)
        .signal("selection_changed", {"rect", "selection"});
}

LdMain* SelectionHandler::designer() const { return LdMain::of(*this); }

// A polygon is known by its direct parent's name, not by its class, so renaming one of these
// containers stops its polygons from being recognised. A null item or one without a parent gives
// false.
bool SelectionHandler::is_a_polygon_item(const Node* item) {
    const Node* parent = item ? item->get_parent() : nullptr;
    if (!parent) return false;
    const std::string& name = parent->get_name();
    return name == "Terrain" || name == "Water" || name == "CameraLimits";
}

// Pulls every edge in by one, so shapes that merely touch the border are not caught: a 32 by 32
// rectangle at (0, 0) searches 30 by 30 from (1, 1).
Rect2 SelectionHandler::search_rect() const { return selection_rect.grow(-1); }

std::vector<Node*> SelectionHandler::calculate_selected(int max_selected) const {
    std::vector<Node*> found;
    SceneTree* tree = get_tree();
    if (!tree) return found;
    const PhysicsWorld& world = tree->service<PhysicsWorld>();
    Rect2 rect = search_rect();
    std::vector<ShapeResult> hits;
    // Compares the diagonal of the shrunken rectangle; one too small for a box search counts as a
    // click on a single point.
    if (rect.size.length() > TEXT_MIN_SIZE) {
        RectangleShape2D box;
        // Extents are half sizes around a centre, so the box is placed by its middle: a 30 by 30
        // rectangle at (1, 1) gives extents of 15 and a centre of (16, 16).
        box.set_extents(rect.size / 2);
        Transform2D at;
        at.origin = get_global_transform().xform(rect.position + rect.size / 2);
        hits = world.intersect_shape(box, at, max_selected, physics::ALL_LAYERS, true, true);
    } else {
        // The point is the shrunken rectangle's corner, so it lies one unit inside the drawn one
        // and off the snapped line that neighbours may share.
        hits = world.intersect_point(get_global_transform().xform(rect.position), max_selected, physics::ALL_LAYERS,
                                     true, true);
    }
    for (const ShapeResult& hit : hits) {
        Node* node = PhysicsWorld::collider_of(hit.collider_id);
        // The collider can sit deep inside an item, so this climbs to the ancestor directly under
        // Items or a polygon container. A collider belonging to neither runs out of parents, ends
        // as null and is skipped.
        while (node && !is_a_polygon_item(node) && !(node->get_parent() && node->get_parent()->get_name() == "Items"))
            node = node->get_parent();
        if (!node || node->is_queued_for_deletion()) continue;
        // A node with several shapes can be hit more than once but is listed once.
        if (std::find(found.begin(), found.end(), node) == found.end()) found.push_back(node);
        if (int(found.size()) >= max_selected) break;
    }
    return found;
}

std::vector<Node*> SelectionHandler::get_selection() const {
    std::vector<Node*> out;
    for (ObjectId id : selection_hit_) {
        Node* n = ObjectDB::get_as<Node>(id);
        if (n && !n->is_queued_for_deletion()) out.push_back(n);
    }
    return out;
}

// Only stores the ids; the glow, the buttons and the signal are the work of select.
void SelectionHandler::set_selection(const std::vector<Node*>& selection) {
    selection_hit_.clear();
    for (Node* n : selection) selection_hit_.push_back(n->get_instance_id());
}

void SelectionHandler::on_release() {
    std::vector<Node*> selected = calculate_selected(MAX_SELECTED);
    SceneTree* tree = get_tree();
    // Shift adds what the rectangle found to the selection.
    if (tree && tree->get_input().is_action_pressed("ld_keep_place")) {
        // Nodes already selected keep their place and are not added twice when the rectangle finds
        // them again.
        std::vector<Node*> joined = get_selection();
        for (Node* n : selected)
            if (std::find(joined.begin(), joined.end(), n) == joined.end()) joined.push_back(n);
        selected = std::move(joined);
    }
    // Runs even when nothing was found, so a click on an empty spot without the key held clears
    // the selection.
    select(selected);
}

void SelectionHandler::select(const std::vector<Node*>& selected) {
    // The old glow has to go before set_selection replaces the ids that get_selection reads. A
    // node in both selections is switched off here and on again below.
    for (Node* n : get_selection()) glow(n, false);
    set_selection(selected);
    for (Node* n : selected) glow(n, true);
    auto* actions = dynamic_cast<SelectionActionHandler*>(get_node_or_null("../UILayer/SelectionActions"));
    if (actions) actions->show_for(selected);
    Array list;
    for (Node* n : selected) list.push_back(Variant(static_cast<Object*>(n)));
    emit_signal("selection_changed", selection_rect, list);
}

void SelectionHandler::delete_selection() {
    shown_ = false;
    update();
    auto* actions = dynamic_cast<SelectionActionHandler*>(get_node_or_null("../UILayer/SelectionActions"));
    if (actions) {
        // Copies in a running duplicate drag are not part of the selection yet, so the loop below
        // would miss them.
        actions->cancel_drag();
        actions->hide();
    }
    if (auto* menu = dynamic_cast<PropertyMenu*>(get_node_or_null("../UILayer/PropertyMenu"))) menu->hide();
    for (Node* n : get_selection()) n->queue_free();
    selection_hit_.clear();
    // Deleting is accepted in every editor state, so a running drag or rectangle is ended here
    // too.
    if (LdMain* main = designer()) main->set_editor_state(EditorState::IDLE);
    emit_signal("selection_changed", selection_rect, Array());
}

double SelectionHandler::get_rect_alpha() const {
    // A zigzag with a period of 0.3: the added part is 0.3 at timer 0, falls to 0 at 0.15 and is
    // back at 0.3 when the timer reaches 0.3. The result therefore swings between alpha_bottom and
    // alpha_bottom + 0.3.
    return alpha_bottom + std::abs(2 * std::fmod(alpha_timer, 0.3) - 0.3);
}

void SelectionHandler::update_rect() {
    LdMain* main = designer();
    if (!main) return;
    Vector2 to = main->get_snapped_mouse_position();
    // Taking the smaller coordinates lets the mouse go any way from the start: from (64, 64) to
    // (32, 96) gives a corner at (32, 64) and a size of (32, 32).
    Vector2 from(std::min(start_position.x, to.x), std::min(start_position.y, to.y));
    // The lower bound keeps a click without movement from making an empty rectangle.
    Vector2 size(std::max(std::abs(to.x - start_position.x), TEXT_MIN_SIZE),
                 std::max(std::abs(to.y - start_position.y), TEXT_MIN_SIZE));
    selection_rect = Rect2(from, size);
    update();
}

void SelectionHandler::begin_rect() {
    LdMain* main = designer();
    if (!main) return;
    // Must be set before update_rect, which measures from it.
    start_position = main->get_snapped_mouse_position();
    alpha_timer = 0;
    shown_ = true;
    update_rect();
    main->set_editor_state(EditorState::SELECTING);
}

void SelectionHandler::end_rect() {
    LdMain* main = designer();
    // The mouse may have moved since the last frame, so the rectangle is brought up to date before
    // on_release searches it.
    update_rect();
    shown_ = false;
    update();
    on_release();
    if (main) main->set_editor_state(EditorState::IDLE);
}

void SelectionHandler::toggle_property_menu() {
    auto* menu = dynamic_cast<PropertyMenu*>(get_node_or_null("../UILayer/PropertyMenu"));
    if (!menu) return;
    if (menu->is_visible()) {
        menu->hide();
        return;
    }
    std::vector<Node*> selection = get_selection();
    // Needs a selection that is not empty; _unhandled_input calls this only with exactly one item
    // selected.
    menu->open_for(selection.front());
}

void SelectionHandler::_unhandled_input(InputEvent& event) {
    LdMain* main = designer();
    if (!main || main->in_level) return;
    // Keys a dialog leaves (Delete in a file list) are not meant for the level.
    if (main->dialog_shown()) return;
    EditorState state = main->get_editor_state();
    // Repeats from a held key are ignored, so one press deletes once.
    if (event_is(*this, event, "ld_delete") && event.is_pressed() && !event.is_echo()) {
        delete_selection();
        event.handled = true;
    } else if (event_is(*this, event, "ld_select") && event.is_pressed() && state == EditorState::IDLE) {
        begin_rect();
        event.handled = true;
    } else if (event_is(*this, event, "ld_select") && !event.is_pressed() && state == EditorState::SELECTING) {
        end_rect();
        event.handled = true;
    } else if (event_is(*this, event, "ld_open_properties") && event.is_pressed() && state == EditorState::IDLE &&
               get_selection().size() == 1 && dynamic_cast<LdItem*>(get_selection().front())) {
        // Only placed items have properties; the same button also cancels other tools.
        toggle_property_menu();
        event.handled = true;
    }
}

void SelectionHandler::_process(double delta) {
    LdMain* main = designer();
    // Leaves the rectangle alone as soon as the state is no longer SELECTING, even if it is still
    // marked as shown.
    if (!shown_ || !main || main->get_editor_state() != EditorState::SELECTING) return;
    alpha_timer += delta * alpha_speed;
    update_rect();
}

void SelectionHandler::_draw() {
    if (!shown_) return;
    // The fill has half the edge's opacity, so both pulse together: an alpha of 0.4 gives a fill
    // of 0.2.
    Color fill(0.6f, 0.8f, 1.0f, float(get_rect_alpha()) * 0.5f);
    Color edge(0.9f, 0.95f, 1.0f, float(get_rect_alpha()));
    draw_rect(selection_rect, fill, true);
    draw_rect(selection_rect, edge, false, 1);
}

}  // namespace pello

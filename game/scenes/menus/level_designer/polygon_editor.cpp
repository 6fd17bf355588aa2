/*
 * Runs two tools over one shared drawing: making a new polygon point by point and reshaping an
 * existing one. The designer's editor state decides which of them gets the input. The drawing
 * holds the working outline, and each change copies it, alters the copy and hands it back through
 * set_polygon. An edit goes from edit_polygon through the point steps, with _process moving the
 * dragged point, to quit_creating, which writes back through save_edit. Both tools finish in
 * end_tool. During an edit segment_types_ runs parallel to the outline's segments, so code that
 * adds or removes a point must change both.
 */
#include "game/scenes/menus/level_designer/polygon_editor.h"

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/render/polygon_2d.h"
#include "engine/ui/center_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box_flat.h"
#include "game/classes/global/singleton.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/polygon_draw_control.h"

namespace pello {

namespace {

// The outline's points without neighbours that repeat (a point dragged onto the next one)
// and without the closing repeat of the first. With `types` (one per segment of
// `outline`), the types of the segments that remain come along; a segment that shrank to
// nothing goes with its point.
std::vector<Vector2> own_points(const std::vector<Vector2>& outline, std::vector<int>* types = nullptr) {
    // A closed outline A B B C A with types 1 2 3 4 comes out as A B C with types 1 3 4: type 2
    // belonged to the segment of no length between the two Bs.
    std::vector<Vector2> out;
    std::vector<int> kept;
    for (size_t i = 0; i < outline.size(); ++i) {
        // There is one type fewer than there are points in a closed outline, so its last point
        // gets -1, the same value as NO_OVERRIDE.
        int type = types && i < types->size() ? (*types)[i] : -1;
        if (!out.empty() && out.back() == outline[i]) {
            // The earlier copy's segment ended on this same point and has no length; the segment
            // that really leaves the point is the later one, so its type replaces the first.
            kept.back() = type;
            continue;
        }
        out.push_back(outline[i]);
        kept.push_back(type);
    }
    // The last point goes together with its type. The segment that led to it now closes the
    // outline back to the first point, and its type is already stored with the point before.
    while (out.size() > 1 && out.front() == out.back()) {
        out.pop_back();
        kept.pop_back();
    }
    if (types) *types = std::move(kept);
    return out;
}

}  // namespace

PolygonEditor::PolygonEditor() {
    // After the designer camera (priority 0) has moved this frame: the dragged point and the
    // handles then stand where the mouse is over the level now, not a frame behind.
    set_process_priority(AFTER_CAMERA);
    auto draw = std::make_unique<PolygonDrawControl>();
    draw->set_name("Draw");
    draw->set_process_priority(AFTER_CAMERA);
    draw_ = add_child(std::move(draw));
    // The first argument of both point signals is the point's index. The add-point signal needs
    // none, because insert_point asks the drawing where that handle stands.
    draw_->connect("button_pressed", this, [this](const Array& a) { pick_up_point(int(a[0].as_int())); });
    draw_->connect("button_alt_pressed", this, [this](const Array& a) { remove_point(int(a[0].as_int())); });
    draw_->connect("new_vert_button_pressed", this, [this](const Array&) { insert_point(); });

    auto layer = std::make_unique<CanvasLayer>();
    layer->set_name("MessageLayer");
    layer->set_layer(PolygonDrawControl::HANDLE_LAYER);
    message_layer_ = add_child(std::move(layer));
    // Centred near the bottom of the window on a dark strip, clear of the top bar and the
    // timer, readable over any part of the level.
    auto row = std::make_unique<CenterContainer>();
    row->set_name("MessageRow");
    // The row, the panel and the label all ignore the mouse, so the strip does not take presses
    // meant for the level or the handles under it.
    row->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    row->set_anchor(Control::SIDE_TOP, 1);
    row->set_anchor(Control::SIDE_RIGHT, 1);
    row->set_anchor(Control::SIDE_BOTTOM, 1);
    // Both edges hang from the window's bottom: the top at -34 and the bottom at -34 + 16 = -18,
    // which leaves 18 pixels free under the strip.
    row->set_margin(Control::SIDE_TOP, -MESSAGE_BOTTOM);
    row->set_margin(Control::SIDE_BOTTOM, -MESSAGE_BOTTOM + MESSAGE_HEIGHT);
    auto panel = std::make_unique<PanelContainer>();
    panel->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    panel->add_theme_stylebox_override("panel", std::make_shared<StyleBoxFlat>(Color(0.11f, 0.1f, 0.17f, 0.85f),
                                                                              Color(0, 0, 0, 0), 0, 3));
    auto label = std::make_unique<Label>();
    label->set_name("EditMessage");
    label->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    label->add_theme_color_override("font_color", Color(0.95f, 0.84f, 0.49f, 1));
    message_ = panel->add_child(std::move(label));
    row->add_child(std::move(panel));
    message_row_ = message_layer_->add_child(std::move(row));
    message_row_->hide();
}

// Scripts pass edit_polygon a plain Object; anything that is not a Node becomes null in the cast,
// and edit_polygon ignores null.
void PolygonEditor::bind(ClassBinder<PolygonEditor>& b) {
    b.method("start_polygon_creation", &PolygonEditor::start_polygon_creation)
        .method("edit_polygon", [](PolygonEditor& e, Object* o) { e.edit_polygon(dynamic_cast<Node*>(o)); })
        .method("quit_creating", &PolygonEditor::quit_creating)
        .method("insert_point", &PolygonEditor::insert_point)
        .method("remove_point", &PolygonEditor::remove_point);
}

LdMain* PolygonEditor::designer() const { return LdMain::of(*this); }

// Connected here and not in the constructor, where this node has no parent yet through which a
// designer could be found.
void PolygonEditor::_ready() {
    if (LdMain* main = designer()) {
        main->connect("editor_state_changed", this, [this](const Array& a) {
            on_editor_state_changed(int(a[0].as_int()), int(a[1].as_int()));
        });
    }
}

double PolygonEditor::signed_area(const std::vector<Vector2>& points) {
    // Sums the cross product of each point with the next, the last one wrapping to the first. The
    // square (0,0) (10,0) (10,10) (0,10) gives 0 + 100 + 100 + 0 = 200, positive because it runs
    // clockwise on screen. A closing repeat adds zero, so open and closed outlines give the same
    // result, and an empty one gives 0.
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 a = points[i], b = points[(i + 1) % points.size()];
        sum += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return sum;
}

std::string PolygonEditor::outline_problem(const std::vector<Vector2>& outline) {
    // Counted before the cleaning, so that points lying on top of each other are reported as too
    // few points and not as a missing area.
    if (own_points(outline).size() < MIN_POINTS) return MSG_TOO_FEW;
    // The same test the solid's collision makes of it: the cleaning also drops points on a
    // straight line, so three points in a row come out as fewer than three (no area).
    std::vector<Vector2> cleaned = ConvexDecomposition::clean_outline(outline);
    std::string why = ConvexDecomposition::check_outline(cleaned);
    if (why.empty()) return {};
    // Whatever else check_outline objects to is told to the user as crossing edges.
    if (cleaned.size() < MIN_POINTS || why == "zero area") return MSG_NO_AREA;
    return MSG_CROSSING;
}

// Looked up from the id at each call and never kept as a pointer between frames, so callers have
// to test for null.
Polygon2D* PolygonEditor::get_edited() const { return ObjectDB::get_as<Polygon2D>(editing_); }

std::string PolygonEditor::get_message() const {
    // The label keeps its old text after the strip is hidden, so the row's visibility decides
    // whether there is a message.
    return message_row_->is_visible() ? message_->get_text() : std::string();
}

void PolygonEditor::show_message(const std::string& key) {
    message_->set_text(key);
    message_row_->show();
    // A further message replaces the text and starts the full time again.
    message_left_ = MESSAGE_SECONDS;
    if (Singleton* singleton = Singleton::of(*this)) {
        singleton->log_msg(key, Singleton::WARNING);
    } else {
        log_warning(key);
    }
}

void PolygonEditor::start_polygon_creation() {
    LdMain* main = designer();
    if (!main || main->get_editor_state() != EditorState::IDLE) return;
    // set_editor_state can call on_editor_state_changed before it returns; the flag keeps that
    // call from ending the tool that is just starting.
    changing_state_ = true;
    main->set_editor_state(EditorState::POLYGON_CREATE);
    changing_state_ = false;
    draw_->should_connector_be_transparent = true;
    draw_->should_draw_predict_line = true;
    draw_->set_buttons(false);
    // The drawing starts without points; _unhandled_input adds one for each release.
    draw_->set_polygon({});
}

void PolygonEditor::edit_polygon(Node* obj_to_edit) {
    LdMain* main = designer();
    auto* polygon = dynamic_cast<Polygon2D*>(obj_to_edit);
    if (!main || !polygon || main->get_editor_state() != EditorState::IDLE) return;
    changing_state_ = true;
    main->set_editor_state(EditorState::POLYGON_EDIT);
    changing_state_ = false;
    // Only the id is stored, and while it resolves to a polygon quit_creating treats the tool as
    // an edit and not as a new drawing.
    editing_ = polygon->get_instance_id();
    dragged_ = -1;
    polygon->hide();
    std::vector<Vector2> points;
    for (Vector2 p : polygon->get_polygon()) points.push_back(p + polygon->get_position());
    // Worked on closed, as terrain keeps it: the first point's handle then moves both ends.
    if (points.size() > 1 && !PolygonDrawControl::is_closed(points)) points.push_back(points.front());
    // One entry per segment of the closed outline: a square has 4 points of its own, 5 stored
    // points and 4 entries.
    segment_types_.assign(points.empty() ? 0 : points.size() - 1, NO_OVERRIDE);
    if (auto* terrain = dynamic_cast<TerrainPolygon*>(polygon)) {
        for (auto [segment, type] : terrain->get_edge_type_overrides()) {
            // An override numbered past the outline's last segment is left out, and so is not
            // written back on saving.
            if (segment >= 0 && size_t(segment) < segment_types_.size()) segment_types_[size_t(segment)] = type;
        }
    }
    draw_->should_connector_be_transparent = false;
    draw_->should_draw_predict_line = false;
    draw_->set_polygon(points);
    draw_->set_buttons(true);
}

void PolygonEditor::quit_creating(bool save) {
    LdMain* main = designer();
    Polygon2D* edited = get_edited();
    // Must come before the state change: a refused outline returns here with the state, the
    // working points and the hidden object untouched, so the edit simply goes on.
    if (save && edited && !save_edit(*edited)) return;
    changing_state_ = true;
    if (main) main->set_editor_state(EditorState::IDLE);
    changing_state_ = false;
    // Saving creates something only when no object was under edit; an edit has already been
    // written back above.
    end_tool(save && !edited);
}

void PolygonEditor::end_tool(bool create) {
    LdMain* main = designer();
    // Lets go of a dragged point first, so that _process does not go on moving it once the outline
    // is cleared.
    drop_point();
    draw_->calculate_bounds();
    // Taken as a copy, along with the corner below, because set_polygon clears the drawing before
    // the new polygon is placed.
    std::vector<Vector2> points = draw_->get_readonly_local_polygon();
    Vector2 top_left = draw_->get_polygon().empty() ? Vector2() : draw_->get_polygon().front();
    for (Vector2 p : draw_->get_polygon()) top_left = Vector2(std::min(top_left.x, p.x), std::min(top_left.y, p.y));
    draw_->set_polygon({});
    draw_->should_connector_be_transparent = false;
    draw_->should_draw_predict_line = false;
    draw_->set_buttons(false);
    // The object was hidden for the whole edit and has to come back whether the edit was saved or
    // dropped; the id is needed for this and is cleared only afterwards.
    if (Polygon2D* edited = get_edited()) edited->show();
    editing_ = ObjectId();
    // Two points or fewer enclose nothing, so such a drawing ends without making an object.
    if (!create || points.size() <= 2 || !main) return;
    if (signed_area(points) < 0) std::reverse(points.begin(), points.end());
    points.push_back(points.front());
    // The points are relative to their box's corner, so the new object has to be moved to that
    // corner to appear where it was drawn.
    if (Polygon2D* made = main->place_polygon(create_kind, create_material, points)) made->set_position(top_left);
}

bool PolygonEditor::save_edit(Polygon2D& edited) {
    // Worked on as a copy, so that a refusal leaves segment_types_ matching the outline still
    // under edit.
    std::vector<int> types = segment_types_;
    std::vector<Vector2> points = own_points(draw_->get_polygon(), &types);
    std::string problem = outline_problem(points);
    if (!problem.empty()) {
        show_message(problem);
        return false;
    }
    // A point dragged across the outline can turn it round; terrain runs clockwise. Reversed,
    // segment i runs between the points that ended segment i + 1.
    if (signed_area(points) < 0) {
        std::reverse(points.begin(), points.end());
        std::reverse(types.begin(), types.end());
        // With points P0 P1 P2 and types a b c, reversing gives P2 P1 P0 and c b a. Moving the
        // first type to the end gives b a c, which puts b on P2-P1, a on P1-P0 and c on P0-P2,
        // where each was before.
        std::rotate(types.begin(), types.begin() + 1, types.end());
    }
    Vector2 top_left = points.front();
    for (Vector2 p : points) top_left = Vector2(std::min(top_left.x, p.x), std::min(top_left.y, p.y));
    for (Vector2& p : points) p -= top_left;
    // The closing repeat goes on last, after the reversal and the shift, so that it equals the
    // final first point exactly.
    points.push_back(points.front());
    edited.set_position(top_left);
    if (auto* terrain = dynamic_cast<TerrainPolygon*>(&edited)) {
        Dictionary overrides;
        for (size_t i = 0; i < types.size(); ++i) {
            // Keys are segment numbers in the cleaned and possibly reversed outline, and segments
            // without an override get no entry.
            if (types[i] != NO_OVERRIDE) overrides.set(Variant(int64_t(i)), Variant(int64_t(types[i])));
        }
        terrain->edge_types = std::move(overrides);
        terrain->set_polygon(points);
    } else {
        edited.set_polygon(points);
    }
    return true;
}

void PolygonEditor::move_point(int index, Vector2 to) {
    std::vector<Vector2> points = draw_->get_polygon();
    // The index counts points of their own only, so the closing repeat cannot be moved by itself
    // and the outline cannot come open.
    if (index < 0 || size_t(index) >= PolygonDrawControl::distinct_count(points)) return;
    bool closed = PolygonDrawControl::is_closed(points);
    points[size_t(index)] = to;
    if (closed && index == 0) points.back() = to;
    draw_->set_polygon(std::move(points));
}

void PolygonEditor::pick_up_point(int index) {
    LdMain* main = designer();
    const std::vector<Vector2>& points = draw_->get_polygon();
    if (!main || main->get_editor_state() != EditorState::POLYGON_EDIT || !get_edited()) return;
    if (index < 0 || size_t(index) >= PolygonDrawControl::distinct_count(points)) return;
    dragged_ = index;
    // Measured from the unsnapped mouse. A point at x 32 taken at x 30 keeps an offset of 2, so
    // with the mouse at 47 _process snaps 49 and the point does not jump on being pressed.
    grab_offset_ = points[size_t(index)] - main->get_mouse_position_in_level();
    draw_->set_selected_handle(index);
}

void PolygonEditor::insert_point() {
    LdMain* main = designer();
    if (!main || main->get_editor_state() != EditorState::POLYGON_EDIT || !get_edited() || dragged_ >= 0) return;
    std::vector<Vector2> points = draw_->get_polygon();
    if (points.size() < 2) return;
    // The new point goes after the segment's first point. In the closed outline A B C A, segment 2
    // gives position 3, which is before the closing repeat, so the outline stays closed.
    size_t at = size_t(draw_->get_add_vert_segment()) + 1;
    if (at >= points.size()) return;
    points.insert(points.begin() + std::ptrdiff_t(at), draw_->get_add_vert_position());
    if (at - 1 < segment_types_.size()) {
        // Splitting segment 1 of types 5 6 7 gives 5 6 6 7: both halves keep the type, and the
        // later entries move up with their segments.
        segment_types_.insert(segment_types_.begin() + std::ptrdiff_t(at), segment_types_[at - 1]);
    }
    draw_->set_polygon(std::move(points));
    // Only after set_polygon, because pick_up_point checks the index against the drawing's points
    // and reads the new point from there.
    pick_up_point(int(at));
}

bool PolygonEditor::remove_point(int index) {
    LdMain* main = designer();
    if (!main || main->get_editor_state() != EditorState::POLYGON_EDIT || !get_edited() || dragged_ >= 0) return false;
    std::vector<Vector2> points = draw_->get_polygon();
    size_t count = PolygonDrawControl::distinct_count(points);
    if (index < 0 || size_t(index) >= count) return false;
    if (count <= MIN_POINTS) {
        show_message(MSG_MIN_POINTS);
        return false;
    }
    bool closed = PolygonDrawControl::is_closed(points);
    points.erase(points.begin() + index);
    // Without its first point A B C D A is left as B C D A, so the last entry is rewritten to give
    // the closed outline B C D B.
    if (closed && index == 0) points.back() = points.front();
    // The segment before the point now reaches the one after it and keeps its own type;
    // for the first point, that is the closing segment, last in the list.
    if (size_t(index) < segment_types_.size()) segment_types_.erase(segment_types_.begin() + index);
    draw_->set_polygon(std::move(points));
    return true;
}

void PolygonEditor::drop_point() {
    // The point stays where _process last put it; letting go does not undo the move.
    dragged_ = -1;
    draw_->set_selected_handle(-1);
}

void PolygonEditor::on_editor_state_changed(int old_state, int new_state) {
    // Getting past this test means that something else changed the state. The tool then ends
    // without saving, and since end_tool leaves the state alone, the new one stands.
    if (changing_state_ || old_state == new_state) return;
    EditorState old = EditorState(old_state);
    if (old == EditorState::POLYGON_CREATE || old == EditorState::POLYGON_EDIT) end_tool(false);
}

void PolygonEditor::_process(double delta) {
    if (message_row_->is_visible()) {
        message_left_ -= delta;
        // The message runs down before the tests below, so it also disappears when no point is
        // being dragged.
        if (message_left_ <= 0) message_row_->hide();
    }
    LdMain* main = designer();
    SceneTree* tree = get_tree();
    if (dragged_ < 0 || !main || !tree) return;
    if (main->get_editor_state() != EditorState::POLYGON_EDIT) {
        drop_point();
        return;
    }
    // Moved first, so a release between two frames still puts the point where it was let go.
    move_point(dragged_, main->snap_vector(main->get_mouse_position_in_level() + grab_offset_));
    if (!tree->get_input().is_action_pressed("ld_place")) drop_point();
}

void PolygonEditor::_unhandled_input(InputEvent& event) {
    LdMain* main = designer();
    SceneTree* tree = get_tree();
    if (!main || !tree) return;
    // Keys a dialog leaves (Delete in a file list) are not meant for the level.
    if (main->dialog_shown()) return;
    EditorState state = main->get_editor_state();
    const InputMap& map = tree->get_input().get_input_map();
    if (state == EditorState::POLYGON_EDIT && event.is_pressed() && !event.is_echo() &&
        map.event_is_action(event, "ld_delete")) {
        int hovered = draw_->get_hovered_handle();
        if (hovered >= 0) remove_point(hovered);
        // Taken even when no handle is under the mouse, so that the key goes no further during an
        // edit.
        event.handled = true;
        return;
    }
    // What follows acts on releases only, so a press or a held key adds no point and ends no tool.
    if (event.is_pressed()) return;
    if (state == EditorState::POLYGON_CREATE && map.event_is_action(event, "ld_place")) {
        std::vector<Vector2> points = draw_->get_polygon();
        points.push_back(main->get_snapped_mouse_position());
        draw_->set_polygon(points);
        // The third point ends the drawing unless the key is held; with it held points keep being
        // added, and the first release without it ends the drawing, that release's point included.
        if (points.size() > 2 && !tree->get_input().is_action_pressed("ld_keep_place")) quit_creating(true);
        event.handled = true;
    } else if (state == EditorState::POLYGON_CREATE && map.event_is_action(event, "ld_cancel_placement")) {
        quit_creating(false);
        event.handled = true;
    } else if (state == EditorState::POLYGON_EDIT && map.event_is_action(event, "ld_cancel_placement")) {
        // Both ways out share one action, so the event is also tested against "ui_cancel" to tell
        // dropping from saving; without such an action in the map the edit is saved.
        bool drop = map.has_action("ui_cancel") && map.event_is_action(event, "ui_cancel");
        quit_creating(!drop);
        event.handled = true;
    }
}

}  // namespace pello

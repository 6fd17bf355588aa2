#include "game/scenes/menus/level_designer/polygon_editor.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"
#include "engine/render/polygon_2d.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/polygon_draw_control.h"

namespace pello {

PolygonEditor::PolygonEditor() {
    auto draw = std::make_unique<PolygonDrawControl>();
    draw->set_name("Draw");
    draw_ = add_child(std::move(draw));
}

void PolygonEditor::bind(ClassBinder<PolygonEditor>& b) {
    b.method("start_polygon_creation", &PolygonEditor::start_polygon_creation)
        .method("edit_polygon", [](PolygonEditor& e, Object* o) { e.edit_polygon(dynamic_cast<Node*>(o)); })
        .method("quit_creating", &PolygonEditor::quit_creating);
}

LdMain* PolygonEditor::designer() const { return LdMain::of(*this); }

double PolygonEditor::signed_area(const std::vector<Vector2>& points) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 a = points[i], b = points[(i + 1) % points.size()];
        sum += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return sum;
}

void PolygonEditor::start_polygon_creation() {
    LdMain* main = designer();
    if (!main || main->get_editor_state() != EditorState::IDLE) return;
    main->set_editor_state(EditorState::POLYGON_CREATE);
    draw_->should_connector_be_transparent = true;
    draw_->should_draw_predict_line = true;
    draw_->set_buttons(false);
    draw_->set_polygon({});
}

void PolygonEditor::edit_polygon(Node* obj_to_edit) {
    LdMain* main = designer();
    auto* polygon = dynamic_cast<Polygon2D*>(obj_to_edit);
    if (!main || !polygon || main->get_editor_state() != EditorState::IDLE) return;
    main->set_editor_state(EditorState::POLYGON_EDIT);
    editing_ = polygon->get_instance_id();
    polygon->hide();
    std::vector<Vector2> points;
    for (Vector2 p : polygon->get_polygon()) points.push_back(p + polygon->get_position());
    draw_->should_connector_be_transparent = false;
    draw_->should_draw_predict_line = false;
    draw_->set_polygon(points);
    draw_->set_buttons(true);
}

void PolygonEditor::quit_creating(bool save) {
    LdMain* main = designer();
    if (main) main->set_editor_state(EditorState::IDLE);
    draw_->calculate_bounds();
    std::vector<Vector2> points = draw_->get_readonly_local_polygon();
    Vector2 top_left = draw_->get_polygon().empty() ? Vector2() : draw_->get_polygon().front();
    for (Vector2 p : draw_->get_polygon()) top_left = Vector2(std::min(top_left.x, p.x), std::min(top_left.y, p.y));
    draw_->set_polygon({});
    draw_->should_connector_be_transparent = false;
    draw_->should_draw_predict_line = false;
    draw_->set_buttons(false);
    if (auto* edited = ObjectDB::get_as<Polygon2D>(editing_)) edited->show();
    bool was_editing = bool(ObjectDB::get_as<Polygon2D>(editing_));
    editing_ = ObjectId();
    if (!save || was_editing || points.size() <= 2 || !main) return;
    if (signed_area(points) < 0) std::reverse(points.begin(), points.end());
    points.push_back(points.front());
    if (TerrainPolygon* terrain = main->place_terrain(points)) terrain->set_position(top_left);
}

void PolygonEditor::_unhandled_input(InputEvent& event) {
    LdMain* main = designer();
    SceneTree* tree = get_tree();
    if (!main || !tree || event.is_pressed()) return;
    EditorState state = main->get_editor_state();
    const InputMap& map = tree->get_input().get_input_map();
    if (state == EditorState::POLYGON_CREATE && map.event_is_action(event, "ld_place")) {
        std::vector<Vector2> points = draw_->get_polygon();
        points.push_back(main->get_snapped_mouse_position());
        draw_->set_polygon(points);
        if (points.size() > 2 && !tree->get_input().is_action_pressed("ld_keep_place")) quit_creating(true);
        event.handled = true;
    } else if ((state == EditorState::POLYGON_CREATE || state == EditorState::POLYGON_EDIT) &&
               map.event_is_action(event, "ld_cancel_placement")) {
        quit_creating(false);
        event.handled = true;
    }
}

}  // namespace pello

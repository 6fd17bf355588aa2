/*
 * Shows an editable outline and keeps a matching click shape beside it. Each frame _process
 * compares the outline with the one last handed over, and refresh passes on a changed one. Kind
 * sets the colour, depth and line width, while glowing affects only the drawn edge; changing
 * either asks for a redraw.
 */
#include "game/classes/ld_item/ld_polygon.h"

#include "engine/core/class_binder.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_polygon_2d.h"
#include "game/classes/ld_item/ld_item.h"

namespace pello {

LdPolygon::LdPolygon() {
    auto area = std::make_unique<Area2D>();
    area->set_name("ClickArea");
    area->set_collision_layer(LdItem::CLICK_LAYER);
    area->set_collision_mask(0);
    area->set_monitoring(false);
    auto shape = std::make_unique<CollisionPolygon2D>();
    shape->set_name("Shape");
    click_shape_ = area->add_child(std::move(shape));
    click_area_ = add_child(std::move(area));
    // The field's initial value sets neither colour nor depth, so the default kind is applied
    // through the setter.
    set_kind(kind_);
}

void LdPolygon::bind(ClassBinder<LdPolygon>& b) {
    b.property(
         "kind", [](const LdPolygon& p) { return int(p.get_kind()); },
         [](LdPolygon& p, int kind) { p.set_kind(PolygonKind(kind)); })
        .method("set_glowing", &LdPolygon::set_glowing);
}

void LdPolygon::set_kind(PolygonKind kind) {
    kind_ = kind;
    set_color(kind == PolygonKind::CAMERA_AREA ? CAMERA_COLOR : WATER_COLOR);
    // Camera areas are large and drawn under everything; water sits over the terrain.
    set_z_index(kind == PolygonKind::CAMERA_AREA ? -40 : 5);
    update();
}

void LdPolygon::set_glowing(bool on) {
    glowing_ = on;
    update();
}

void LdPolygon::refresh() {
    // Stored as it came, closing point included, because _process compares it with the raw
    // outline; storing the trimmed list would trigger a refresh every frame for closed outlines.
    shaped_ = get_polygon();
    std::vector<Vector2> open = shaped_;
    // The collision polygon gets no repeated end point: a square stored as five points is passed
    // on as four.
    if (open.size() > 1 && open.front() == open.back()) open.pop_back();
    click_shape_->set_polygon(open);
    update();
}

void LdPolygon::_process(double /*delta*/) {
    // The polygon editor writes outlines through Polygon2D; the click shape follows.
    if (get_polygon() != shaped_) refresh();
}

void LdPolygon::_draw() {
    // The fill is drawn first so that the edge lies on top of it.
    Polygon2D::_draw();
    const std::vector<Vector2>& points = get_polygon();
    if (points.size() < 2) return;
    Color edge = get_color();
    edge.a = glowing_ ? 1.0f : 0.8f;
    if (glowing_) edge = Color(1, 1, 1, 1);
    std::vector<Vector2> closed = points;
    // An outline still open, as it may be during editing, gets its last side drawn too.
    if (closed.front() != closed.back()) closed.push_back(closed.front());
    draw_polyline(closed, edge, kind_ == PolygonKind::CAMERA_AREA ? 2 : 1);
}

}  // namespace pello

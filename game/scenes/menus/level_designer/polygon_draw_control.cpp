/*
 * Draws the outline of a polygon under edit and lays a clickable handle over each of its points.
 * The points are in level coordinates, while the handles sit in a canvas layer of their own and
 * are placed through to_interface(). While a line is being predicted or handles are shown,
 * _process() refreshes the bounds, the offered new point and the handles each frame, then asks for
 * a redraw. Clicks change nothing here: they go out as signals, and the new outline comes back
 * through set_polygon().
 */
#include "game/scenes/menus/level_designer/polygon_draw_control.h"

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/gui_root.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/polygon_handle.h"

namespace pello {

PolygonDrawControl::PolygonDrawControl() {
    set_z_index(90);
    auto layer = std::make_unique<CanvasLayer>();
    layer->set_name("HandleLayer");
    layer->set_layer(HANDLE_LAYER);
    layer->set_visible(false);
    // add_child() takes the node over and hands back a plain pointer, so `layer_` and the pointers
    // below refer to nodes owned by the tree.
    layer_ = add_child(std::move(layer));
    auto root = std::make_unique<Control>();
    root->set_name("Handles");
    // The root must not catch the mouse itself, or it could take clicks meant for what lies around
    // the handles.
    root->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    handle_root_ = layer_->add_child(std::move(root));
    auto add = std::make_unique<PolygonHandle>();
    add->set_name("AddVertButton");
    // Paler than the point handles: it offers a point, it is not one.
    add->set_modulate(Color(0.75f, 1, 0.75f, 0.75f));
    // It lies on the outline wherever the mouse is near it: a right click there still ends
    // the edit.
    add->takes_right_button = false;
    add->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    add_vert_button_ = handle_root_->add_child(std::move(add));
    // The signal carries no position; the offered point and its segment are in `add_vert_` and
    // `add_vert_segment_`.
    add_vert_button_->connect("button_down", this, [this](const Array&) { emit_signal("new_vert_button_pressed"); });
}

void PolygonDrawControl::bind(ClassBinder<PolygonDrawControl>& b) {
    b.field("should_draw_predict_line", &PolygonDrawControl::should_draw_predict_line, PropertyUsage::NONE)
        .field("should_connector_be_transparent", &PolygonDrawControl::should_connector_be_transparent,
               PropertyUsage::NONE)
        .field("outline_color", &PolygonDrawControl::outline_color)
        .method("calculate_bounds", &PolygonDrawControl::calculate_bounds)
        .method("reparent_buttons", &PolygonDrawControl::reparent_buttons)
        .method("set_buttons", &PolygonDrawControl::set_buttons)
        .signal("button_pressed", {"index"})
        .signal("button_alt_pressed", {"index"})
        .signal("new_vert_button_pressed");
}

// Snapped, so predicted lines and offered points follow the same snapping. Without an LdMain it
// falls back to the origin.
Vector2 PolygonDrawControl::mouse() const {
    LdMain* main = LdMain::of(*this);
    return main ? main->get_snapped_mouse_position() : Vector2();
}

Vector2 PolygonDrawControl::to_interface(Vector2 level_point) const {
    LdMain* main = LdMain::of(*this);
    SceneTree* tree = get_tree();
    if (!main || !tree) return level_point;
    // Window pixels are divided by the interface scale because the handles are laid out in scaled
    // units: window point (600, 300) at scale 2 becomes (300, 150).
    return main->level_to_window(level_point) / real_t(tree->service<GuiRoot>().get_ui_scale());
}

void PolygonDrawControl::set_polygon(std::vector<Vector2> polygon) {
    polygon_ = std::move(polygon);
    calculate_bounds();
    if (should_have_buttons_) reparent_buttons();
    update();
}

void PolygonDrawControl::set_buttons(bool on) {
    should_have_buttons_ = on;
    // Hiding the layer hides every handle at once, so switching off needs no pass over them.
    layer_->set_visible(on);
    set_selected_handle(-1);
    // A new edit offers its first point until the mouse says otherwise.
    add_vert_ = polygon_.empty() ? Vector2() : polygon_.front();
    add_vert_segment_ = 0;
    if (on) reparent_buttons();
    update();
}

// A closed outline repeats its first point at the end, and that point must not get two handles: A,
// B, C, A has four entries and three handles.
size_t PolygonDrawControl::distinct_count(const std::vector<Vector2>& points) {
    if (is_closed(points)) return points.size() - 1;
    return points.size();
}

PolygonHandle* PolygonDrawControl::make_handle(int index) {
    auto handle = std::make_unique<PolygonHandle>();
    handle->set_name("Handle" + std::to_string(index));
    PolygonHandle* added = handle_root_->add_child(std::move(handle));
    // The index is captured when the handle is made, so handle i must stay at place i of
    // `handles_` and stand for point i.
    added->connect("button_down", this, [this, index](const Array&) { emit_signal("button_pressed", index); });
    added->connect("alt_pressed", this, [this, index](const Array&) { emit_signal("button_alt_pressed", index); });
    return added;
}

// Handles are reused and not deleted: going from five points to three hides handles 3 and 4 until
// they are needed again. Positions are set anew each time because the view may have moved.
void PolygonDrawControl::reparent_buttons() {
    size_t count = should_have_buttons_ ? distinct_count(polygon_) : 0;
    while (handles_.size() < count) handles_.push_back(make_handle(int(handles_.size())));
    for (size_t i = 0; i < handles_.size(); ++i) {
        handles_[i]->set_visible(i < count);
        if (i < count) handles_[i]->centre_on(to_interface(polygon_[i]));
    }
    add_vert_button_->set_visible(count > 0);
    add_vert_button_->centre_on(to_interface(add_vert_));
}

PolygonHandle* PolygonDrawControl::get_handle(size_t index) const {
    // Checked against the handles made so far, not against the points, so a hidden spare can be
    // returned.
    return index < handles_.size() ? handles_[index] : nullptr;
}

int PolygonDrawControl::get_hovered_handle() const {
    SceneTree* tree = get_tree();
    if (!tree || !should_have_buttons_) return -1;
    // Asked of the pointer now, not of the hover the last motion left: after a removal the
    // handles stand on other points until the mouse moves again.
    Control* hovered = tree->service<GuiRoot>().find_control_at(tree->get_input().get_mouse_position());
    // Limits the search to handles that stand for a point now; the new-point button is not among
    // them and gives -1.
    size_t count = distinct_count(polygon_);
    for (size_t i = 0; i < count && i < handles_.size(); ++i)
        if (handles_[i] == hovered) return int(i);
    return -1;
}

void PolygonDrawControl::set_selected_handle(int index) {
    // An index of -1 matches no handle and so clears the selection.
    for (size_t i = 0; i < handles_.size(); ++i) handles_[i]->set_selected(int(i) == index);
}

void PolygonDrawControl::calculate_bounds() {
    if (polygon_.empty()) {
        bounds_ = Rect2();
        local_.clear();
        return;
    }
    Vector2 lo = polygon_[0], hi = polygon_[0];
    auto grow = [&](Vector2 p) {
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    };
    for (Vector2 p : polygon_) grow(p);
    // The outline's own box gives the terrain's position; the mouse only widens what is drawn.
    local_.clear();
    // Done before the mouse is added, while `lo` is still the outline's own corner. Points (10,
    // 20) and (40, 60) give (0, 0) and (30, 40); a mouse at (0, 50) then widens the bounds to (0,
    // 20) with size (40, 40) and leaves these as they are.
    for (Vector2 p : polygon_) local_.push_back(p - lo);
    if (should_draw_predict_line) grow(mouse());
    bounds_ = Rect2(lo, hi - lo);
}

// Projects `to` onto each piece between neighbouring points and keeps the closest result. The edge
// from last to first counts only if the first point is repeated at the end. `segment` may be null;
// it receives the index of the piece's first point, or 0 for an empty outline.
Vector2 PolygonDrawControl::nearest_on_outline(const std::vector<Vector2>& points, Vector2 to, int* segment) {
    if (segment) *segment = 0;
    if (points.empty()) return to;
    Vector2 best = points[0];
    real_t best_d = (best - to).length_squared();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 a = points[i], ab = points[i + 1] - a;
        real_t len = ab.length_squared();
        // Clamping keeps the result between the two ends, and a piece of no length uses its start
        // instead of dividing by zero. For (0, 0) to (10, 0) and a point at (4, 3), t is 40 / 100
        // and the result (4, 0).
        real_t t = len > 0 ? std::clamp(((to - a).x * ab.x + (to - a).y * ab.y) / len, real_t(0), real_t(1)) : 0;
        Vector2 p = a + ab * t;
        real_t d = (p - to).length_squared();
        // Strictly less, so at a shared corner the earlier piece wins.
        if (d < best_d) {
            best_d = d;
            best = p;
            if (segment) *segment = int(i);
        }
    }
    return best;
}

void PolygonDrawControl::_process(double /*delta*/) {
    if (!should_draw_predict_line && !should_have_buttons_) return;
    calculate_bounds();
    if (should_have_buttons_) {
        // Has to come before reparent_buttons(), which centres the button on this point.
        add_vert_ = nearest_on_outline(polygon_, mouse(), &add_vert_segment_);
        reparent_buttons();
    }
    update();
}

void PolygonDrawControl::_draw() {
    if (polygon_.empty()) return;
    Color translucent = outline_color;
    translucent.a = 0.4f;
    for (size_t i = 0; i + 1 < polygon_.size(); ++i) draw_line(polygon_[i], polygon_[i + 1], outline_color, LINE_WIDTH);
    // While predicting, the mouse stands in for the next point, so lines run to it from both ends
    // of the outline. Otherwise the connector joins first and last point, and has no length when
    // the outline is already closed.
    Vector2 connector_end = should_draw_predict_line ? mouse() : polygon_.back();
    draw_line(polygon_.front(), connector_end, should_connector_be_transparent ? translucent : outline_color,
              LINE_WIDTH);
    if (should_draw_predict_line) draw_line(mouse(), polygon_.back(), translucent, LINE_WIDTH);
}

}  // namespace pello

#include "game/scenes/menus/level_designer/polygon_draw_control.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "game/scenes/menus/level_designer/ld_main.h"

namespace pello {

PolygonDrawControl::PolygonDrawControl() { set_z_index(90); }

void PolygonDrawControl::bind(ClassBinder<PolygonDrawControl>& b) {
    b.field("should_draw_predict_line", &PolygonDrawControl::should_draw_predict_line, PropertyUsage::NONE)
        .field("should_connector_be_transparent", &PolygonDrawControl::should_connector_be_transparent,
               PropertyUsage::NONE)
        .field("outline_color", &PolygonDrawControl::outline_color)
        .signal("button_pressed", {"index"})
        .signal("new_vert_button_pressed");
}

Vector2 PolygonDrawControl::mouse() const {
    LdMain* main = LdMain::of(*this);
    return main ? main->get_snapped_mouse_position() : Vector2();
}

void PolygonDrawControl::set_polygon(std::vector<Vector2> polygon) {
    polygon_ = std::move(polygon);
    calculate_bounds();
    update();
}

void PolygonDrawControl::set_buttons(bool on) {
    should_have_buttons_ = on;
    update();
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
    for (Vector2 p : polygon_) local_.push_back(p - lo);
    if (should_draw_predict_line) grow(mouse());
    bounds_ = Rect2(lo, hi - lo);
}

Vector2 PolygonDrawControl::nearest_on_outline(const std::vector<Vector2>& points, Vector2 to) {
    if (points.empty()) return to;
    Vector2 best = points[0];
    real_t best_d = (best - to).length_squared();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 a = points[i], ab = points[i + 1] - a;
        real_t len = ab.length_squared();
        real_t t = len > 0 ? std::clamp(((to - a).x * ab.x + (to - a).y * ab.y) / len, real_t(0), real_t(1)) : 0;
        Vector2 p = a + ab * t;
        real_t d = (p - to).length_squared();
        if (d < best_d) {
            best_d = d;
            best = p;
        }
    }
    return best;
}

void PolygonDrawControl::_process(double /*delta*/) {
    if (!should_draw_predict_line && !should_have_buttons_) return;
    calculate_bounds();
    if (should_have_buttons_) add_vert_ = nearest_on_outline(polygon_, mouse());
    update();
}

void PolygonDrawControl::_draw() {
    if (polygon_.empty()) return;
    Color translucent = outline_color;
    translucent.a = 0.4f;
    for (size_t i = 0; i + 1 < polygon_.size(); ++i) draw_line(polygon_[i], polygon_[i + 1], outline_color, LINE_WIDTH);
    Vector2 connector_end = should_draw_predict_line ? mouse() : polygon_.back();
    draw_line(polygon_.front(), connector_end, should_connector_be_transparent ? translucent : outline_color,
              LINE_WIDTH);
    if (should_have_buttons_) {
        for (Vector2 p : polygon_) draw_circle(p, HANDLE_RADIUS / 2, Color(1, 1, 1, 0.9f));
        draw_circle(add_vert_, HANDLE_RADIUS / 2, Color(0.6f, 1, 0.6f, 0.9f));
    }
    if (should_draw_predict_line) draw_line(mouse(), polygon_.back(), translucent, LINE_WIDTH);
}

}  // namespace pello

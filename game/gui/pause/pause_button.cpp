#include "game/gui/pause/pause_button.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/texture.h"
#include "engine/render/polygon_2d.h"
#include "engine/ui/label.h"

namespace pello {

namespace {

// The palette's ink and dusk for the tab's face, and its light rim.
const Color FACE(0.114f, 0.102f, 0.169f, 0.9f);
const Color FACE_PRESSED(0.235f, 0.204f, 0.361f, 0.95f);
const Color RIM(0.976f, 0.910f, 0.910f, 1);
// The keyboard and pad focus: the palette's sun, a rim inside the light one.
const Color FOCUS_RIM(1.0f, 0.827f, 0.369f, 1);

}  // namespace

PauseButton::PauseButton() { set_toggle_mode(true); }

void PauseButton::bind(ClassBinder<PauseButton>& b) {
    b.field("texture_off", &PauseButton::texture_off)
        .field("texture_on", &PauseButton::texture_on)
        .field("scroll", &PauseButton::scroll, PropertyUsage::NONE)
        .field("scroll_goal", &PauseButton::scroll_goal, PropertyUsage::NONE)
        .method("resize", &PauseButton::resize);
}

Polygon2D* PauseButton::stars() const { return object_cast<Polygon2D>(get_node_or_null("Stars")); }

void PauseButton::_ready() {
    // The strip tiles its small texture along the tab.
    for (const auto& t : {texture_off, texture_on}) {
        if (t) t->repeat = true;
    }
    resize();
}

void PauseButton::resize() {
    Polygon2D* strip = stars();
    if (!strip) return;
    std::vector<Vector2> points = strip->get_polygon();
    if (points.size() < 4) return;
    const real_t right = get_size().x - 1;
    points[1].x = right;
    points[2].x = right;
    strip->set_polygon(std::move(points));
}

void PauseButton::step_scroll(double dmod) {
    const bool pressed = is_pressed();
    if (pressed || is_hovered()) {
        scroll = std::fmod(scroll + (pressed ? 0.01 : 0.02) * dmod, 1.0);
        scroll_goal = 0;
    } else {
        // A strip at rest finishes its turn: slowly from the first half, faster from the second.
        if (scroll_goal == 0) scroll_goal = scroll > 0.5 ? 2 : 1;
        scroll += (1 - scroll) * (scroll_goal == 1 ? 0.02 : 0.04);
    }
}

void PauseButton::_process(double delta) {
    // A faded-out menu must not catch clicks meant for the game's touch controls.
    set_mouse_filter(get_global_modulate().a <= 0 ? MOUSE_FILTER_IGNORE : MOUSE_FILTER_STOP);
    step_scroll(60 * delta);
    if (Polygon2D* strip = stars()) {
        strip->set_texture(is_pressed() ? texture_on : texture_off);
        strip->set_texture_offset(Vector2(-15, -10) * real_t(scroll) + Vector2(0, -2));
    }
    update();
}

void PauseButton::_draw() {
    const Rect2 box(Vector2(), get_size());
    draw_rect(box, is_pressed() ? FACE_PRESSED : FACE);
    draw_rect(box, RIM, false);
    if (has_focus()) draw_rect(Rect2(box.position + Vector2(1, 1), box.size - Vector2(2, 2)), FOCUS_RIM, false);
}

void PauseButton::_toggled(bool pressed) {
    if (auto* text = object_cast<Label>(get_node_or_null("Text"))) {
        const real_t height = text->get_margin(SIDE_BOTTOM) - text->get_margin(SIDE_TOP);
        const real_t top = real_t(pressed ? TEXT_TOP_PRESSED : TEXT_TOP_RELEASED);
        text->set_margin(SIDE_TOP, top);
        text->set_margin(SIDE_BOTTOM, top + height);
    }
    if (!pressed || !get_parent()) return;
    for (Node* sibling : get_parent()->get_children()) {
        auto* other = object_cast<PauseButton>(sibling);
        if (other && other != this && other->is_pressed()) other->set_pressed(false);
    }
}

}  // namespace pello

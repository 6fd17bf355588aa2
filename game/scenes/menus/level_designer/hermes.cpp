/*
 * Walks a sprite round three edges of its parent control, keeping its place as an edge number and
 * a distance along that edge. Each frame _process picks a step and walk adds it, changes edge when
 * the run is used up and places the figure again from the current window size. A hop holds it
 * still, and the end of the hop flips its direction.
 */
#include "game/scenes/menus/level_designer/hermes.h"

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/ui/control.h"

namespace pello {

Hermes::Hermes() { set_name("Hermes"); }

void Hermes::bind(ClassBinder<Hermes>& b) {
    b.field("edge", &Hermes::edge).field("progress", &Hermes::progress).field("flip", &Hermes::flip);
}

void Hermes::_ready() {
    SheetSprite::_ready();
    if (get_frames_path().empty()) set_frames_path(FRAMES);
    set_animation(ANIMATION);
    stop();
    set_frame(0);
    connect("animation_finished", this, [this](const Array&) { on_animation_finished(); });
}

void Hermes::on_animation_finished() {
    flip = !flip;
    stop();
    set_frame(0);
}

bool Hermes::place(Vector2 size) {
    real_t v = edge_v_length(size);
    real_t h = edge_h_length(size);
    switch (edge) {
        case 0:
            // Progress runs down the left edge, rightward along the bottom and up the right edge,
            // so the end of one run meets the start of the next.
            set_position(Vector2(EDGE_L_POS + CENTRE_OFFSET, progress + CENTRE_OFFSET));
            set_rotation_degrees(90);
            return progress >= 0 && progress <= v;
        case 1:
            set_position(Vector2(EDGE_L_POS + progress, size.y - EDGE_M_POS - CENTRE_OFFSET));
            set_rotation_degrees(0);
            return progress >= 0 && progress <= h;
        default:
            set_position(Vector2(size.x - EDGE_R_POS - CENTRE_OFFSET, size.y - progress));
            set_rotation_degrees(270);
            return progress >= 0 && progress <= v;
    }
}

void Hermes::walk(real_t step, Vector2 size) {
    if (!started_) {
        started_ = true;
        // Done here because the length depends on the window size; a progress of 0 or more set
        // beforehand is kept.
        if (progress < 0) progress = edge_h_length(size) / 2;
    }
    progress += flip ? -step : step;
    set_flip_h(flip);
    if (place(size)) return;
    // In a window 270 high the left run is 248: a step to 248.2 moves on to edge 1 at 0. Walking
    // back, -0.1 on edge 1 returns to edge 0 at 248.
    if (!flip) {
        edge = edge >= 2 ? 0 : edge + 1;
        progress = 0;
    } else if (edge <= 0) {
        edge = 2;
        progress = edge_v_length(size);
    } else {
        edge -= 1;
        progress = edge == 0 ? edge_v_length(size) : edge_h_length(size);
    }
    place(size);
}

void Hermes::_process(double delta) {
    SheetSprite::_process(delta);
    SceneTree* tree = get_tree();
    auto* ui = dynamic_cast<Control*>(get_parent());
    if (!tree || !ui) return;
    if (tree->get_input().is_action_just_pressed("ld_select")) play(ANIMATION);
    // At 60 frames per second this is 0.2 pixels. During a hop the step is 0, but walk still runs,
    // so the figure follows a resized window.
    real_t step = is_playing() ? 0 : real_t(SPEED * 60 * delta);
    walk(step, ui->get_size());
}

}  // namespace pello

/*
 * Keeps a level point that keys can move, and ties the view and the placing of items to it. Waking
 * and arrow keys both go through `set_point`, which moves the node and then scrolls the camera
 * after it. `_input` lets mouse motion end the keyboard mode first, and acts on keys only while an
 * item is being placed and nothing else wants them. Enter leads to `put_down`, which turns the
 * ghost into a placed copy.
 */
#include "game/scenes/menus/level_designer/canvas_cursor.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/ui/gui_root.h"
#include "game/classes/global/text_focus.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/scenes/menus/level_designer/ld_main.h"

namespace pello {

void CanvasCursor::bind(ClassBinder<CanvasCursor>& b) {
    b.property("awake", &CanvasCursor::is_awake, [](CanvasCursor& c, bool on) { on ? c.wake() : c.sleep(); })
        .property("point", &CanvasCursor::get_point, &CanvasCursor::set_point)
        .method("put_down", &CanvasCursor::put_down);
}

LdMain* CanvasCursor::designer() const { return LdMain::of(*this); }

// Takes the view's two opposite corners back through the inverse canvas transform, so the camera's
// position and zoom are both accounted for. Without a camera the result is empty, which
// `keep_in_view` treats as nothing to do.
Rect2 CanvasCursor::view_rect() const {
    auto* camera = dynamic_cast<Camera2D*>(get_node_or_null("../Camera"));
    if (!camera) return Rect2();
    Vector2 size = camera->get_view_size();
    Transform2D canvas = camera->get_canvas_transform(size);
    Vector2 from = canvas.xform_inv(Vector2());
    Vector2 to = canvas.xform_inv(size);
    return Rect2(from, to - from);
}

void CanvasCursor::wake() {
    Rect2 view = view_rect();
    // A cursor that is already awake stays where it is. A sleeping one whose point has left the
    // view moves to the middle; otherwise `set_point` would scroll the view back to the old place.
    if (!awake_ && (!has_stood_ || !view.has_point(point_))) point_ = LdMain::snap_to(view.center(), LdMain::GRID);
    awake_ = true;
    has_stood_ = true;
    set_point(point_);
}

void CanvasCursor::sleep() {
    if (!awake_) return;
    awake_ = false;
    update();
}

void CanvasCursor::set_point(Vector2 point) {
    point_ = point;
    set_position(point_);
    keep_in_view();
    update();
}

void CanvasCursor::keep_in_view() {
    auto* camera = dynamic_cast<Camera2D*>(get_node_or_null("../Camera"));
    Rect2 view = view_rect();
    if (!camera || !view.has_area()) return;
    // Pushes the view just far enough that the cursor stands inside its margin.
    real_t margin = std::min({VIEW_MARGIN, view.size.x / 3, view.size.y / 3});
    // For a view from x = 100 to 400 and a margin of 24, a cursor at 390 gives 390 - (400 - 24) =
    // 14, so the camera moves 14 to the right. The margin is at most a third of the view, so the
    // bands at opposite edges never overlap and only one shift per axis applies.
    Vector2 shift;
    if (point_.x < view.position.x + margin) shift.x = point_.x - (view.position.x + margin);
    if (point_.x > view.end().x - margin) shift.x = point_.x - (view.end().x - margin);
    if (point_.y < view.position.y + margin) shift.y = point_.y - (view.position.y + margin);
    if (point_.y > view.end().y - margin) shift.y = point_.y - (view.end().y - margin);
    if (shift != Vector2()) camera->set_position(camera->get_position() + shift);
}

bool CanvasCursor::put_down(bool keep) {
    LdMain* main = designer();
    Node2D* items = main ? main->get_items_container() : nullptr;
    if (!items || main->get_editor_state() != EditorState::PLACING) return false;
    for (Node* child : items->get_children()) {
        auto* ghost = dynamic_cast<LdItem*>(child);
        // The ghost sits among the placed items and is told apart by its flag. One queued for
        // deletion may still be in the list and must not be put down again.
        if (!ghost || !ghost->ghost || ghost->is_queued_for_deletion()) continue;
        // The ghost is moved before it is copied, so the copy is made from the snapped place.
        ghost->set_property("Position", Variant(main->snap_vector(point_)));
        std::unique_ptr<LdItem> copy = ghost->make_copy();
        copy->set_name(ghost->get_name());
        items->add_child(std::move(copy));
        // With `keep` the ghost and the placing state are left alone, so the next Enter puts down
        // another copy.
        if (!keep) {
            ghost->queue_free();
            main->placing_done();
        }
        return true;
    }
    return false;
}

void CanvasCursor::_input(InputEvent& event) {
    LdMain* main = designer();
    if (!main || main->in_level) return;
    // An event with no movement leaves the cursor awake. The motion is not marked handled.
    if (event.is_mouse_motion() && event.relative != Vector2()) {
        sleep();
        return;
    }
    if (!awake_ || !event.is_key() || !event.is_pressed() || event.modifiers.ctrl || event.modifiers.alt) return;
    if (main->get_editor_state() != EditorState::PLACING || main->dialog_shown() || TextFocus::is_typing(*this)) return;
    SceneTree* tree = get_tree();
    // A focused control needs the arrows and Enter for itself.
    if (tree && tree->service<GuiRoot>().get_focus_owner()) return;
    real_t step = real_t(LdMain::GRID) * (event.modifiers.shift ? SHIFT_CELLS : 1);
    Vector2 move;
    switch (event.keycode) {
        case Key::Left:
            move = Vector2(-step, 0);
            break;
        case Key::Right:
            move = Vector2(step, 0);
            break;
        case Key::Up:
            move = Vector2(0, -step);
            break;
        case Key::Down:
            move = Vector2(0, step);
            break;
        case Key::Enter:
        case Key::KpEnter:
            // Key repeats are swallowed without acting, or holding Shift+Enter would pile copies
            // on one spot. Arrow repeats are not filtered, so a held arrow keeps moving the
            // cursor.
            if (!event.is_echo()) put_down(event.modifiers.shift);
            event.handled = true;
            return;
        default:
            return;
    }
    set_point(point_ + move);
    event.handled = true;
}

void CanvasCursor::_draw() {
    if (!awake_) return;
    const Color ink(1, 1, 1, 0.9f);
    const Color rim(0.1f, 0.1f, 0.15f, 0.9f);
    // The wide dark strokes go first and the thin light ones over them, so the cross shows on
    // light and dark ground alike. The arms start 2 pixels out, leaving the point itself open.
    for (real_t r : {real_t(7), real_t(6)}) {
        const Color& c = r == 7 ? rim : ink;
        real_t w = r == 7 ? 3 : 1;
        draw_line(Vector2(-r, 0), Vector2(-2, 0), c, w);
        draw_line(Vector2(2, 0), Vector2(r, 0), c, w);
        draw_line(Vector2(0, -r), Vector2(0, -2), c, w);
        draw_line(Vector2(0, 2), Vector2(0, r), c, w);
    }
}

}  // namespace pello

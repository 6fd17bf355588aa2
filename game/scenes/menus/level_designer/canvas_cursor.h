#pragma once
// CanvasCursor: the designer's keyboard cursor on the level ("Cursor", a child of the
// designer root), so a level can be built without a mouse.
//
// Once woken (an item chosen from the list by keys), the cursor stands for the mouse: the
// designer's snapped mouse position is the cursor's, so the ghost of the chosen item
// follows it. While an item is being placed the arrow keys move the cursor a grid cell
// (with Shift four), the view following it to keep it in sight; Enter puts the item down
// there (Shift+Enter puts down a copy and keeps placing) and Escape drops it, as the right
// button does. A mouse that moves puts the cursor to sleep: the mouse leads again.
//
// It draws a small cross where it stands while it is awake.

#include "engine/core/node_2d.h"

namespace pello {

class LdMain;

class CanvasCursor : public Node2D {
    PELLO_CLASS(CanvasCursor, Node2D)
public:
    // Cells moved by one press with Shift held.
    static constexpr int SHIFT_CELLS = 4;
    // Kept at least this far (level pixels) inside the view's edges.
    static constexpr real_t VIEW_MARGIN = 24;

    static void bind(ClassBinder<CanvasCursor>& b);

    bool is_awake() const { return awake_; }
    // Wakes the cursor where it last stood when that is in view, else in the middle of the view.
    void wake();
    void sleep();
    // The cursor's level point (snapped to the grid).
    Vector2 get_point() const { return point_; }
    void set_point(Vector2 point);
    // Puts the item being placed down at the cursor; with `keep` a copy, and placing goes on.
    bool put_down(bool keep);

protected:
    void _input(InputEvent& event) override;
    void _draw() override;

private:
    LdMain* designer() const;
    // The view's rectangle in level pixels.
    Rect2 view_rect() const;
    void keep_in_view();
    bool awake_ = false;
    // It has stood somewhere on the level (it first wakes in the middle of the view).
    bool has_stood_ = false;
    Vector2 point_;
};

}  // namespace pello

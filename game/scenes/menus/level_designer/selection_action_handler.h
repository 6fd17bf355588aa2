#pragma once
// SelectionActionHandler: the buttons shown under a selection ("SelectionActions" in the
// interface layer): move it, duplicate it, or edit its polygon.
//
// Move and duplicate start a drag from IDLE: every frame the dragged objects move by the
// snapped mouse's step since the last frame, so they move in whole grid steps and keep
// their offsets from the grid. "ld_place" pressed ends the drag. A duplicate drag moves
// copies made in the originals' containers; when it ends the copies join the selection if
// "ld_keep_place" is held, otherwise they stop glowing and the originals stay selected.
// "ld_cancel_placement" released (Escape) drops the drag: moved objects go back where they
// were, copies go.

#include <vector>

#include "engine/core/object_id.h"
#include "engine/ui/control.h"

namespace pello {

class Button;
class LdMain;

class SelectionActionHandler : public Control {
    PELLO_CLASS(SelectionActionHandler, Control)
public:
    enum DragType : int { NONE, MOVE, DUPLICATE };
    // Gap between the snapped mouse and the top of the buttons, interface pixels.
    static constexpr real_t BUTTON_GAP = 4;

    SelectionActionHandler();
    static void bind(ClassBinder<SelectionActionHandler>& b);

    Vector2 drag_start;
    Vector2 prev_drag_position;
    DragType drag_type = NONE;

    // Shows the buttons under the mouse for a new selection (hides them for none).
    void show_for(const std::vector<Node*>& selection);
    void on_move_pressed();
    void on_duplicate_pressed();
    void on_polygon_pressed();
    // Ends the drag where things stand (used by deletion: copies not yet put down go too).
    void cancel_drag();
    // Ends the drag as "ld_place" does.
    void finish_drag();

    std::vector<Node*> get_being_dragged() const;
    Button* get_polygon_button() const { return polygon_button_; }

protected:
    void _process(double delta) override;
    void _unhandled_input(InputEvent& event) override;

private:
    LdMain* designer() const;
    void place_under_mouse();
    void start_drag(DragType type);
    std::vector<ObjectId> being_dragged_;
    std::vector<ObjectId> originals_;
    Button* polygon_button_ = nullptr;
};

}  // namespace pello

#pragma once
// SelectionHandler: the selection rectangle of the level designer.
//
// "ld_select" pressed while the designer is IDLE starts a rectangle at the snapped mouse;
// while it is held the rectangle spans to the snapped mouse (at least 8 x 8, whichever way
// it is dragged) and its alpha pulses between 0.4 and 0.7; on release the objects under it
// become the selection. The search uses the rectangle shrunk by one pixel on every side, so
// an object that only touches its border is not taken.
//
// What can be selected: placed items (children of "Items") and polygon objects (children of
// "Terrain", "Water" or "CameraLimits"). A search hit is walked up from the collider that
// was found to the first such object, so a polygon's collision body selects the polygon.
//
// With Shift ("ld_keep_place") held, what a rectangle finds is added to the selection.
//
// "ld_delete" deletes the selection in any state; "ld_open_properties" opens or closes the
// property menu of a single selected item. Every step consumes its event.

#include <vector>

#include "engine/core/node_2d.h"
#include "engine/core/object_id.h"
#include "engine/math/rect2.h"

namespace pello {

class LdMain;

class SelectionHandler : public Node2D {
    PELLO_CLASS(SelectionHandler, Node2D)
public:
    static constexpr real_t TEXT_MIN_SIZE = 8;
    static constexpr double alpha_bottom = 0.4;
    static constexpr double alpha_top = 0.7;
    static constexpr double alpha_speed = 0.2;
    static constexpr int MAX_SELECTED = 32;

    SelectionHandler();
    static void bind(ClassBinder<SelectionHandler>& b);

    Vector2 start_position;
    Rect2 selection_rect;
    double alpha_timer = 0;

    // True when the object stands in a polygon container.
    static bool is_a_polygon_item(const Node* item);
    // Objects under the search rectangle (see the note at the top), in the order found.
    std::vector<Node*> calculate_selected(int max_selected = MAX_SELECTED) const;
    // Makes the objects under the rectangle the selection (with "ld_keep_place", Shift, held:
    // adds them to it).
    void on_release();
    // Makes these objects the selection: the old one stops glowing, these glow, the action
    // buttons show under the mouse, "selection_changed" is sent.
    void select(const std::vector<Node*>& selected);
    // Removes every selected object from the level.
    void delete_selection();

    // The live selected objects, in the order found.
    std::vector<Node*> get_selection() const;
    // Replaces the selection (the drag tools add duplicates); the glow is left as it is.
    void set_selection(const std::vector<Node*>& selection);
    bool is_rect_shown() const { return shown_; }
    // The rectangle's alpha now.
    double get_rect_alpha() const;
    // The rectangle the search uses: the shown one shrunk by one pixel per side.
    Rect2 search_rect() const;

    // Starts, follows and ends a rectangle at the current mouse (the input steps call these).
    void begin_rect();
    void end_rect();

protected:
    void _process(double delta) override;
    void _unhandled_input(InputEvent& event) override;
    void _draw() override;

private:
    LdMain* designer() const;
    void update_rect();
    void toggle_property_menu();
    std::vector<ObjectId> selection_hit_;
    bool shown_ = false;
};

}  // namespace pello

#pragma once
// PolygonEditor: draws new polygons (terrain of a material, water, camera areas) point by point and reshapes existing
// ones
// ("PolygonEditor", with its drawing "Draw").
//
// Drawing starts from IDLE (the polygon list's button). Each release of "ld_place" adds the
// snapped mouse; once there are three points a release without "ld_keep_place" ends the
// drawing and makes the terrain. "ld_cancel_placement" released ends the drawing without
// making anything. A new terrain stands at the top-left of its points' box with its points
// relative to it, clockwise on screen (a counter-clockwise outline is reversed), the first
// point repeated at the end.
//
// Editing (from IDLE, the selection's polygon button) hides the object and works on a copy
// of its outline in level coordinates, always closed (first point repeated at the end):
//   - pressing a point's handle picks the point up; it follows the snapped mouse, keeping
//     the offset at which it was taken, until the left button is let go;
//   - pressing the add-point handle puts a new point there, into the segment it sits on,
//     and picks it up the same way;
//   - "ld_delete" over a handle, or a right click on it, removes that point while more
//     than three remain (over no handle it does nothing: it must not delete the polygon
//     under edit);
//   - a terrain's edge-type overrides follow their segments: a segment split by a new
//     point gives its type to both halves, two segments joined by removing the point
//     between them keep the type of the first, and the saved outline numbers them anew;
//   - "ld_cancel_placement" released ends the edit: by the mouse it writes the outline back
//     to the object (placed as new terrain is), by the key that is also "ui_cancel"
//     (Escape) it drops the edit. An outline that cannot be a solid (fewer than three
//     points, no area, crossing edges) is refused with a message and the edit stays open,
//     so the user can mend it or drop it; the object keeps its old outline either way.
// Whatever ends the tool from outside (another tool setting the editor state, a deletion)
// ends a drawing or an edit without change.

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object_id.h"
#include "engine/math/vector2.h"
#include "game/classes/serializers/level_settings.h"

namespace pello {

class CanvasLayer;
class Control;
class Label;
class LdMain;
class Polygon2D;
class PolygonDrawControl;

class PolygonEditor : public Node {
    PELLO_CLASS(PolygonEditor, Node)
public:
    // An edit never takes an outline below a triangle.
    static constexpr size_t MIN_POINTS = 3;
    // Process priority of the editor and its drawing: after the camera's default 0.
    static constexpr int AFTER_CAMERA = 1;
    // How long a refusal stays on screen, seconds.
    static constexpr double MESSAGE_SECONDS = 4;
    // The message strip's top above the window's bottom, and its height, interface pixels.
    static constexpr real_t MESSAGE_BOTTOM = 34;
    static constexpr real_t MESSAGE_HEIGHT = 16;

    // What the editor tells the user (translation keys).
    static constexpr const char* MSG_MIN_POINTS = "A polygon keeps at least 3 points.";
    static constexpr const char* MSG_TOO_FEW =
        "Not saved: the polygon needs at least 3 different points. Mend it, or press Escape to drop the edit.";
    static constexpr const char* MSG_NO_AREA =
        "Not saved: the polygon has no area. Mend it, or press Escape to drop the edit.";
    static constexpr const char* MSG_CROSSING =
        "Not saved: the polygon's edges cross. Mend it, or press Escape to drop the edit.";

    PolygonEditor();
    static void bind(ClassBinder<PolygonEditor>& b);

    void start_polygon_creation();
    // What the next drawing makes: terrain of a material, a water body or a camera area.
    PolygonKind create_kind = PolygonKind::TERRAIN;
    uint32_t create_material = 0;
    void edit_polygon(Node* obj_to_edit);
    void quit_creating(bool save);

    // The steps of an edit, as the handles start them; each does nothing outside an edit.
    void pick_up_point(int index);
    void insert_point();
    // False (with a message) when the outline is down to MIN_POINTS.
    bool remove_point(int index);
    void drop_point();
    // The point being dragged, -1 for none.
    int get_dragged_point() const { return dragged_; }
    // The polygon object under edit; null when not editing.
    Polygon2D* get_edited() const;

    // Twice the signed area in y-down coordinates: negative for counter-clockwise on screen.
    static double signed_area(const std::vector<Vector2>& points);
    // Why an outline (closing repeat allowed) cannot be a solid, as the message shown for
    // it (a translation key); empty when it can.
    static std::string outline_problem(const std::vector<Vector2>& outline);
    PolygonDrawControl* get_draw() const { return draw_; }
    // The message shown now (a translation key), empty when none is.
    std::string get_message() const;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _unhandled_input(InputEvent& event) override;

private:
    LdMain* designer() const;
    // Ends drawing or editing without touching the editor state; `create` makes the terrain.
    void end_tool(bool create);
    // Writes the edited outline back; false (message shown) when it cannot be a solid.
    bool save_edit(Polygon2D& edited);
    void move_point(int index, Vector2 to);
    void show_message(const std::string& key);
    void on_editor_state_changed(int old_state, int new_state);

    PolygonDrawControl* draw_ = nullptr;
    CanvasLayer* message_layer_ = nullptr;
    Control* message_row_ = nullptr;
    Label* message_ = nullptr;
    double message_left_ = 0;
    ObjectId editing_;
    // The edge-type override of each segment of the outline under edit (segment i runs
    // from point i to point i + 1), NO_OVERRIDE where the angle rule decides.
    static constexpr int NO_OVERRIDE = -1;
    std::vector<int> segment_types_;
    int dragged_ = -1;
    // Dragged point minus the mouse (unsnapped) when it was picked up.
    Vector2 grab_offset_;
    // Set while this editor changes the state itself, so its own change is not taken for
    // another tool's.
    bool changing_state_ = false;
};

}  // namespace pello

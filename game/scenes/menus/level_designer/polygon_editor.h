#pragma once
// PolygonEditor: draws new terrain polygons point by point and shows existing ones for
// editing ("PolygonEditor", with its drawing "Draw").
//
// Drawing starts from IDLE (the polygon list's button). Each release of "ld_place" adds the
// snapped mouse; once there are three points a release without "ld_keep_place" ends the
// drawing and makes the terrain. "ld_cancel_placement" released ends drawing or editing
// without change. A new terrain stands at the top-left of its points' box with its points
// relative to it, clockwise on screen (a counter-clockwise outline is reversed), the first
// point repeated at the end.
//
// Editing shows the polygon's points with handles in place of the object; moving points is
// not offered yet, so an edit always ends without change and the object is shown again.

#include <vector>

#include "engine/core/node.h"
#include "engine/core/object_id.h"
#include "engine/math/vector2.h"

namespace pello {

class LdMain;
class PolygonDrawControl;

class PolygonEditor : public Node {
    PELLO_CLASS(PolygonEditor, Node)
public:
    PolygonEditor();
    static void bind(ClassBinder<PolygonEditor>& b);

    void start_polygon_creation();
    void edit_polygon(Node* obj_to_edit);
    void quit_creating(bool save);

    // Twice the signed area in y-down coordinates: negative for counter-clockwise on screen.
    static double signed_area(const std::vector<Vector2>& points);
    PolygonDrawControl* get_draw() const { return draw_; }

protected:
    void _unhandled_input(InputEvent& event) override;

private:
    LdMain* designer() const;
    PolygonDrawControl* draw_ = nullptr;
    ObjectId editing_;
};

}  // namespace pello

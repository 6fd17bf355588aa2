#pragma once
// PolygonDrawControl: draws the outline the polygon editor is making or showing, in level
// coordinates: lines of width 2 between the points, the connector from the first point to
// the mouse (or to the last point) and, while drawing, a preview line from the mouse to the
// last point. While editing it shows a handle on every point and an add-point handle that
// follows the point of the outline nearest to the mouse.
//
// Its rectangle is the bounding box of the points (and of the snapped mouse while preview
// lines are on); `readonly_local_polygon` holds the points relative to its top-left corner.

#include <vector>

#include "engine/core/node_2d.h"
#include "engine/math/rect2.h"

namespace pello {

class PolygonDrawControl : public Node2D {
    PELLO_CLASS(PolygonDrawControl, Node2D)
public:
    static constexpr real_t LINE_WIDTH = 2;
    static constexpr real_t HANDLE_RADIUS = 6;

    PolygonDrawControl();
    static void bind(ClassBinder<PolygonDrawControl>& b);

    bool should_draw_predict_line = true;
    bool should_connector_be_transparent = true;
    Color outline_color{0, 0.2f, 0.9f, 1};

    const std::vector<Vector2>& get_polygon() const { return polygon_; }
    void set_polygon(std::vector<Vector2> polygon);
    const std::vector<Vector2>& get_readonly_local_polygon() const { return local_; }
    bool get_buttons() const { return should_have_buttons_; }
    void set_buttons(bool on);
    Rect2 get_bounds() const { return bounds_; }
    void calculate_bounds();
    // Where the add-point handle stands: the point of the outline nearest to the mouse.
    Vector2 get_add_vert_position() const { return add_vert_; }
    // The nearest point to `to` on the segments of `points` (the first nearest wins).
    static Vector2 nearest_on_outline(const std::vector<Vector2>& points, Vector2 to);

protected:
    void _process(double delta) override;
    void _draw() override;

private:
    Vector2 mouse() const;
    std::vector<Vector2> polygon_;
    std::vector<Vector2> local_;
    Rect2 bounds_;
    Vector2 add_vert_;
    bool should_have_buttons_ = false;
};

}  // namespace pello

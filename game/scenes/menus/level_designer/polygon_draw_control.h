#pragma once
// PolygonDrawControl: draws the outline the polygon editor is making or showing, in level
// coordinates: lines of width 2 between the points, the connector from the first point to
// the mouse (or to the last point) and, while drawing, a preview line from the mouse to the
// last point.
//
// While editing it shows a handle on every point and an add-point handle ("AddVertButton")
// that follows the point of the outline nearest to the mouse. The handles are interface
// buttons in a canvas layer of their own ("HandleLayer/Handles"), put back over their points
// every frame, since the camera moves the level under them. An outline that repeats its
// first point at the end (as terrain stores it) gets no handle for the repeat: the first
// point's handle stands for both. Handles are pooled, never freed during an edit: a handle
// may remove its own point from inside its press, and must outlive that call. Point handles
// come after the add-point handle, so a press on a point takes the point, not a new one.
//
// Its rectangle is the bounding box of the points (and of the snapped mouse while preview
// lines are on); `readonly_local_polygon` holds the points relative to its top-left corner.

#include <vector>

#include "engine/core/node_2d.h"
#include "engine/math/rect2.h"

namespace pello {

class CanvasLayer;
class Control;
class PolygonHandle;

class PolygonDrawControl : public Node2D {
    PELLO_CLASS(PolygonDrawControl, Node2D)
public:
    static constexpr real_t LINE_WIDTH = 2;
    // The handles' canvas layer: the designer's interface layer's number, so the interface
    // (later in the tree) stays above the handles.
    static constexpr int HANDLE_LAYER = 1;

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
    // Shows one handle per point (and the add-point handle) over its point, hides the rest.
    void reparent_buttons();

    // Where the add-point handle stands: the point of the outline nearest to the mouse, on
    // the segment from point `get_add_vert_segment()` to the next.
    Vector2 get_add_vert_position() const { return add_vert_; }
    int get_add_vert_segment() const { return add_vert_segment_; }
    // The nearest point to `to` on the segments of `points` (the first nearest wins), and the
    // index of the segment's first point (0 with fewer than two points).
    static Vector2 nearest_on_outline(const std::vector<Vector2>& points, Vector2 to, int* segment = nullptr);
    // Points of `points` that are their own point: all but a closing repeat of the first.
    static size_t distinct_count(const std::vector<Vector2>& points);
    // Whether the outline repeats its first point at the end, as terrain keeps it.
    static bool is_closed(const std::vector<Vector2>& points) { return points.size() > 1 && points.front() == points.back(); }

    // The handle of point `index`, the add-point handle, the handle under the mouse (-1 for none).
    PolygonHandle* get_handle(size_t index) const;
    PolygonHandle* get_add_vert_button() const { return add_vert_button_; }
    int get_hovered_handle() const;
    // Shows handle `index` as the one being dragged (-1: none).
    void set_selected_handle(int index);

protected:
    void _process(double delta) override;
    void _draw() override;

private:
    Vector2 mouse() const;
    Vector2 to_interface(Vector2 level_point) const;
    PolygonHandle* make_handle(int index);

    std::vector<Vector2> polygon_;
    std::vector<Vector2> local_;
    Rect2 bounds_;
    Vector2 add_vert_;
    int add_vert_segment_ = 0;
    bool should_have_buttons_ = false;
    CanvasLayer* layer_ = nullptr;
    Control* handle_root_ = nullptr;
    PolygonHandle* add_vert_button_ = nullptr;
    std::vector<PolygonHandle*> handles_;
};

}  // namespace pello

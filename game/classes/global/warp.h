#pragma once
// Warp: the sweep, a curved edge that wipes across the screen to hide a change of room
// (warp zones at a level's borders use it).
//
// A screen layer under Singleton, so it outlives the scene change it causes. Covering, the
// edge leaves one side of the screen and the region behind it fills; after PHASE_STEPS
// physics steps the scene changes, the edge starts again from the same side and moves the
// same way, and now the region ahead of it is filled, so the screen uncovers. The phases are
// counted in physics steps, whatever the frame rate; the edge moves in the frame step, and a
// slow frame slows it rather than making it jump (its frame factor is capped at 1).
//
// The edge is a cubic curve from `curve_top` (with the outgoing handle `curve_arc`) to
// `curve_bottom` (no handle); while covering the handle leans back against the motion,
// while uncovering it leans forward.

#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"

namespace pello {

class Polygon2D;

class Warp : public CanvasLayer {
    PELLO_CLASS(Warp, CanvasLayer)
public:
    // Physics steps of each phase.
    static constexpr int PHASE_STEPS = 44;
    // Pixels per frame the edge moves at the default 640 x 360 window; 44 frames of it carry
    // the edge 880 pixels, past the far side of the screen.
    static constexpr double EDGE_SPEED = 20;
    // Per frame change of the edge's handle, at the default size.
    static constexpr double ARC_LEAN = 5;
    // Points sampled along the edge.
    static constexpr int CURVE_SAMPLES = 48;
    // Above the death fade (100) and the iris (110, 111): the sweep covers everything.
    static constexpr int LAYER = 112;

    Warp();
    static void bind(ClassBinder<Warp>& b);

    // Starts a sweep in `dir` (a unit axis vector) to the scene `path`; the player will stand at
    // `location` there.
    void warp(Vector2 dir, Vector2 location, const std::string& path);

    // The edge sampled from its first point to its last.
    std::vector<Vector2> curve_points() const;
    Polygon2D* get_polygon_node() const;

    Vector2 curve_top;
    Vector2 curve_arc;
    Vector2 curve_bottom;
    Vector2 direction;
    int enter = 0;  // 0 idle, 1 covering, -1 uncovering
    std::string scene_path;
    int anim_timer = 0;

protected:
    void _ready() override;
    void _physics_process(double delta) override;
    void _process(double delta) override;

private:
    void place_edge_at_start(bool horizontal);
    void rebuild_polygon();
    Vector2 window_size() const;
};

}  // namespace pello

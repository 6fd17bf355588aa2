#pragma once
// WindowWarp: the star iris, an eight-pointed star-shaped hole in a full-screen cover that
// shrinks and turns while the screen fades to black, then opens again in the new room (doors,
// pipes, menus, the exit page, the return to the title after a shine).
//
// A screen layer under Singleton, beside the fade cover `CoverLayer/WarpCover`, so both outlive
// the change of scene they hide. It runs in the frame step: closing takes `in_time` frames and
// opening `out_time` frames at 60 frames per second (longer below 60: a frame's factor is
// capped at 1). The scene change is asked for at the end of the frame on which the closing
// ends, when the cover is fully opaque. It stops while the game is paused unless the caller
// (the pause menu) sets it to keep running.
//
// The star is drawn inverted (its outside filled, out to a border as wide as the window) and
// scales with the window's width only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/variant.h"

namespace pello {

class CanvasItem;
class Polygon2D;

class WindowWarp : public CanvasLayer {
    PELLO_CLASS(WindowWarp, CanvasLayer)
public:
    static constexpr double DEFAULT_IN_TIME = 25;
    static constexpr double DEFAULT_OUT_TIME = 15;
    // Size of the open star, in units of its base size.
    static constexpr double OPEN_FACTOR = 1.5;
    // The star turns this far during each phase.
    static constexpr double TURN_DEGREES = 45;
    // Above the death fade (100); the cover sits below the star so the hole's edge stays sharp.
    static constexpr int LAYER = 111;
    static constexpr int COVER_LAYER = 110;

    WindowWarp();
    static void bind(ClassBinder<WindowWarp>& b);

    // The layer `CoverLayer` with the full-screen cover `WarpCover`, for Singleton to hold.
    static std::unique_ptr<CanvasLayer> make_cover_layer();

    // Starts an iris to `path`: `t_in` frames to close, `t_out` to open. `location` (a 2D
    // vector, or nil for none) becomes Singleton's warp_location.
    void warp(const Variant& location, const std::string& path, double t_in = DEFAULT_IN_TIME,
              double t_out = DEFAULT_OUT_TIME);
    // Rebuilds the star at `factor` times its base size, turned by the current progress.
    void resize_polygon(double factor);
    // The star's points at `factor` and turn `progress` for a window of `size`.
    static std::vector<Vector2> star_points(Vector2 size, double factor, double progress);

    double get_cover_opacity() const;
    Polygon2D* get_star() const;
    CanvasItem* get_cover() const;

    double in_time = DEFAULT_IN_TIME;
    double out_time = DEFAULT_OUT_TIME;
    int enter = 0;  // 0 idle, 1 closing, -1 opening
    double progress = 0;
    std::string scene_path;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void set_cover_opacity(double opacity);
    void set_shown(bool shown);
    void change_scene();
    Vector2 window_size() const;
};

}  // namespace pello

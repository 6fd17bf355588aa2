#pragma once
// BackdropLayer: one layer of a room's backdrop, a picture repeated across a screen-space
// rectangle (the node sits in a CanvasLayer, so it ignores the camera).
//
// The rectangle is placed as an interface element would be: each side has an anchor (a
// fraction of the window) and a margin (window pixels from it),
//     left = anchor_left * W + margin_left    right = anchor_right * W + margin_right
// (likewise top and bottom), and the whole is drawn at the node's scale about
// `pivot_offset` (in the rectangle's own pixels). The rectangle's size is in unscaled
// pixels, so at scale 3 it reaches three times as far right and down as its margins say;
// backdrops are wider than the screen on purpose.
//
// The picture repeats horizontally from the rectangle's left edge and shows once vertically
// from its top; with `fill_below` its bottom row is stretched down to the rectangle's bottom,
// so a ground layer needs no tall picture to reach the bottom of a tall window. Anything
// past the rectangle is cut off.
//
// Layers move by their margins in the frame step: subclasses change them in
// _backdrop_step, and the rectangle is laid out after it. The picture is the first frame of
// a compiled sprite (`frames_path`) or a texture set directly.

#include <memory>
#include <string>

#include "engine/core/node_2d.h"
#include "engine/core/object_id.h"

namespace pello {

class Texture;

class BackdropLayer : public Node2D {
    PELLO_CLASS(BackdropLayer, Node2D)
public:
    static void bind(ClassBinder<BackdropLayer>& b);

    const std::shared_ptr<Texture>& get_texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> texture);
    // Loads the first frame of the first animation of a compiled sprite as the picture.
    // Logs and keeps the old picture when the file cannot be used.
    void set_frames_path(const std::string& path);
    const std::string& get_frames_path() const { return frames_path_; }
    // Width of the picture in pixels (0 without one).
    double texture_width() const;

    // The interface scale of the larger axis for the current window (whole number, >= 1).
    int screen_scale() const;
    Vector2 window_size() const;
    // The level's camera: a node named "Camera" anywhere under /root/Main, remembered once
    // found; null until there is one.
    Node2D* find_camera();

    // Lays the rectangle out from the anchors and margins for a window of `window` pixels.
    void layout(Vector2 window);

    double anchor_left = 0;
    double anchor_top = 0;
    double anchor_right = 1;
    double anchor_bottom = 1;
    double margin_left = 0;
    double margin_top = 0;
    double margin_right = 0;
    double margin_bottom = 0;
    Vector2 pivot_offset;
    bool fill_below = false;

protected:
    // One frame: `dmod` is 60 x the frame time. Runs before the layout.
    virtual void _backdrop_step(double /*dmod*/) {}
    void _process(double delta) override;
    void _draw() override;

private:
    std::shared_ptr<Texture> texture_;
    std::string frames_path_;
    ObjectId camera_;
    Vector2 rect_position_;
    Vector2 rect_size_;
};

}  // namespace pello

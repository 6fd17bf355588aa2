#pragma once
// PixelPresentation: where a pixel-art game's picture goes in the window, and how large the
// off-screen picture is drawn.
//
// A game drawn at a base size (640 x 360) lays itself out in a *view* of that size times a
// whole number n, the largest that fits the window: world, interface and text all see the
// same n, so a HUD can never be at one scale and the world at another. The view is drawn
// into an off-screen *picture* of base x k pixels, k the smallest whole factor that keeps
// every art pixel whole at the camera's zoom (1 unless the camera shows more than the base
// size of the world), never more than n: nothing gains from more pixels than the view has.
// One nearest-neighbour blit then puts the picture into the window, centred, with black
// bars where the window's shape differs. When the view's whole multiple leaves more than an
// eighth of the window's fit unused (1000 x 800), the picture is stretched to the fit
// instead, still by nearest neighbour, so it is not a small stamp in a big window.
//
// A window smaller than the base size is drawn into directly (no picture, no bars).

#include "engine/math/vector2.h"

namespace pello {

struct PixelRect {
    Vector2i position;
    Vector2i size;
    bool operator==(const PixelRect&) const = default;
};

struct PixelPresentation {
    bool direct = true;     // draw straight into the window at its own size
    Vector2i view;          // the size the game lays itself out in
    int view_scale = 1;     // n: view = base * n
    int picture_scale = 1;  // k: picture = base * k
    Vector2i picture;       // the off-screen picture's size in pixels
    PixelRect placement;    // where the picture lands in the window

    // Picture pixels per view pixel (k / n): what the canvas scales by.
    double view_to_picture() const { return double(picture_scale) / double(view_scale); }
    // A window position (pixels) to a view position, through the bars and the blit.
    Vector2 window_to_view(Vector2 p) const;
    // View pixels per window pixel: for distances (mouse motion).
    double window_to_view_scale() const;
    // A view position to where it is shown in the window: the inverse of window_to_view.
    Vector2 view_to_window(Vector2 p) const;

    // `camera_zoom` is the current camera's zoom (world units per view pixel), or 0 without
    // a camera (the interface's own convention, one art pixel per n view pixels, holds).
    static PixelPresentation plan(Vector2i window, Vector2i base, double camera_zoom);
    // The same without a camera: the view and the placement only.
    static PixelPresentation plan(Vector2i window, Vector2i base) { return plan(window, base, 0); }
};

}  // namespace pello

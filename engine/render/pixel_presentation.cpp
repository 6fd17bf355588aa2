#include "engine/render/pixel_presentation.h"

#include <algorithm>
#include <cmath>

namespace pello {

namespace {
// A whole multiple is kept while it fills at least this share of the window's fit.
constexpr double WHOLE_SCALE_SHARE = 0.875;
// Zooms within this of a whole factor count as that factor (sums of sixtieths, halvings).
constexpr double ZOOM_TOLERANCE = 1e-6;
}  // namespace

PixelPresentation PixelPresentation::plan(Vector2i window, Vector2i base, double camera_zoom) {
    PixelPresentation out;
    out.view = window;
    out.picture = window;
    out.placement = {{0, 0}, window};
    if (base.x <= 0 || base.y <= 0 || window.x < base.x || window.y < base.y) return out;

    const double fit = std::min(double(window.x) / base.x, double(window.y) / base.y);
    const int n = std::max(1, int(std::floor(fit + ZOOM_TOLERANCE)));
    out.direct = false;
    out.view_scale = n;
    out.view = base * n;
    // World units per picture pixel at k = 1 is n * zoom: k must reach it for no art pixel to
    // fall between two picture pixels.
    const double needed = camera_zoom > 0 ? camera_zoom * n : 1;
    out.picture_scale = std::clamp(int(std::ceil(needed - ZOOM_TOLERANCE)), 1, n);
    out.picture = base * out.picture_scale;

    Vector2i shown = out.view;
    if (double(n) / fit < WHOLE_SCALE_SHARE)
        shown = {std::min(window.x, int(std::lround(base.x * fit))),
                 std::min(window.y, int(std::lround(base.y * fit)))};
    out.placement = {{(window.x - shown.x) / 2, (window.y - shown.y) / 2}, shown};
    return out;
}

Vector2 PixelPresentation::window_to_view(Vector2 p) const {
    if (direct || placement.size.x <= 0 || placement.size.y <= 0) return p;
    return Vector2((p.x - placement.position.x) * view.x / placement.size.x,
                   (p.y - placement.position.y) * view.y / placement.size.y);
}

Vector2 PixelPresentation::view_to_window(Vector2 p) const {
    if (direct || view.x <= 0 || view.y <= 0) return p;
    return Vector2(placement.position.x + p.x * placement.size.x / view.x,
                   placement.position.y + p.y * placement.size.y / view.y);
}

double PixelPresentation::window_to_view_scale() const {
    if (direct || placement.size.x <= 0) return 1;
    return double(view.x) / placement.size.x;
}

}  // namespace pello

/*
 * Holds a colour ramp as two parallel lists and samples it by linear blending. Each setter
 * replaces one list and then re-sorts the pairs, and sampling relies on that ascending order to
 * find its segment with a forward scan.
 */
#include "engine/render/gradient.h"

#include <algorithm>
#include <numeric>

namespace pello {

Gradient::Gradient() : offsets_{0, 1}, colors_{Color(0, 0, 0, 1), Color(1, 1, 1, 1)} {}

void Gradient::bind(ClassBinder<Gradient>& b) {
    b.property("offsets", &Gradient::get_offsets, &Gradient::set_offsets)
        .property("colors", &Gradient::get_colors, &Gradient::set_colors)
        .method("interpolate", &Gradient::interpolate);
}

void Gradient::set_offsets(std::vector<real_t> offsets) {
    offsets_ = std::move(offsets);
    sort_points();
}

void Gradient::set_colors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    sort_points();
}

void Gradient::sort_points() {
    // Scene files set the two lists one after the other; order only once both agree.
    if (offsets_.size() != colors_.size()) return;
    std::vector<size_t> order(offsets_.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so points sharing an offset keep their given order, which decides the colour on each
    // side of a hard step.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return offsets_[a] < offsets_[b]; });
    std::vector<real_t> o;
    std::vector<Color> c;
    for (size_t i : order) {
        o.push_back(offsets_[i]);
        c.push_back(colors_[i]);
    }
    offsets_ = std::move(o);
    colors_ = std::move(c);
}

Color Gradient::interpolate(real_t offset) const {
    // The lengths can differ between two setter calls; unpaired entries are ignored.
    size_t n = std::min(offsets_.size(), colors_.size());
    if (n == 0) return Color(1, 1, 1, 1);
    if (offset <= offsets_[0] || n == 1) return colors_[0];
    for (size_t i = 1; i < n; ++i) {
        // The test is strict, so with offsets 0, 0.5, 0.5, 1 sampling 0.5 passes both middle
        // points and returns the third colour at w = 0.
        if (offset < offsets_[i]) {
            real_t span = offsets_[i] - offsets_[i - 1];
            float w = span > 0 ? float((offset - offsets_[i - 1]) / span) : 1.0f;
            return colors_[i - 1].lerp(colors_[i], w);
        }
    }
    return colors_[n - 1];
}

}  // namespace pello

/*
 * Stores pixels row by row and sends reads and writes through the same index rule: x wraps, while
 * a y outside the tile reads as transparent and is ignored on writing. Blending reads, mixes and
 * writes back through those two accessors, so it follows the same rule at the edges.
 */
#include "tools/content/pixel_tile.h"

#include <algorithm>
#include <cmath>

namespace pello {

namespace {

// The remainder of a negative number is negative in C++, hence the second step: wrap(-1, 8) goes
// -1, 7, 7.
int wrap(int x, int w) { return ((x % w) + w) % w; }

}  // namespace

Rgba8 with_alpha(Rgba8 c, double factor) {
    c.a = static_cast<uint8_t>(std::lround(std::clamp(factor, 0.0, 1.0) * c.a));
    return c;
}

Rgba8 PixelTile::at(int x, int y) const {
    // The width test also keeps wrap from dividing by zero.
    if (y < 0 || y >= height_ || width_ == 0) return {};
    return px_[static_cast<size_t>(y * width_ + wrap(x, width_))];
}

void PixelTile::set(int x, int y, Rgba8 c) {
    if (y < 0 || y >= height_ || width_ == 0) return;
    px_[static_cast<size_t>(y * width_ + wrap(x, width_))] = c;
}

void PixelTile::blend(int x, int y, Rgba8 c) {
    if (c.a == 0) return;
    Rgba8 d = at(x, y);
    const double sa = c.a / 255.0, da = d.a / 255.0;
    const double oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    // Colours are weighted by their alpha and divided by the resulting alpha, so a fully
    // transparent pixel adds no tint of its own.
    auto mix = [&](uint8_t s, uint8_t t) {
        return static_cast<uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
    };
    set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))});
}

// Replaces the target pixels, transparent ones included, and skips those that fall outside the
// image.
void PixelTile::copy_to(Image& image, int x, int y) const {
    std::vector<uint8_t>& data = image.get_data();
    for (int j = 0; j < height_; ++j) {
        for (int i = 0; i < width_; ++i) {
            int tx = x + i, ty = y + j;
            if (tx < 0 || ty < 0 || tx >= image.get_width() || ty >= image.get_height()) continue;
            Rgba8 c = at(i, j);
            size_t p = (static_cast<size_t>(ty) * image.get_width() + tx) * 4;
            data[p] = c.r;
            data[p + 1] = c.g;
            data[p + 2] = c.b;
            data[p + 3] = c.a;
        }
    }
}

}  // namespace pello

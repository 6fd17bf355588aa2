#pragma once
// A small RGBA picture that wraps around horizontally, for textures that repeat along an
// edge: whatever is drawn past the right side appears on the left. Rows do not wrap.

#include <vector>

#include "engine/io/image.h"
#include "tools/content/palette.h"

namespace pello {

class PixelTile {
public:
    PixelTile(int width, int height) : width_(width), height_(height), px_(static_cast<size_t>(width * height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
    // Source-over blending of `c` onto the pixel.
    void blend(int x, int y, Rgba8 c);
    bool opaque(int x, int y) const { return at(x, y).a != 0; }
    // Copies the tile into `image` with its top-left corner at (x, y).
    void copy_to(Image& image, int x, int y) const;

private:
    int width_, height_;
    std::vector<Rgba8> px_;
};

// `c` with its alpha multiplied by `factor` (0..1).
Rgba8 with_alpha(Rgba8 c, double factor);

}  // namespace pello

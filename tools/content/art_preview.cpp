/*
 * Renders an ArtDocument's chosen animations into one image by scaling frame pixels up and
 * blending their palette colours over two backgrounds. The left half of the sheet holds the light
 * copies and the right half the dark ones, so both halves are as wide as the longest animation.
 * Pixels go through a bounds-checked writer.
 */
#include "tools/content/art_preview.h"

#include <algorithm>

namespace pello {

namespace {

constexpr Rgba8 LIGHT = {154, 216, 255, 255};
constexpr Rgba8 DARK = {29, 26, 43, 255};
constexpr Rgba8 TICK = {255, 0, 255, 255};

void put(Image& image, int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= image.get_width() || y >= image.get_height()) return;
    uint8_t* p = &image.get_data()[(static_cast<size_t>(y) * image.get_width() + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Blends by the top colour's alpha and gives an opaque result. With 200 over 100 at alpha 128,
// (200 * 128 + 100 * 127) / 255 gives 150.
Rgba8 over(Rgba8 top, Rgba8 bottom) {
    const int a = top.a;
    auto mix = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>((s * a + d * (255 - a)) / 255); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
}

}  // namespace

Image ArtPreview::render(const ArtDocument& doc, int scale, const std::vector<std::string>& only) {
    scale = std::clamp(scale, 1, 16);
    std::vector<const ArtAnimation*> anims;
    for (const auto& a : doc.animations())
        if (only.empty() || std::find(only.begin(), only.end(), a.name) != only.end()) anims.push_back(&a);
    const int fw = doc.frame_width(), fh = doc.frame_height();
    size_t most = 0;
    for (const auto* a : anims) most = std::max(most, a->frames.size());
    // The extra two frame pixels leave a margin of one on each side. A 32-pixel frame at scale 4
    // gets a 136-pixel cell and starts 4 pixels in.
    const int cell_w = (fw + 2) * scale, cell_h = (fh + 2) * scale;
    const int half = static_cast<int>(most) * cell_w;
    Image image(2 * half, static_cast<int>(anims.size()) * cell_h, Color(0.5f, 0.5f, 0.5f, 1.0f));
    for (size_t row = 0; row < anims.size(); ++row) {
        const ArtAnimation& anim = *anims[row];
        for (size_t f = 0; f < anim.frames.size(); ++f) {
            for (int side = 0; side < 2; ++side) {
                const Rgba8 ground = side == 0 ? LIGHT : DARK;
                const int x0 = side * half + static_cast<int>(f) * cell_w + scale;
                const int y0 = static_cast<int>(row) * cell_h + scale;
                for (int y = 0; y < fh * scale; ++y) {
                    for (int x = 0; x < fw * scale; ++x) {
                        Rgba8 c = doc.palette().color(anim.frames[f].at(x / scale, y / scale));
                        put(image, x0 + x, y0 + y, over(c, ground));
                    }
                }
                // Drawn after the frame's pixels, which would otherwise cover it.
                put(image, x0 + doc.origin_x() * scale, y0 + doc.origin_y() * scale, TICK);
            }
        }
    }
    return image;
}

}  // namespace pello

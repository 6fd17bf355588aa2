#pragma once
// Helpers for the render tests: solid and checker textures made in memory, and reading the
// draw order back out of a RenderList.

#include <memory>
#include <vector>

#include "engine/core/texture.h"
#include "engine/io/image.h"
#include "engine/render/render_list.h"

namespace pello::testing {

inline std::shared_ptr<Texture> solid_texture(Color color, int w = 4, int h = 4) {
    return Texture::from_image(std::make_shared<Image>(w, h, color));
}

// Two colours in `cell`-pixel squares, `a` at the top-left.
inline std::shared_ptr<Texture> checker_texture(Color a, Color b, int cells = 2, int cell = 1) {
    auto image = std::make_shared<Image>(cells * cell, cells * cell);
    for (int y = 0; y < cells * cell; ++y)
        for (int x = 0; x < cells * cell; ++x) image->set_pixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    return Texture::from_image(image);
}

// Colour of the first vertex of every quad (4 vertices each), in submission order.
inline std::vector<Color> quad_colors(const RenderList& list) {
    std::vector<Color> out;
    for (size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
        const Vertex2D& v = list.vertices[i];
        out.push_back({v.r, v.g, v.b, v.a});
    }
    return out;
}

}  // namespace pello::testing

#pragma once
// What a CanvasItem's _draw() records: indexed triangles with per-vertex colour and texture
// coordinates, and the texture they sample.
//
// Positions are in the item's local space with draw_set_transform already applied; the
// renderer applies the item's canvas transform and modulate, sorts by z and batches. Every
// shape (lines, rects, circles, polygons, textured quads) is already cut into triangles
// here, so the renderer never needs to know which call made a command.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace pello {

class Texture;

struct DrawVertex {
    Vector2 position;  // local pixels
    Vector2 uv;        // 0..1 across the texture; ignored without one
    Color color;       // multiplies the texture sample
};

struct DrawCommand {
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;     // three per triangle, into `vertices`
    std::shared_ptr<Texture> texture;  // null: plain colour
};

}  // namespace pello

/*
 * Walks the node tree from a given root, turns each visible item's recorded triangles into screen
 * positions and blends them into the image. raster_tree() handles visibility, transforms and
 * order, and raster_triangle() fills the pixels. Later triangles cover earlier ones, so the caller
 * must clear the image first and the result depends on tree order.
 */
#pragma once
// Draws the recorded commands of every visible CanvasItem in a tree into an Image on the
// CPU (nearest sampling, straight alpha over), so interface screenshots need no GPU. Items
// are drawn in tree order; that is all the gallery needs.

#include <algorithm>
#include <cmath>

#include "engine/core/canvas_item.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/texture.h"
#include "engine/io/image.h"

namespace pello {

inline void raster_triangle(Image& out, const DrawVertex* v[3], const Texture* tex, Color modulate) {
    Vector2 a = v[0]->position, b = v[1]->position, c = v[2]->position;
    // Twice the signed area. Dividing by it below makes the weights positive inside the triangle
    // whichever way it winds, and a flat triangle is dropped before that division.
    real_t area = (b - a).cross(c - a);
    if (std::abs(area) < 1e-9) return;
    int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    int x1 = std::min(out.get_width() - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    int y1 = std::min(out.get_height() - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    const Image* img = tex ? tex->get_image().get() : nullptr;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vector2 p(x + 0.5, y + 0.5);
            // For corners (0,0), (4,0), (0,4) the area is 16, and the pixel centre (0.5, 0.5) gets
            // weights 0.75, 0.125 and 0.125. A negative weight means the point lies outside.
            real_t w0 = (b - p).cross(c - p) / area, w1 = (c - p).cross(a - p) / area, w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            Color col = v[0]->color * float(w0) + v[1]->color * float(w1) + v[2]->color * float(w2);
            if (img) {
                Vector2 uv = v[0]->uv * w0 + v[1]->uv * w1 + v[2]->uv * w2;
                col = col * img->get_pixel(int(std::floor(uv.x * img->get_width())), int(std::floor(uv.y * img->get_height())));
            }
            col = col * modulate;
            if (col.a <= 0) continue;
            Color dst = out.get_pixel(x, y);
            float ia = 1 - col.a;
            // The target is treated as opaque, so alpha is written as 1.
            out.set_pixel(x, y, Color(col.r * col.a + dst.r * ia, col.g * col.a + dst.g * ia, col.b * col.a + dst.b * ia, 1));
        }
    }
}

inline void raster_tree(Node* node, Image& out) {
    // Returning here skips the whole subtree, as it does for a hidden item below.
    if (auto* layer = dynamic_cast<CanvasLayer*>(node); layer && !layer->is_visible()) return;
    if (auto* item = dynamic_cast<CanvasItem*>(node)) {
        if (!item->is_visible()) return;
        Transform2D xf = item->get_global_transform();
        if (CanvasLayer* layer = item->get_canvas_layer()) xf = layer->get_transform() * xf;
        Color modulate = item->get_global_modulate();
        for (const DrawCommand& cmd : item->get_draw_commands()) {
            // Works on a copy, so the item's recorded commands keep their local positions.
            std::vector<DrawVertex> verts = cmd.vertices;
            for (DrawVertex& v : verts) v.position = xf.xform(v.position);
            for (size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
                const DrawVertex* tri[3] = {&verts[cmd.indices[i]], &verts[cmd.indices[i + 1]], &verts[cmd.indices[i + 2]]};
                raster_triangle(out, tri, cmd.texture.get(), modulate);
            }
        }
    }
    for (Node* child : node->get_children()) raster_tree(child, out);
}

}  // namespace pello

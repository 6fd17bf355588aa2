/*
 * Builds quads of four vertices and six indices and records them on a canvas item. Texture
 * coordinates come from dividing pixel rectangles by the texture size, and the colour travels in
 * the vertices. A whole text becomes one command, since its glyphs share one atlas.
 */
#include "engine/render/canvas_draw.h"

#include "engine/core/canvas_item.h"
#include "engine/core/texture.h"
#include "engine/render/bitmap_font.h"

namespace pello {

void CanvasDraw::textured_quad(CanvasItem& item, const std::shared_ptr<Texture>& texture, const Rect2& dest,
                               const Rect2& src, Color color, bool flip_h, bool flip_v) {
    Vector2 size = texture ? texture->get_size() : Vector2(1, 1);
    // Guards the divisions below. Without a texture the size is 1 x 1, so `src` is then read
    // directly as 0 to 1 coordinates.
    if (size.x <= 0 || size.y <= 0) size = {1, 1};
    Rect2 s = src.has_area() ? src : Rect2({0, 0}, size);
    real_t u0 = s.position.x / size.x, v0 = s.position.y / size.y;
    real_t u1 = s.end().x / size.x, v1 = s.end().y / size.y;
    // Only the texture coordinates swap; the corners keep their places and their winding.
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    DrawCommand cmd;
    Vector2 a = dest.position, b = dest.end();
    cmd.vertices = {{{a.x, a.y}, {u0, v0}, color},
                    {{b.x, a.y}, {u1, v0}, color},
                    {{b.x, b.y}, {u1, v1}, color},
                    {{a.x, b.y}, {u0, v1}, color}};
    cmd.indices = {0, 1, 2, 0, 2, 3};
    cmd.texture = texture;
    item.draw_command(std::move(cmd));
}

const std::shared_ptr<Texture>& CanvasDraw::font_texture() {
    // Built on the first call and kept, so texts share one texture and can share a batch.
    static const std::shared_ptr<Texture> texture = [] {
        const BitmapFont& font = BitmapFont::builtin();
        auto image = std::make_shared<Image>(font.atlas_size().x, font.atlas_size().y);
        image->get_data() = font.atlas_rgba();
        auto t = Texture::from_image(image);
        t->set_resource_name("built-in font");
        return t;
    }();
    return texture;
}

void CanvasDraw::draw_string(CanvasItem& item, Vector2 position, std::string_view text, Color color, real_t scale) {
    const BitmapFont& font = BitmapFont::builtin();
    const std::shared_ptr<Texture>& texture = font_texture();
    Vector2 atlas = texture->get_size();
    DrawCommand cmd;
    cmd.texture = texture;
    Vector2 pen = position;
    for (char c : text) {
        if (c == '\n') {
            pen = {position.x, pen.y + BitmapFont::LINE_HEIGHT * scale};
            continue;
        }
        // A space only moves the pen, so a text of nothing but spaces and line breaks records no
        // command.
        if (c != ' ') {
            Rect2 g = font.glyph_rect(c);
            Vector2 a = pen, b = pen + g.size * scale;
            real_t u0 = g.position.x / atlas.x, v0 = g.position.y / atlas.y;
            real_t u1 = g.end().x / atlas.x, v1 = g.end().y / atlas.y;
            // Indices count from the glyph's first vertex: the second glyph has base 4 and gets 4,
            // 5, 6, 4, 6, 7.
            uint32_t base = uint32_t(cmd.vertices.size());
            cmd.vertices.push_back({{a.x, a.y}, {u0, v0}, color});
            cmd.vertices.push_back({{b.x, a.y}, {u1, v0}, color});
            cmd.vertices.push_back({{b.x, b.y}, {u1, v1}, color});
            cmd.vertices.push_back({{a.x, b.y}, {u0, v1}, color});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) cmd.indices.push_back(base + i);
        }
        pen.x += BitmapFont::ADVANCE * scale;
    }
    if (!cmd.indices.empty()) item.draw_command(std::move(cmd));
}

}  // namespace pello

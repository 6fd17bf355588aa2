/*
 * Builds indexed quads grouped by texture. Both add methods look up the command for their texture
 * and append four vertices and six indices to it; plain rectangles use the command with a null
 * texture. flush moves the commands into the item and leaves the batch ready for reuse.
 */
#include "engine/ui/glyph_batch.h"

#include "engine/core/canvas_item.h"
#include "engine/core/texture.h"

namespace pello {

// The returned reference holds only until another command is added, since the vector may
// reallocate.
DrawCommand& GlyphBatch::command_for(const std::shared_ptr<Texture>& texture) {
    for (DrawCommand& c : commands_)
        if (c.texture == texture) return c;
    commands_.emplace_back();
    commands_.back().texture = texture;
    return commands_.back();
}

void GlyphBatch::reserve(const std::shared_ptr<Texture>& texture, size_t quads) {
    DrawCommand& cmd = command_for(texture);
    cmd.vertices.reserve(cmd.vertices.size() + quads * 4);
    cmd.indices.reserve(cmd.indices.size() + quads * 6);
}

void GlyphBatch::add_quad(const std::shared_ptr<Texture>& texture, const Rect2& dest, const Rect2& src, Color color) {
    if (!texture) return;
    Vector2 size = texture->get_size();
    if (size.x <= 0 || size.y <= 0) return;
    DrawCommand& cmd = command_for(texture);
    // Texture pixels become 0..1 coordinates: x 16 to 24 in a 64-wide atlas gives 0.25 to 0.375.
    Vector2 uv0 = src.position / size, uv1 = src.end() / size;
    Vector2 a = dest.position, c = dest.end();
    uint32_t base = uint32_t(cmd.vertices.size());
    cmd.vertices.push_back({a, uv0, color});
    cmd.vertices.push_back({{c.x, a.y}, {uv1.x, uv0.y}, color});
    cmd.vertices.push_back({c, uv1, color});
    cmd.vertices.push_back({{a.x, c.y}, {uv0.x, uv1.y}, color});
    // Two triangles share the diagonal a-c; a second quad (base 4) gets 4, 5, 6, 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) cmd.indices.push_back(base + i);
    ++quads_;
}

void GlyphBatch::add_rect(const Rect2& dest, Color color) {
    DrawCommand& cmd = command_for(nullptr);
    Vector2 a = dest.position, c = dest.end();
    uint32_t base = uint32_t(cmd.vertices.size());
    cmd.vertices.push_back({a, {}, color});
    cmd.vertices.push_back({{c.x, a.y}, {}, color});
    cmd.vertices.push_back({c, {}, color});
    cmd.vertices.push_back({{a.x, c.y}, {}, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) cmd.indices.push_back(base + i);
    ++quads_;
}

void GlyphBatch::flush(CanvasItem& item) {
    for (DrawCommand& c : commands_)
        if (!c.indices.empty()) item.draw_command(std::move(c));
    commands_.clear();
    quads_ = 0;
}

}  // namespace pello

/*
 * Measures and draws text one character at a time, moving the pen by the advance get_glyph
 * reports. Measuring and drawing both skip line breaks and sum the same advances, so a line's
 * measured and drawn widths agree. Drawing adds quads to a GlyphBatch; the CanvasItem overload
 * makes its own batch and flushes it.
 */
#include "engine/ui/font.h"

#include <algorithm>

#include "engine/core/canvas_item.h"
#include "engine/ui/glyph_batch.h"
#include "engine/ui/utf8.h"

namespace pello {

void Font::bind(ClassBinder<Font>& b) {
    b.property_read_only("height", &Font::get_height);
    b.property_read_only("ascent", &Font::get_ascent);
    // get_string_width is overloaded, so a lambda picks the UTF-8 version.
    b.method("get_string_width", [](Font& f, std::string s) { return f.get_string_width(std::string_view(s)); });
}

real_t Font::get_string_width(std::u32string_view text) const {
    real_t w = 0;
    for (char32_t c : text) {
        if (c == U'\n') continue;
        w += get_glyph(c).advance;
    }
    return w;
}

real_t Font::get_string_width(std::string_view utf8) const { return get_string_width(utf8_decode(utf8)); }

Vector2 Font::get_string_size(std::string_view utf8) const {
    std::u32string text = utf8_decode(utf8);
    real_t widest = 0, line = 0;
    // Starts at one: an empty string is still one line tall, and "ab\n" counts as two.
    int lines = 1;
    for (char32_t c : text) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += get_glyph(c).advance;
    }
    widest = std::max(widest, line);
    return Vector2(widest, real_t(lines * get_height()));
}

real_t Font::draw_char(GlyphBatch& batch, Vector2 pen, char32_t c, Color color) const {
    const Glyph& g = get_glyph(c);
    // Blanks add no quad but still advance the pen.
    if (g.atlas_rect.has_area()) {
        batch.add_quad(get_texture(), Rect2(pen + g.offset, g.atlas_rect.size), g.atlas_rect, color);
    }
    return g.advance;
}

real_t Font::draw_string(GlyphBatch& batch, Vector2 position, std::u32string_view text, Color color) const {
    // Moves from the line's top to its baseline, which glyph offsets are relative to.
    Vector2 pen = position + Vector2(0, get_ascent());
    real_t start = pen.x;
    for (char32_t c : text) {
        if (c == U'\n') continue;
        pen.x += draw_char(batch, pen, c, color);
    }
    return pen.x - start;
}

real_t Font::draw_string(CanvasItem& item, Vector2 position, std::string_view utf8, Color color) const {
    GlyphBatch batch;
    real_t w = draw_string(batch, position, utf8_decode(utf8), color);
    batch.flush(item);
    return w;
}

}  // namespace pello

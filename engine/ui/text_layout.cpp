/*
 * Turns a paragraph's styled runs into positioned glyphs in three passes: flatten the runs into
 * one list of measured characters, cut that list into line ranges, then give each range its
 * height, alignment and pen positions. The same font choice drives measuring and line height, so a
 * FontSet should have its missing faces filled in before layout if derived bold or italic is
 * wanted. Ranges are half-open, and blanks dropped at a wrap fall between two ranges.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/pixel_font.h"

namespace pello {

// A missing face goes straight to normal: bold italic text does not try bold here. That finer
// fallback exists only after complete() has run.
const Font* FontSet::for_style(const TextStyle& s) const {
    const std::shared_ptr<Font>* f = &normal;
    if (s.bold && s.italic) f = &bold_italic;
    else if (s.bold) f = &bold;
    else if (s.italic) f = &italic;
    return *f ? f->get() : normal.get();
}

// The order matters: without a pixel font, bold_italic copies bold, which must already be filled
// by then. Faces the caller set are kept.
void FontSet::complete() {
    auto* pixel = object_cast<PixelFont>(normal.get());
    if (!bold) bold = pixel ? pixel->get_variant(true, false) : normal;
    if (!italic) italic = pixel ? pixel->get_variant(false, true) : normal;
    if (!bold_italic) bold_italic = pixel ? pixel->get_variant(true, true) : bold;
}

namespace {

struct Item {
    char32_t c;
    uint32_t run;
    int index;
    real_t advance;
    const Font* font;
};

bool is_blank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

ParagraphLayout TextLayout::layout(const TextParagraph& paragraph, const FontSet& fonts, real_t width, bool wrap) {
    ParagraphLayout out;
    std::vector<Item> items;
    int index = 0;
    for (uint32_t r = 0; r < paragraph.runs.size(); ++r) {
        const Font* f = fonts.for_style(paragraph.runs[r].style);
        for (char32_t c : paragraph.runs[r].text) {
            // Without a font the character keeps its place and index but has zero advance.
            items.push_back(Item{c, r, index++, f ? f->get_glyph(c).advance : 0, f});
        }
    }
    out.char_count = index;
    bool wrapping = wrap && width > 0;

    // Break into [begin, end) ranges of items.
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t line_start = 0;
    // The ranges.empty() test lets an empty paragraph through once, giving it the single range [0,
    // 0) and so one line.
    while (line_start < items.size() || ranges.empty()) {
        if (!wrapping || line_start >= items.size()) {
            ranges.emplace_back(line_start, items.size());
            break;
        }
        real_t x = 0;
        size_t i = line_start;
        size_t last_break = SIZE_MAX;  // index of the blank where the line may end
        while (i < items.size()) {
            if (is_blank(items[i].c)) last_break = i;
            // Only a visible character can overflow; blanks may hang past the edge. With width 50
            // and advances of 10, "abcd efgh" reaches 50 at the blank and breaks at 'e', giving
            // "abcd" and "efgh".
            if (x + items[i].advance > width && !is_blank(items[i].c)) break;
            x += items[i].advance;
            ++i;
        }
        if (i >= items.size()) {
            ranges.emplace_back(line_start, items.size());
            break;
        }
        size_t end;
        size_t next;
        if (last_break != SIZE_MAX && last_break > line_start) {
            end = last_break;
            next = last_break;
            // The whole run of blanks at the break belongs to neither line.
            while (end > line_start && is_blank(items[end - 1].c)) --end;
        } else {
            // Taking at least one character keeps the loop moving even when a single glyph is
            // wider than the line.
            end = std::max(i, line_start + 1);  // a word wider than the line: cut it
            next = end;
        }
        while (next < items.size() && is_blank(items[next].c)) ++next;
        // Blanks skipped between end and next get no glyph, though char_count includes them, so
        // char_index can jump from one line to the next.
        ranges.emplace_back(line_start, end);
        line_start = next;
    }

    const Font* normal = fonts.normal.get();
    real_t y = 0;
    for (auto [b, e] : ranges) {
        // Trailing blanks take no room.
        size_t visible_end = e;
        while (visible_end > b && is_blank(items[visible_end - 1].c)) --visible_end;
        // Starting from the normal font gives a line without characters its height, and keeps a
        // line from being shorter than normal text.
        real_t ascent = normal ? normal->get_ascent() : 0;
        real_t height = normal ? normal->get_height() : 0;
        for (size_t i = b; i < e; ++i) {
            if (!items[i].font) continue;
            ascent = std::max(ascent, real_t(items[i].font->get_ascent()));
            height = std::max(height, real_t(items[i].font->get_height()));
        }
        real_t line_w = 0;
        for (size_t i = b; i < visible_end; ++i) line_w += items[i].advance;
        real_t x0 = 0;
        if (width > 0 && paragraph.align != TextAlign::LEFT) {
            real_t room = width - line_w;
            x0 = paragraph.align == TextAlign::CENTER ? std::floor(room / 2) : room;
            // An unwrapped line wider than the width has negative room; clamping keeps its start
            // at the left edge. For a centred line of 61 in 100, room is 39 and x0 is 19.
            x0 = std::max<real_t>(x0, 0);
        }
        LaidLine line;
        line.top = y;
        line.height = height;
        line.width = line_w;
        line.first_glyph = int(out.glyphs.size());
        real_t x = x0;
        for (size_t i = b; i < e; ++i) {
            out.glyphs.push_back(LaidGlyph{Vector2(x, y + ascent), items[i].c, items[i].run, items[i].index});
            x += items[i].advance;
        }
        line.glyph_count = int(out.glyphs.size()) - line.first_glyph;
        out.lines.push_back(line);
        out.width = std::max(out.width, line_w);
        y += height;
    }
    out.height = y;
    return out;
}

}  // namespace pello

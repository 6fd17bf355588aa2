#pragma once
// TextLayout: breaks styled paragraphs into lines and places every glyph.
//
// Wrapping happens at blanks; a word wider than the whole width is cut between characters
// so nothing ever runs past the edge. Blanks at the end of a wrapped line take no room (so
// centred and right-aligned lines line up on their visible text). Positions are whole pixels
// relative to the paragraph's top-left, so drawing at a whole-number scale stays crisp.
// Lines are as tall as the tallest font on them; an empty paragraph is one line of the
// normal font.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/rect2.h"
#include "engine/ui/rich_text_document.h"

namespace pello {

class Font;

// The four faces one text block may use; bold and italic fall back to derived pixel-font
// variants, then to the normal face.
struct FontSet {
    std::shared_ptr<Font> normal;
    std::shared_ptr<Font> bold;
    std::shared_ptr<Font> italic;
    std::shared_ptr<Font> bold_italic;

    const Font* for_style(const TextStyle& s) const;
    // Fills the missing faces.
    void complete();
};

struct LaidGlyph {
    Vector2 pen;        // pen position on the baseline
    char32_t c = 0;
    uint32_t run = 0;   // index into the paragraph's runs
    int char_index = 0; // index of the character within the paragraph
};

struct LaidLine {
    real_t top = 0;
    real_t height = 0;
    real_t width = 0;     // of the visible text
    int first_glyph = 0;
    int glyph_count = 0;
};

struct ParagraphLayout {
    std::vector<LaidLine> lines;
    std::vector<LaidGlyph> glyphs;
    real_t height = 0;
    real_t width = 0;  // widest line
    int char_count = 0;
};

class TextLayout {
public:
    // `width` <= 0 (or `wrap` off) lays every paragraph on one line.
    static ParagraphLayout layout(const TextParagraph& paragraph, const FontSet& fonts, real_t width, bool wrap);
};

}  // namespace pello

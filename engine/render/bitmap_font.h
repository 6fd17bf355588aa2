#pragma once
// The built-in 5 x 8 pixel font, so text can be drawn before any font files exist: the debug
// overlay, the render tests and `draw_string` without a font. The glyphs are a text table in
// bitmap_font.cpp, rasterised into a small RGBA atlas (white on transparent) on first use;
// colour comes from the vertex colour. Printable ASCII only: other characters show a box.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/rect2.h"
#include "engine/math/vector2.h"

namespace pello {

class BitmapFont {
public:
    static constexpr int GLYPH_WIDTH = 5;
    static constexpr int GLYPH_HEIGHT = 8;  // rows 0..6 above the baseline, row 7 for descenders
    static constexpr int ADVANCE = 6;       // one blank column between glyphs
    static constexpr int LINE_HEIGHT = 10;
    static constexpr int ASCENT = 7;

    static const BitmapFont& builtin();

    Vector2i atlas_size() const { return atlas_size_; }
    const std::vector<uint8_t>& atlas_rgba() const { return atlas_; }
    // The glyph's pixels in the atlas; the box glyph for characters the font lacks.
    Rect2 glyph_rect(char c) const;
    // True where glyph `c` has a lit pixel at column `x`, row `y` (tests and tools).
    bool pixel(char c, int x, int y) const;

private:
    BitmapFont();
    Vector2i atlas_size_;
    std::vector<uint8_t> atlas_;
};

}  // namespace pello

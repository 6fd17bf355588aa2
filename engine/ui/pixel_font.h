#pragma once
// PixelFont: a bitmap font compiled at load time from a text source (data/fonts/*/*.font).
//
// Source format, one statement per line ('#' at the start of a line is a comment):
//   name bylight           family name
//   rows 9                 rows of every glyph grid, from its top row to its lowest row
//   baseline 7             rows of the grid above the baseline
//   top 2                  blank rows above the grid (room for accents on capitals)
//   bottom 1               blank rows below; line height = top + rows + bottom
//   spacing 1              blank columns after every glyph
//   space 3                advance of the blank (U+0020, U+00A0)
//   fallback ruby.font     glyphs this font lacks are taken from that font (path relative
//                          to this file), aligned on the baseline
//   case upper             lower-case letters this font lacks show their capitals
//   glyph A .##. #..# ...  a glyph: the character (or U+00C9), then `rows` grid rows of
//                          '.' and '#', all of one width; the rows may instead follow on
//                          the next `rows` lines, one per line, which reads as a picture
//   mark acute above .# #. an accent grid, drawn above (or `below`) a base glyph
//   compose U+00E9 e acute a glyph made of a base glyph and one or more marks
// An above-mark sits one blank row over the base's highest lit pixel (none when the top
// padding is too short); a below-mark starts on the row under the baseline. Both are centred
// on the base glyph.
//
// Every glyph keeps its bitmap so that bold (each lit pixel also lights its right neighbour,
// one column wider) and italic (the upper half of the rows moves one column right) variants
// can be derived; rich text uses them for [b] and [i].

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/image.h"
#include "engine/ui/font.h"

namespace pello {

class PixelFont : public Font {
    PELLO_CLASS(PixelFont, Font)

public:
    // One glyph's pixels: `width` x `height`, row-major, `top` rows above the baseline.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int top = 0;
        int advance = 0;
        std::vector<uint8_t> bits;
        bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && bits[size_t(y * width + x)]; }
    };

    PixelFont();
    static void bind(ClassBinder<PixelFont>& b);

    // Parses a source; `path` names it in errors ("data/fonts/x.font:12: ...") and anchors
    // the fallback path. Null with `error` set on any problem.
    static std::shared_ptr<PixelFont> parse(std::string_view text, std::string_view path, std::string* error);
    // Reads and parses the file at a virtual path.
    static std::shared_ptr<PixelFont> load(std::string_view path, std::string* error);

    int get_height() const override { return height_; }
    int get_ascent() const override { return ascent_; }
    const Glyph& get_glyph(char32_t c) const override;
    bool has_char(char32_t c) const override;
    const std::shared_ptr<Texture>& get_texture() const override { return texture_; }

    const std::string& get_family_name() const { return family_; }
    const Bitmap* get_bitmap(char32_t c) const;
    // The white-on-transparent atlas all glyphs are drawn from.
    const std::shared_ptr<Image>& get_atlas() const { return atlas_; }
    // Derived variants, made on first use and kept.
    std::shared_ptr<PixelFont> get_variant(bool bold, bool italic) const;

private:
    class Parser;
    void build_atlas();
    std::shared_ptr<PixelFont> derive(bool bold, bool italic) const;

    std::string family_;
    int height_ = 0;
    int ascent_ = 0;
    int space_advance_ = 0;
    std::unordered_map<char32_t, Bitmap> bitmaps_;
    std::array<Glyph, 256> latin_{};          // fast path for Latin-1
    std::array<bool, 256> latin_present_{};
    std::unordered_map<char32_t, Glyph> other_;
    Glyph fallback_;
    std::shared_ptr<Image> atlas_;
    std::shared_ptr<Texture> texture_;
    mutable std::array<std::shared_ptr<PixelFont>, 3> variants_;  // bold, italic, both
};

}  // namespace pello

#pragma once
// TrueTypeFont: a scalable font rasterised once, at one pixel size, through stb_truetype.
//
// Where a smooth font serves (the editors' property sheets, long help text) a .ttf is loaded
// at the size the theme asks for; ASCII and Latin-1 are baked into one atlas (white with the
// coverage in alpha). Metrics are rounded to whole pixels so it lines up with pixel fonts.
// The font file's bytes are only read while baking; nothing of it is kept.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/image.h"
#include "engine/ui/font.h"

namespace pello {

class TrueTypeFont : public Font {
    PELLO_CLASS(TrueTypeFont, Font)

public:
    // Sizes outside this range are refused: an atlas for larger text would not fit.
    static constexpr int MIN_SIZE = 4;
    static constexpr int MAX_SIZE = 128;

    // Null with `error` (naming `source`) for bytes that are not a usable font.
    static std::shared_ptr<TrueTypeFont> from_memory(std::string_view bytes, int pixel_size, std::string_view source,
                                                     std::string* error);
    static std::shared_ptr<TrueTypeFont> load(std::string_view path, int pixel_size, std::string* error);

    int get_height() const override { return height_; }
    int get_ascent() const override { return ascent_; }
    const Glyph& get_glyph(char32_t c) const override;
    bool has_char(char32_t c) const override { return c >= FIRST && c < FIRST + COUNT && present_[c - FIRST]; }
    const std::shared_ptr<Texture>& get_texture() const override { return texture_; }
    int get_pixel_size() const { return pixel_size_; }

private:
    static constexpr char32_t FIRST = 32;
    static constexpr int COUNT = 224;  // U+0020 to U+00FF

    int pixel_size_ = 0;
    int height_ = 0;
    int ascent_ = 0;
    std::vector<Glyph> glyphs_;
    std::vector<bool> present_;
    Glyph fallback_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace pello

/*
 * Bakes a fixed range of characters from a TrueType font into one atlas texture at a single pixel
 * size, then serves glyphs from that table. Loading checks the size and header, reads the metrics,
 * bakes the bitmap, and copies the results into the font; a failure at any of these steps returns
 * null with a message. The source bytes are needed only during loading, as the finished font keeps
 * just its image and tables.
 */
#include "engine/ui/true_type_font.h"

#include <cmath>

#include "engine/core/texture.h"
#include "engine/io/file_access.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace pello {

std::shared_ptr<TrueTypeFont> TrueTypeFont::from_memory(std::string_view bytes, int pixel_size, std::string_view source,
                                                        std::string* error) {
    auto fail = [&](const std::string& what) -> std::shared_ptr<TrueTypeFont> {
        if (error) *error = std::string(source) + ": " + what;
        return nullptr;
    };
    if (pixel_size < MIN_SIZE || pixel_size > MAX_SIZE) {
        return fail("size " + std::to_string(pixel_size) + " is outside " + std::to_string(MIN_SIZE) + " to " +
                    std::to_string(MAX_SIZE));
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // stb_truetype trusts the tables it is given; at least check that there is a font header.
    if (bytes.size() < 12 || stbtt_GetNumberOfFonts(data) <= 0) return fail("not a TrueType font");
    stbtt_fontinfo info;
    // Index 0 means that a font collection contributes only its first font.
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset)) return fail("not a TrueType font");

    auto font = std::make_shared<TrueTypeFont>();
    font->pixel_size_ = pixel_size;
    float scale = stbtt_ScaleForPixelHeight(&info, float(pixel_size));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    font->ascent_ = int(std::ceil(asc * scale));
    // Font units have y pointing up, so desc is normally negative and subtracting it adds the
    // depth below the baseline. With asc 800, desc -200, gap 100 and size 20, the scale is 0.02,
    // giving ascent 16 and height 22.
    font->height_ = int(std::ceil((asc - desc + gap) * scale));

    // Atlas side: enough for 224 glyphs of this size, as a power of two.
    int side = 64;
    while (side < MAX_SIZE * 16 && side * side < pixel_size * pixel_size * COUNT * 2) side *= 2;
    std::vector<unsigned char> alpha(size_t(side * side));
    std::vector<stbtt_bakedchar> baked(COUNT);
    int rows_used = stbtt_BakeFontBitmap(data, offset, float(pixel_size), alpha.data(), side, side, int(FIRST), COUNT,
                                         baked.data());
    // Zero means that nothing was baked, which ends the load; a negative result means only some
    // glyphs fitted, which a larger atlas can cure.
    if (rows_used == 0) return fail("baking the glyphs failed");
    if (rows_used < 0) {
        // Not every glyph fitted; grow once and try again.
        side *= 2;
        alpha.assign(size_t(side * side), 0);
        // The second bake starts over and rewrites every entry of baked, whose old positions
        // belong to the smaller atlas. This time a partial result fails too.
        if (stbtt_BakeFontBitmap(data, offset, float(pixel_size), alpha.data(), side, side, int(FIRST), COUNT,
                                 baked.data()) <= 0) {
            return fail("glyphs do not fit the atlas at size " + std::to_string(pixel_size));
        }
    }
    auto image = std::make_shared<Image>(side, side);
    std::vector<uint8_t>& px = image->get_data();
    for (size_t i = 0; i < alpha.size(); ++i) {
        // Colour is white in every pixel and glyph coverage goes into alpha alone, so filtering at
        // glyph edges does not blend in a dark background colour.
        px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
        px[i * 4 + 3] = alpha[i];
    }
    font->glyphs_.resize(COUNT);
    font->present_.assign(COUNT, false);
    for (int i = 0; i < COUNT; ++i) {
        const stbtt_bakedchar& b = baked[size_t(i)];
        Glyph& g = font->glyphs_[size_t(i)];
        g.atlas_rect = Rect2(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        // Rounding offsets and advances keeps pens on whole pixels: an advance of 7.6 moves the
        // pen by 8.
        g.offset = Vector2(std::round(b.xoff), std::round(b.yoff));
        g.advance = std::round(b.xadvance);
        // Glyph index 0 is the font's missing-character glyph. The slot is still baked, so this
        // flag is what separates real characters from placeholders.
        font->present_[size_t(i)] = stbtt_FindGlyphIndex(&info, int(FIRST) + i) != 0;
    }
    // Has to follow the loop that fills the glyph table. A font without '?' gets a default Glyph
    // as its fallback.
    font->fallback_ = font->has_char(U'?') ? font->glyphs_[U'?' - FIRST] : Glyph{};
    font->texture_ = Texture::from_image(image);
    font->texture_->filter = true;
    font->set_path(std::string(source));
    return font;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::load(std::string_view path, int pixel_size, std::string* error) {
    std::optional<std::string> bytes = read_file(path, error);
    if (!bytes) return nullptr;
    // The path doubles as the source name, so it prefixes error messages and becomes the font's
    // resource path.
    return from_memory(*bytes, pixel_size, path, error);
}

const Font::Glyph& TrueTypeFont::get_glyph(char32_t c) const {
    // has_char() must be asked first: c - FIRST is unsigned and would wrap to a huge index for
    // characters below the range. The returned reference lives as long as the font.
    if (has_char(c)) return glyphs_[c - FIRST];
    return fallback_;
}

}  // namespace pello

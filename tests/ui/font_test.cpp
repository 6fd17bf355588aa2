/*
 * Tests the bitmap font format, the TrueType loader and the UTF-8 helpers beneath them. The pixel
 * font tests parse a tiny font written out in this file, small enough to work out each metric and
 * pixel by hand. Others load the game's own fonts to check their coverage, and the TrueType test
 * is skipped when its system font can't be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/pixel_font.h"
#include "engine/ui/true_type_font.h"
#include "engine/ui/utf8.h"
#include "tests/render/require_gl.h"

namespace pello {
namespace {

// Glyph rows may follow on the same line or on lines of their own; "A" and "b" cover both forms.
// The metrics tested below come from these numbers, so changing one means working them out again.
const char* TINY = R"(name tiny
rows 3
baseline 2
top 1
bottom 0
spacing 1
space 2
glyph A .#. ### #.#
glyph b
#..
##.
##.
glyph ?
##
.#
#.
mark acute above .#
compose U+00C1 A acute
)";

// Reports a parse error but still returns, so each test must assert the pointer before using it.
std::shared_ptr<PixelFont> tiny() {
    std::string err;
    auto f = PixelFont::parse(TINY, "tiny.font", &err);
    EXPECT_TRUE(f) << err;
    return f;
}

TEST(PixelFontTest, MetricsAndWidths) {
    auto f = tiny();
    ASSERT_TRUE(f);
    // 3 rows plus 1 of top padding and 0 of bottom give 4. The ascent is the baseline 2 plus the
    // top 1.
    EXPECT_EQ(f->get_height(), 4);
    EXPECT_EQ(f->get_ascent(), 3);
    // A glyph advances by its width plus the spacing, 3 + 1. The space character takes its 2 as
    // given.
    EXPECT_EQ(f->get_string_width("Ab"), 4 + 4);
    EXPECT_EQ(f->get_string_width("A b"), 4 + 2 + 4);
    // Unknown characters take the '?' glyph's advance, so measuring never breaks.
    EXPECT_EQ(f->get_string_width("Z"), 3);
    // Two lines of height 4, as wide as the longer one: "bb" is 4 + 4.
    EXPECT_EQ(f->get_string_size("A\nbb"), Vector2(8, 8));
}

TEST(PixelFontTest, GlyphPixelsReachTheAtlas) {
    auto f = tiny();
    ASSERT_TRUE(f);
    const Font::Glyph& g = f->get_glyph(U'A');
    ASSERT_EQ(g.atlas_rect.size, Vector2(3, 3));
    const Image& atlas = *f->get_atlas();
    // The glyph's place in the atlas is up to the packer, so pixels are read relative to its
    // rectangle.
    int x = int(g.atlas_rect.position.x), y = int(g.atlas_rect.position.y);
    EXPECT_EQ(atlas.get_pixel(x + 1, y).a, 1.0f);  // .#.
    EXPECT_EQ(atlas.get_pixel(x, y).a, 0.0f);
    EXPECT_EQ(atlas.get_pixel(x + 2, y + 1).a, 1.0f);  // ###
    // The top row starts 2 rows above the baseline, and up is negative.
    EXPECT_EQ(g.offset, Vector2(0, -2));
}

TEST(PixelFontTest, ComposedGlyphPutsTheMarkAboveTheBase) {
    auto f = tiny();
    ASSERT_TRUE(f);
    const PixelFont::Bitmap* b = f->get_bitmap(0xC1);
    ASSERT_NE(b, nullptr);
    // No room for a blank row in a 1-row top padding: the mark sits right on the base.
    EXPECT_EQ(b->top, 3);
    EXPECT_EQ(b->height, 4);
    EXPECT_TRUE(b->at(1, 0));
    EXPECT_FALSE(b->at(0, 0));
    EXPECT_TRUE(b->at(1, 1));  // the base's first row
}

TEST(PixelFontTest, BoldVariantIsOneColumnWider) {
    auto f = tiny();
    ASSERT_TRUE(f);
    auto bold = f->get_variant(true, false);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold, f->get_variant(true, false));  // made once
    EXPECT_EQ(bold->get_string_width("A"), f->get_string_width("A") + 1);
    // Bold draws the glyph a second time one column to the right, which fills column 2 of the top
    // row.
    EXPECT_TRUE(bold->get_bitmap(U'A')->at(2, 0));  // .#. -> .##.
}

TEST(PixelFontTest, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"rows 2\nbaseline 1\nglyph A ## #\n", "f.font:3: row 2 is 1 wide"},
        {"rows 2\nbaseline 1\nglyph A ## ## ##\n", "f.font:3: expected 2 rows, got 3"},
        {"glyph A #\n", "f.font:1: 'rows' and 'baseline' must come"},
        {"rows 1\nbaseline 1\nglyph A x\n", "f.font:3: grid rows hold only"},
        {"rows 1\nbaseline 1\nbogus 3\n", "f.font:3: unknown statement 'bogus'"},
        {"rows 1\nbaseline 1\nglyph A\n#\nglyph A #\n", "f.font:5: glyph U+0041 defined twice"},
        {"rows 2\nbaseline 1\nglyph A\n#", "f.font:3: glyph grid ends after 1 of 2 rows"},
        {"rows 2\nbaseline 1\nglyph A\n#\n\n", "f.font:5: expected a grid row of the glyph begun on line 3"},
        {"rows 1\nbaseline 1\ncompose U+00C1 A acute\n", "f.font:3: compose: no base glyph"},
        {"rows 1\nbaseline 1\nfallback missing.font\n", "f.font:3: fallback:"},
    };
    // Lines count from 1. A grid cut off by the end of the text is reported at the line where its
    // glyph began, but a blank line inside a grid at the blank line itself.
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(PixelFont::parse(c.text, "f.font", &err)) << c.text;
        EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    }
}

// The game's two families cover what the six languages write: every letter that appears in
// the translation tables, plus ASCII.
TEST(PixelFontTest, ShippedFamiliesCoverAsciiAndTheLanguages) {
    const std::string latin = "ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ¡¿«»ßæÆøØ°ªº";
    for (const char* path : {"res://fonts/bylight/bylight.font", "res://fonts/ruby/ruby.font"}) {
        std::string err;
        auto f = PixelFont::load(path, &err);
        ASSERT_TRUE(f) << err;
        // 32 to 126 are the printable ASCII characters, space included.
        for (char32_t c = 32; c < 127; ++c) EXPECT_TRUE(f->has_char(c)) << path << " lacks " << char(c);
        for (char32_t c : utf8_decode(latin)) EXPECT_TRUE(f->has_char(c)) << path << " lacks U+" << std::hex << int(c);
    }
}

TEST(PixelFontTest, RubyShowsCapitalsForLowerCase) {
    std::string err;
    auto ruby = PixelFont::load("res://fonts/ruby/ruby.font", &err);
    ASSERT_TRUE(ruby) << err;
    // Equal widths are what this compares, with "é" in the text so that accented letters are
    // covered as well as ASCII.
    EXPECT_EQ(ruby->get_string_width("Castle é"), ruby->get_string_width("CASTLE É"));
}

TEST(TrueTypeFontTest, BakesASystemFontWhenOneIsInstalled) {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string err;
    auto f = TrueTypeFont::load(path, 16, &err);
    // Just an error containing "cannot" is taken as a missing font. Any other failure falls
    // through to the assert below.
    if (!f && err.find("cannot") != std::string::npos) PELLO_SKIP_UNLESS_REQUIRED(err);
    ASSERT_TRUE(f) << err;
    EXPECT_GE(f->get_height(), 16);
    // Four wide letters against three narrow ones shows that advances come from the font.
    EXPECT_GT(f->get_string_width("Wide"), f->get_string_width("ill"));
    EXPECT_TRUE(f->has_char(0xE9));
}

TEST(TrueTypeFontTest, RefusesBytesThatAreNotAFont) {
    std::string err;
    EXPECT_FALSE(TrueTypeFont::from_memory("definitely not a font file", 16, "bad.ttf", &err));
    EXPECT_NE(err.find("bad.ttf: not a TrueType font"), std::string::npos) << err;
    // These bytes are no font either, yet the error is about the size, so the size is checked
    // before the data.
    EXPECT_FALSE(TrueTypeFont::from_memory("x", 1000, "big.ttf", &err));
    EXPECT_NE(err.find("outside"), std::string::npos);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(utf8_decode("a\xC3\xA9z"), U"a\u00E9z");
    EXPECT_EQ(utf8_decode("a\xC3"), U"a\uFFFD");        // truncated
    // An overlong form is refused byte by byte, giving two replacement characters and not one for
    // the pair.
    EXPECT_EQ(utf8_decode("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(utf8_encode(U"\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC");
    // "ß" has no single capital letter to turn into, so it stays as it is.
    EXPECT_EQ(utf8_to_upper("niño ß"), "NIÑO ß");
}

}  // namespace
}  // namespace pello

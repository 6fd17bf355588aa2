// Every content format reports a bad source as "file:line: message", naming the line at fault.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tools/content/art_document.h"
#include "tools/content/music_score.h"
#include "tools/content/palette.h"
#include "tools/content/sfx_params.h"
#include "tools/content/texture_recipe.h"

namespace pello {
namespace {

// The order must match FORMATS in case_name, which is indexed by these values. A new format also
// needs a case in parse().
enum class Format { palette, art, sfx, score, texture };

// One bad source and what its error must say. `detail` also forms the test's name, so two cases of
// one format need details that differ in their letters or digits; "defined twice" can serve both
// palette and art because the format is part of the name.
struct BadSource {
    Format format;
    const char* text;
    const char* expected;  // the start of error.text()
    const char* detail;    // a fragment the message must contain
};

// Knows only the keys k and y and the names ink and sun, so the cases can use 'z' as an unknown
// key and "mud" as an unknown colour.
Palette test_palette() {
    Palette palette;
    SourceError error;
    EXPECT_TRUE(palette.parse("k ink #000000\ny sun #ffff00\n", "test.pal", error)) << error.text();
    return palette;
}

// Each format gets a fixed file name, which the `expected` texts begin with. `ok` starts as true
// so that a format without a case here fails the check below instead of passing unparsed.
SourceError parse(Format format, const std::string& text) {
    SourceError error;
    bool ok = true;
    switch (format) {
        case Format::palette: { Palette p; ok = p.parse(text, "colours.txt", error); break; }
        case Format::art: { ArtDocument d; ok = d.parse(text, "hero.art", test_palette(), error); break; }
        case Format::sfx: { SfxParams s; ok = s.parse(text, "boom.sfx", error); break; }
        case Format::score: { MusicScore m; ok = m.parse(text, "song.score", error); break; }
        case Format::texture: { TextureRecipe r; ok = r.parse(text, "ground.tex", error); break; }
    }
    EXPECT_FALSE(ok) << "accepted: " << text;
    return error;
}

class SourceErrors : public testing::TestWithParam<BadSource> {};

// "art_IsNotAPart" for an art source whose message says "'nose' is not a part".
std::string case_name(const testing::TestParamInfo<BadSource>& info) {
    // Same order as Format.
    static constexpr const char* FORMATS[] = {"palette", "art", "sfx", "score", "texture"};
    std::string name = std::string(FORMATS[int(info.param.format)]) + "_";
    bool word_start = true;
    for (const char* c = info.param.detail; *c; ++c) {
        // Test names may hold only letters, digits and underscores, so other characters are
        // dropped and the next word gets a capital: "duty must lie in 0 .. 1" for sfx becomes
        // "sfx_DutyMustLieIn01". The casts matter because isalnum and toupper are undefined for
        // negative char values.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += word_start ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            word_start = false;
        } else {
            word_start = true;
        }
    }
    return name;
}

TEST_P(SourceErrors, NameTheFileAndLine) {
    const BadSource& c = GetParam();
    const std::string text = parse(c.format, c.text).text();
    EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
    EXPECT_NE(text.find(c.detail), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, SourceErrors,
    testing::Values(
        BadSource{Format::palette, "k ink #000000\nk again #ffffff\n", "colours.txt:2:", "defined twice"},
        BadSource{Format::palette, "# c\nq fog #12345\n", "colours.txt:2:", "bad colour"},
        BadSource{Format::palette, ". clear #000000\n", "colours.txt:1:", "transparent"},
        BadSource{Format::art, "anim a\nframe\n|kkz\n", "hero.art:3:", "'z' is not in the palette"},
        BadSource{Format::art, "size 4 4\nanim a\nframe\n|kkkkk\n", "hero.art:4:", "wider than the frame"},
        BadSource{Format::art, "anim a\nframe\nput nose 1 1\n", "hero.art:3:", "'nose' is not a part"},
        BadSource{Format::art, "frame\n", "hero.art:1:", "outside an animation"},
        BadSource{Format::art, "anim a\nframe\ndisc 4 4 two k\n", "hero.art:3:", "expected: disc"},
        BadSource{Format::art, "anim a\nframe\n\nanim a\n", "hero.art:4:", "defined twice"},
        BadSource{Format::art, "anim a fps 0\n", "hero.art:1:", "fps"},
        BadSource{Format::art, "anim a\nframe\nanim b\n", "hero.art: ", "'b' has no frames"},
        BadSource{Format::sfx, "wave square\n\nfreq 440hz\n", "boom.sfx:3:", "needs a number"},
        BadSource{Format::sfx, "duty 1.5\n", "boom.sfx:1:", "duty must lie in 0 .. 1"},
        BadSource{Format::sfx, "wave pulse\n", "boom.sfx:1:", "unknown wave"},
        BadSource{Format::sfx, "volume 0.5\nlayer\nsustian 0.1\n", "boom.sfx:3:", "unknown key 'sustian'"},
        BadSource{Format::sfx, "sustain 9\ndecay 9\n", "boom.sfx: ", "longer than 10 seconds"},
        BadSource{Format::score, "instrument a\ntrack t a\n| C4 - H4 |\n", "song.score:3:", "'H4' is not a note"},
        BadSource{Format::score, "instrument a\ntrack t a\n| . - |\n", "song.score:3:", "no note is sounding"},
        BadSource{Format::score, "track t lead\n", "song.score:1:", "'lead' is not defined"},
        BadSource{Format::score, "| C4 |\n", "song.score:1:", "must follow a 'track'"},
        BadSource{Format::texture, "generator terrain\ntop leaf\ntop moss\n", "ground.tex:3:", "set twice"},
        BadSource{Format::texture, "seed x\n", "ground.tex:1:", "whole number"}),
    case_name);

TEST(TextureRecipe, UnknownSettingAndBadColourNameTheirLines) {
    Palette palette = test_palette();
    TextureRecipe recipe;
    SourceError error;
    // Parsing accepts the unknown setting and the unknown colour, as it is given neither a list of
    // settings nor a palette. Both surface only in check_keys and color, which must still know the
    // line each setting came from.
    ASSERT_TRUE(recipe.parse("generator terrain\nfill ink\ntop mud\nbladez 3\n", "ground.tex", error));
    EXPECT_FALSE(recipe.check_keys({"fill", "top"}, error));
    EXPECT_EQ(error.text(), "ground.tex:4: the terrain generator has no setting 'bladez'");
    Rgba8 color;
    EXPECT_TRUE(recipe.color("fill", palette, color, error));
    EXPECT_FALSE(recipe.color("top", palette, color, error));
    EXPECT_EQ(error.line, 3);
}

}  // namespace
}  // namespace pello

// The drawing language: stamps, transforms, masks and outlines land on the pixels they name.

#include <gtest/gtest.h>

#include <string>

#include "tools/content/art_document.h"

namespace pello {
namespace {

Palette palette() {
    Palette p;
    SourceError error;
    EXPECT_TRUE(p.parse("k ink #000000\ny sun #ffff00\no orange #ff8000\nw white #ffffff\n", "p.txt", error));
    return p;
}

// The rows of the first frame of the first animation, for comparing whole pictures.
std::string rows_of(const KeyCanvas& c) {
    std::string out;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) out += c.at(x, y);
        out += '\n';
    }
    return out;
}

ArtDocument parsed(const std::string& text) {
    ArtDocument doc;
    SourceError error;
    EXPECT_TRUE(doc.parse(text, "t.art", palette(), error)) << error.text();
    return doc;
}

TEST(ArtDocument, PutFlipsAndTurnsAStamp) {
    const ArtDocument doc = parsed(
        "size 4 3\n"
        "part l\n|yo\n|y.\n"
        "anim a\n"
        "frame\nput l 0 0 flipx\n"
        "frame\nput l 1 0 turn90\n");
    const auto& frames = doc.animations()[0].frames;
    EXPECT_EQ(rows_of(frames[0]), "oy..\n.y..\n....\n");
    // A clockwise quarter turn: the left column (y, y) becomes the top row.
    EXPECT_EQ(rows_of(frames[1]), ".yy.\n..o.\n....\n");
}

TEST(ArtDocument, MaskedShapesPaintOnlyOverTheirKeysAndOutlineWrapsTheSilhouette) {
    const ArtDocument doc = parsed(
        "size 5 5\n"
        "anim a\n"
        "frame\n"
        "rect 1 1 3 3 y\n"
        "rect 0 2 5 1 o on y\n"   // the stripe stays inside the square
        "outline k\n");
    EXPECT_EQ(rows_of(doc.animations()[0].frames[0]),
              ".kkk.\n"
              "kyyyk\n"
              "koook\n"
              "kyyyk\n"
              ".kkk.\n");
}

TEST(ArtDocument, PolyFillsThePixelsWhoseCentresLieInside) {
    const ArtDocument doc = parsed(
        "size 6 4\n"
        "anim a\n"
        "frame\n"
        "poly 0 4 3 0 6 4 y\n"             // a peak, wider at the base
        "poly 0 1 6 1 6 2 0 2 o on y\n");  // a masked band paints only over the peak
    EXPECT_EQ(rows_of(doc.animations()[0].frames[0]),
              "......\n"  // the tip's centre row misses every pixel centre
              "..oo..\n"
              ".yyyy.\n"
              "yyyyyy\n");
}

TEST(ArtDocument, PosesComposeAndRowsDrawOverCommands) {
    const ArtDocument doc = parsed(
        "size 3 2\norigin 1 2\n"
        "pose base\nrect 0 0 3 2 y\n"
        "anim a fps 12.5 once\noffset 2 -1\n"
        "frame\nput base 0 0\n|.w  \t\n");  // trailing blanks are not pixels
    const ArtAnimation& a = doc.animations()[0];
    EXPECT_EQ(rows_of(a.frames[0]), "ywy\nyyy\n");
    EXPECT_DOUBLE_EQ(a.fps, 12.5);
    EXPECT_FALSE(a.loop);
    EXPECT_EQ(a.offset_x, 2);
    EXPECT_EQ(a.offset_y, -1);
    EXPECT_EQ(doc.origin_x(), 1);
    EXPECT_EQ(doc.origin_y(), 2);
}

TEST(ArtDocument, LocalKeyMapsToAPaletteColour) {
    const ArtDocument doc = parsed("size 1 1\nkey Q sun\nanim a\nframe\n|Q\n");
    EXPECT_EQ(doc.palette().color('Q'), (Rgba8{255, 255, 0, 255}));
}

}  // namespace
}  // namespace pello

// The terrain sheet puts its tiles where the terrain polygon slices them, and the tiles have
// the coverage the polygon's drawing relies on.

#include <gtest/gtest.h>

#include "tools/content/terrain_sheet_generator.h"
#include "tools/content/water_outline_generator.h"

namespace pello {
namespace {

using G = TerrainSheetGenerator;

Palette palette() {
    Palette p;
    SourceError error;
    // Recipes name colours; here each colour is named after its key.
    EXPECT_TRUE(p.parse("a a #204020\nb b #408040\nc c #60c060\nd d #806040\ne e #604030\n"
                        "f f #402010\ng g #201008\nh h #101010\nx x #00000080\n",
                        "p.txt", error));
    return p;
}

const char* RECIPE =
    "generator terrain\nseed 4\ntop_light c\ntop b\ntop_dark a\nfill_light d\nfill e\nfill_dark f\n"
    "fill_deep g\nrim h\nshadow x\ndrips 1\ndrip_length 8\nblades 1\nblade_height 8\n";

uint8_t alpha(const Image& img, int x, int y) {
    return img.get_data()[(static_cast<size_t>(y) * img.get_width() + x) * 4 + 3];
}

TEST(TerrainSheetGenerator, TilesSitWhereTheyAreSlicedAndCoverWhatTheyMust) {
    TextureRecipe recipe;
    SourceError error;
    ASSERT_TRUE(recipe.parse(RECIPE, "t.tex", error)) << error.text();
    Image sheet;
    ASSERT_TRUE(G::generate(recipe, palette(), sheet, error)) << error.text();
    ASSERT_EQ(sheet.get_width(), G::SHEET_WIDTH);
    ASSERT_EQ(sheet.get_height(), G::SHEET_HEIGHT);

    const int tiles[7][2] = {{G::EDGE_X, G::EDGE_Y}, {G::BODY_X, G::BODY_Y}, {G::TOP_CORNER_X, G::TOP_CORNER_Y},
                             {G::TOP_X, G::TOP_Y}, {G::BOTTOM_X, G::BOTTOM_Y},
                             {G::TOP_CORNER_SHADE_X, G::TOP_CORNER_SHADE_Y}, {G::TOP_SHADE_X, G::TOP_SHADE_Y}};
    auto in_tile = [&](int x, int y) {
        for (const auto& t : tiles)
            if (x >= t[0] && y >= t[1] && x < t[0] + G::TILE && y < t[1] + G::TILE) return true;
        return false;
    };
    for (int y = 0; y < sheet.get_height(); ++y) {
        for (int x = 0; x < sheet.get_width(); ++x) {
            if (!in_tile(x, y)) {
                ASSERT_EQ(alpha(sheet, x, y), 0) << "paint between tiles at " << x << "," << y;
            }
        }
    }

    for (int y = 0; y < G::TILE; ++y)
        for (int x = 0; x < G::TILE; ++x)
            ASSERT_EQ(alpha(sheet, G::BODY_X + x, G::BODY_Y + y), 255) << "hole in the fill at " << x << "," << y;

    // Even with the tallest blades and longest drips, the top band keeps its outer row clear
    // (the band's edge must not show as a hard line in the sky) and covers the outline row.
    for (int x = 0; x < G::TILE; ++x) {
        EXPECT_EQ(alpha(sheet, G::TOP_X + x, G::TOP_Y), 0) << x;
        EXPECT_EQ(alpha(sheet, G::TOP_X + x, G::TOP_Y + 16), 255) << x;
    }
    // The cap joins the band at its right column and leaves its far end empty.
    EXPECT_EQ(alpha(sheet, G::TOP_CORNER_X + G::TILE - 1, G::TOP_CORNER_Y + 16), 255);
    EXPECT_EQ(alpha(sheet, G::TOP_CORNER_X, G::TOP_CORNER_Y + 16), 0);
}

TEST(WaterOutlineGenerator, FourPhasesOfOneTileHeight) {
    TextureRecipe recipe;
    SourceError error;
    ASSERT_TRUE(recipe.parse("generator water_outline\nfoam c\ncrest d\nsurf b\nsparkle a\n", "w.tex", error));
    Image strip;
    ASSERT_TRUE(WaterOutlineGenerator::generate(recipe, palette(), strip, error)) << error.text();
    EXPECT_EQ(strip.get_width(), 4 * 32);
    EXPECT_EQ(strip.get_height(), 12);
    // Every column of every phase has foam on or next to the resting surface row.
    for (int x = 0; x < strip.get_width(); ++x) {
        const int row = WaterOutlineGenerator::CREST_ROW;
        EXPECT_TRUE(alpha(strip, x, row) == 255 || alpha(strip, x, row + 1) == 255) << x;
    }
}

}  // namespace
}  // namespace pello

#pragma once
// Draws a terrain sprite sheet: the seven 32 x 32 repeating tiles that a terrain polygon
// slices from fixed places (fill, top band and its shade, top cap and its shade, side band,
// bottom band). The sheet is SHEET_WIDTH x SHEET_HEIGHT with transparent gaps.
//
// Bands are drawn in band coordinates: x runs along the edge and repeats every 32 pixels; y
// runs inward from 16 pixels outside the outline, so the outline itself is row 16. The cap's
// right column is the one that touches the end of the top band; the left of the cap is the
// overhang past the end of the terrain.
//
// The look comes from the recipe: colours, grass blades, drips (icicles for snow), how wavy
// the lower edge of the top is, pebbles in the fill, or a brick fill for stone.

#include "engine/io/image.h"
#include "tools/content/palette.h"
#include "tools/content/source_error.h"
#include "tools/content/texture_recipe.h"

namespace pello {

class TerrainSheetGenerator {
public:
    static constexpr int SHEET_WIDTH = 140;
    static constexpr int SHEET_HEIGHT = 71;
    static constexpr int TILE = 32;

    // Top-left corners of the tiles in the sheet.
    static constexpr int EDGE_X = 3, EDGE_Y = 3;
    static constexpr int BODY_X = 36, BODY_Y = 3;
    static constexpr int TOP_CORNER_X = 72, TOP_CORNER_Y = 3;
    static constexpr int TOP_X = 105, TOP_Y = 3;
    static constexpr int BOTTOM_X = 36, BOTTOM_Y = 36;
    static constexpr int TOP_CORNER_SHADE_X = 72, TOP_CORNER_SHADE_Y = 36;
    static constexpr int TOP_SHADE_X = 105, TOP_SHADE_Y = 36;

    static bool generate(const TextureRecipe& recipe, const Palette& palette, Image& out, SourceError& error);
};

}  // namespace pello

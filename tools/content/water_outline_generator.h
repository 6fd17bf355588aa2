#pragma once
// Draws the animated outline strip of a water surface: PHASES tiles of TILE_WIDTH x
// TILE_HEIGHT side by side (phase k at x = k * TILE_WIDTH). Each tile repeats horizontally.
// Row CREST_ROW is the resting surface line; the crest rises one pixel above it and sinks
// one below as it travels, and the rows beneath fade into the water. Over the four phases
// the wave moves a quarter of a tile each, so playing them in turn scrolls it seamlessly.

#include "engine/io/image.h"
#include "tools/content/palette.h"
#include "tools/content/source_error.h"
#include "tools/content/texture_recipe.h"

namespace pello {

class WaterOutlineGenerator {
public:
    static constexpr int PHASES = 4;
    static constexpr int TILE_WIDTH = 32;
    static constexpr int TILE_HEIGHT = 12;
    static constexpr int CREST_ROW = 3;

    static bool generate(const TextureRecipe& recipe, const Palette& palette, Image& out, SourceError& error);
};

}  // namespace pello

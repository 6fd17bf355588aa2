/*
 * Draws the phases of a water outline from one recipe. Each phase gets a new tile, filled column
 * by column with crest, foam and fading surf, then dotted with sparkles and copied beside the
 * previous one. One random generator runs through all the phases, so the sparkles are drawn afresh
 * for each.
 */
#include "tools/content/water_outline_generator.h"

#include <cmath>
#include <numbers>

#include "tools/content/content_random.h"
#include "tools/content/pixel_tile.h"

namespace pello {

bool WaterOutlineGenerator::generate(const TextureRecipe& recipe, const Palette& palette, Image& out,
                                     SourceError& error) {
    if (!recipe.check_keys({"foam", "crest", "surf", "sparkle", "sparkles"}, error)) return false;
    Rgba8 foam, crest, surf, sparkle;
    double sparkles = 0;
    if (!recipe.color("foam", palette, foam, error) || !recipe.color("crest", palette, crest, error) ||
        !recipe.color("surf", palette, surf, error) || !recipe.color("sparkle", palette, sparkle, error) ||
        !recipe.number("sparkles", 2, 0, 8, sparkles, error))
        return false;

    ContentRandom random(static_cast<uint64_t>(static_cast<int64_t>(recipe.seed())));
    out = Image(PHASES * TILE_WIDTH, TILE_HEIGHT);
    static constexpr double FADE[] = {0.9, 0.6, 0.45, 0.3, 0.2, 0.12, 0.06};
    for (int phase = 0; phase < PHASES; ++phase) {
        PixelTile tile(TILE_WIDTH, TILE_HEIGHT);
        const int shift = phase * TILE_WIDTH / PHASES;
        for (int x = 0; x < TILE_WIDTH; ++x) {
            // Two crests a tile, travelling right by a quarter tile each phase.
            double s = std::sin(2 * std::numbers::pi * 2 * (x - shift) / TILE_WIDTH);
            // The rounded sine moves the line to row 2, 3 or 4. In phase 0, x = 2 gives s = 0.707,
            // so the line rises to row 2 and takes the crest colour.
            int y = CREST_ROW - static_cast<int>(std::lround(s));
            tile.set(x, y, s > 0.6 ? crest : foam);
            tile.set(x, y + 1, foam);
            for (int i = 0; i < 7; ++i) tile.set(x, y + 2 + i, with_alpha(surf, FADE[i]));
        }
        for (int i = 0; i < static_cast<int>(sparkles); ++i) {
            // Sparkles come after the surf, which would otherwise cover them. With below(3) giving
            // 0 to 2 they land on rows 6 to 8.
            int x = random.below(TILE_WIDTH), y = CREST_ROW + 3 + random.below(3);
            tile.set(x, y, sparkle);
        }
        tile.copy_to(out, phase * TILE_WIDTH, 0);
    }
    return true;
}

}  // namespace pello

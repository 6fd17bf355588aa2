/*
 * Turns a recipe's colours and numbers into the seven tiles of a terrain sheet. generate checks
 * the keys, reads the settings into a Look, then passes that Look to the make_ functions and
 * copies each tile to its fixed place. The top band, its shade and the cap's blades come from one
 * shared TopProfile, so it is built before them. Random values are used up in order, so adding or
 * moving a draw changes whatever is drawn later from the same generator.
 */
#include "tools/content/terrain_sheet_generator.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/content/content_random.h"
#include "tools/content/pixel_tile.h"

namespace pello {

namespace {

constexpr int T = TerrainSheetGenerator::TILE;
constexpr int SURFACE = 16;  // band row that lies on the outline

// Numbers stay double because TextureRecipe::number writes doubles. Sizes and counts are cut to
// whole numbers where they are used, so a thickness of 5.9 draws as 5.
struct Look {
    Rgba8 top_light, top, top_dark, fill_light, fill, fill_dark, fill_deep, rim, shadow;
    double blades, blade_height, drips, drip_length, wave, thickness, lip, pebbles, bricks;
};

// Smooth random values on a grid that repeats every `period` cells across a 32-pixel tile.
class TileNoise {
public:
    // Takes period * period draws, 16 for period 4 and 64 for period 8, before the caller draws
    // anything else. `period` must be above zero, as at() divides by it.
    TileNoise(ContentRandom& random, int period) : period_(period), values_(static_cast<size_t>(period * period)) {
        for (double& v : values_) v = random.unit();
    }
    // Blends the four grid values around the pixel. With period 4 a cell is 8 pixels, so x = 30
    // gives fx = 3.75: column 3 blended with column 4, which wraps to column 0. That wrap makes
    // the right edge run into the left.
    double at(int x, int y) const {
        const double cell = static_cast<double>(T) / period_;
        double fx = x / cell, fy = y / cell;
        int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        double tx = fx - x0, ty = fy - y0;
        // Eases the blend so its slope is zero at grid points and cells meet without a crease;
        // 0.75 becomes 0.84375.
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        auto v = [&](int i, int j) {
            i = ((i % period_) + period_) % period_;
            j = ((j % period_) + period_) % period_;
            return values_[static_cast<size_t>(j * period_ + i)];
        };
        double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
        double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
        return a + (b - a) * ty;
    }

private:
    int period_;
    std::vector<double> values_;
};

// Paints in layers, each over the last: noise, optional bricks, then pebbles.
PixelTile make_body(const Look& k, ContentRandom& random) {
    PixelTile tile(T, T);
    TileNoise coarse(random, 4), fine(random, 8);
    for (int y = 0; y < T; ++y) {
        for (int x = 0; x < T; ++x) {
            double n = 0.65 * coarse.at(x, y) + 0.35 * fine.at(x, y);
            tile.set(x, y, n < 0.26 ? k.fill_dark : k.fill);
            // Drawn for every pixel, used or not, so the colour thresholds can change without
            // shifting the pebbles' random values.
            double r = random.unit();
            if (n > 0.55 && r < 0.05) tile.set(x, y, k.fill_light);
            else if (n < 0.4 && r < 0.04) tile.set(x, y, k.fill_deep);
        }
    }
    // Any value above zero switches bricks on; the number does not scale anything.
    if (k.bricks > 0) {
        // Two bricks a row, four rows, every other row shifted by half a brick: repeats in 32.
        for (int row = 0; row < 4; ++row) {
            int y0 = row * 8, shift = (row % 2) * 8;
            for (int x = 0; x < T; ++x) tile.set(x, y0, k.fill_deep);
            for (int b = 0; b < 2; ++b) {
                // In odd rows the joints stand at columns 8 and 24, and the second brick runs to
                // column 39. The code counts on PixelTile::set bringing columns past 31 round to
                // the left edge.
                int x0 = shift + b * 16;
                for (int y = y0; y < y0 + 8; ++y) tile.set(x0, y, k.fill_deep);
                for (int x = x0 + 1; x < x0 + 16; ++x) tile.set(x, y0 + 1, k.fill_light);
                for (int y = y0 + 1; y < y0 + 8; ++y) tile.set(x0 + 1, y, k.fill_light);
                // The dark edges start at offset 2, one past the light ones, so they leave the
                // light lines whole at the corners where both would meet.
                for (int x = x0 + 2; x < x0 + 16; ++x) tile.set(x, y0 + 7, k.fill_dark);
                for (int y = y0 + 2; y < y0 + 8; ++y) tile.set(x0 + 15, y, k.fill_dark);
            }
        }
    }
    const int pebbles = static_cast<int>(k.pebbles);
    for (int i = 0; i < pebbles; ++i) {
        // A pebble is three rows tall. With below(29) giving 0 to 28, y is 1 to 29 and the last
        // row is at most 31.
        int x = random.below(T), y = random.below(T - 3) + 1;
        int w = 2 + random.below(2);
        for (int dx = 0; dx < w; ++dx) {
            tile.set(x + dx, y, k.fill_light);
            tile.set(x + dx, y + 1, dx == 0 ? k.fill_light : k.fill);
            tile.set(x + dx, y + 2, k.fill_deep);
        }
    }
    return tile;
}

// The top band's silhouette: for each column the first solid row and the last one.
struct TopProfile {
    std::array<int, T> top{}, bottom{}, blade{};
};

// Fixes the shape once so that make_top and make_top_shade agree on where each column ends. With
// lip 3, thickness 5 and wave 1, top is row 13 and bottom is 20 to 22 before drips.
TopProfile make_profile(const Look& k, ContentRandom& random) {
    TopProfile p;
    const double phase = random.range(0, 2 * std::numbers::pi);
    for (int x = 0; x < T; ++x) {
        p.top[x] = SURFACE - static_cast<int>(k.lip);
        // Two whole waves fit in the tile, so column 32 would equal column 0 and the lower edge
        // joins up whatever the phase.
        int wave = static_cast<int>(std::lround(k.wave * std::sin(2 * std::numbers::pi * 2 * x / T + phase)));
        p.bottom[x] = SURFACE + static_cast<int>(k.thickness) + wave;
        p.blade[x] = random.unit() < k.blades ? 1 + random.below(static_cast<int>(k.blade_height)) : 0;
    }
    // Drips hang two columns wide so they read at 1x.
    for (int x = 0; x < T; x += 2) {
        if (random.unit() < k.drips) {
            int extra = 1 + random.below(std::max(1, static_cast<int>(k.drip_length)));
            p.bottom[x] += extra;
            // The second column is one shorter, but at least 1: an extra of 3 adds 3 and 2, an
            // extra of 1 adds 1 and 1.
            p.bottom[(x + 1) % T] += std::max(1, extra - 1);
        }
    }
    // However thin and wavy, the top always covers the outline itself.
    for (int& b : p.bottom) b = std::max(b, SURFACE + 1);
    return p;
}

// Rows run from top - blade to bottom inclusive. A blade of 0 paints nothing above top.
void paint_top_column(PixelTile& tile, const Look& k, int x, int top, int bottom, int blade) {
    for (int y = top - blade; y < top; ++y) tile.set(x, y, y == top - blade ? k.top_light : k.top);
    for (int y = top; y <= bottom; ++y) {
        Rgba8 c = k.top;
        // Light is tested first and wins on a thin band. For top 13 and bottom 21, rows 13 and 14
        // are light and 20 and 21 dark.
        if (y <= top + 1) c = k.top_light;
        else if (y >= bottom - 1) c = k.top_dark;
        tile.set(x, y, c);
    }
}

// A rim on the outside of the silhouette (rows above the outline) keeps the ground edge
// readable against a sky of any brightness.
// `wraps` is false for the cap, which is drawn once and does not repeat along the edge.
void add_rim(PixelTile& tile, const Look& k, bool wraps) {
    // Neighbours are tested on a copy. Testing the tile being painted would count fresh rim pixels
    // as solid and let the rim spread across the row.
    PixelTile before = tile;
    const int w = tile.width();
    auto solid = [&](int x, int y) { return (wraps || (x >= 0 && x < w)) && before.opaque(x, y); };
    for (int y = 0; y < SURFACE; ++y) {
        for (int x = 0; x < w; ++x) {
            if (before.opaque(x, y)) continue;
            if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y + 1) || solid(x, y - 1)) tile.set(x, y, k.rim);
        }
    }
}

PixelTile make_top(const Look& k, const TopProfile& p) {
    PixelTile tile(T, T);
    for (int x = 0; x < T; ++x) paint_top_column(tile, k, x, p.top[x], p.bottom[x], p.blade[x]);
    add_rim(tile, k, true);
    return tile;
}

void shade_below(PixelTile& tile, const Look& k, int x, int bottom) {
    static constexpr double FALLOFF[] = {0.55, 0.35, 0.18};
    for (int i = 0; i < 3; ++i) tile.set(x, bottom + 1 + i, with_alpha(k.shadow, FALLOFF[i]));
}

PixelTile make_top_shade(const Look& k, const TopProfile& p) {
    PixelTile tile(T, T);
    for (int x = 0; x < T; ++x) shade_below(tile, k, x, p.bottom[x]);
    return tile;
}

// How far the top's cap reaches past the end of the terrain, and how its end rounds off.
constexpr int OVERHANG = 5;

// Shared by the cap and its shade so they stay aligned. Thickness 5 gives a base of 21 and bottoms
// of 21, 21, 20, 19, 18, 16 for reach 0 to 5.
int cap_bottom(const Look& k, int reach) {
    // `reach` counts columns from the terrain's end outward; the end curls upward.
    int base = SURFACE + static_cast<int>(k.thickness);
    static constexpr int CURL[OVERHANG + 1] = {0, 0, 1, 2, 3, 5};
    return base - CURL[std::min(reach, OVERHANG)];
}

PixelTile make_top_corner(const Look& k, const TopProfile& p) {
    PixelTile tile(T, T);
    for (int reach = 0; reach <= OVERHANG; ++reach) {
        int x = T - 1 - reach;
        // The two outermost columns start one row lower and carry no blades, which rounds the
        // upper end. Reach 0 is column 31 and reach 5 is column 26.
        int top = SURFACE - static_cast<int>(k.lip) + (reach >= OVERHANG - 1 ? 1 : 0);
        int blade = reach < OVERHANG - 1 ? p.blade[static_cast<size_t>(x)] : 0;
        paint_top_column(tile, k, x, top, cap_bottom(k, reach), blade);
    }
    add_rim(tile, k, false);
    return tile;
}

PixelTile make_top_corner_shade(const Look& k) {
    PixelTile tile(T, T);
    for (int reach = 0; reach <= OVERHANG; ++reach) shade_below(tile, k, T - 1 - reach, cap_bottom(k, reach));
    return tile;
}

// Side and bottom bands: a rim just outside the outline and a darkening just inside it.
PixelTile make_border(const Look& k, ContentRandom& random, int depth) {
    // Depth 4 fills rows 17 and 18, checkers 19 and 20, and speckles 21. The checker still matches
    // across the seam because the tile width is even. Each call takes 32 draws whatever the depth.
    PixelTile tile(T, T);
    for (int x = 0; x < T; ++x) {
        tile.set(x, SURFACE - 1, k.rim);
        tile.set(x, SURFACE, k.fill_deep);
        for (int i = 1; i <= depth; ++i) {
            int y = SURFACE + i;
            bool dither = i > depth / 2;
            if (!dither || (x + y) % 2 == 0) tile.set(x, y, k.fill_dark);
        }
        if (random.unit() < 0.25) tile.set(x, SURFACE + depth + 1, k.fill_dark);
    }
    return tile;
}

// Stops at the first setting that fails, so `error` describes that one and the rest of `k` is left
// unread. The lower limit of 1 on blade_height and drip_length keeps the argument of below() in
// make_profile above zero.
bool read_look(const TextureRecipe& r, const Palette& palette, Look& k, SourceError& e) {
    return r.color("top_light", palette, k.top_light, e) && r.color("top", palette, k.top, e) &&
           r.color("top_dark", palette, k.top_dark, e) && r.color("fill_light", palette, k.fill_light, e) &&
           r.color("fill", palette, k.fill, e) && r.color("fill_dark", palette, k.fill_dark, e) &&
           r.color("fill_deep", palette, k.fill_deep, e) && r.color("rim", palette, k.rim, e) &&
           r.color("shadow", palette, k.shadow, e) && r.number("blades", 0.6, 0, 1, k.blades, e) &&
           r.number("blade_height", 3, 1, 8, k.blade_height, e) && r.number("drips", 0.3, 0, 1, k.drips, e) &&
           r.number("drip_length", 2, 1, 8, k.drip_length, e) && r.number("wave", 1, 0, 3, k.wave, e) &&
           r.number("thickness", 5, 2, 12, k.thickness, e) && r.number("lip", 3, 0, 6, k.lip, e) &&
           r.number("pebbles", 6, 0, 40, k.pebbles, e) && r.number("bricks", 0, 0, 1, k.bricks, e);
}

}  // namespace

bool TerrainSheetGenerator::generate(const TextureRecipe& recipe, const Palette& palette, Image& out, SourceError& error) {
    if (!recipe.check_keys({"top_light", "top", "top_dark", "fill_light", "fill", "fill_dark", "fill_deep", "rim",
                            "shadow", "blades", "blade_height", "drips", "drip_length", "wave", "thickness", "lip",
                            "pebbles", "bricks"},
                           error))
        return false;
    Look look{};
    if (!read_look(recipe, palette, look, error)) return false;

    // Each tile draws from its own generator so that changing one setting of the fill does
    // not reshuffle the grass.
    const auto seed = static_cast<uint64_t>(static_cast<int64_t>(recipe.seed()));
    // Going through int64_t makes a negative seed wrap in a defined way. The offsets 1 to 3 are
    // smaller than the factor 7, so neighbouring seeds never share a generator seed.
    ContentRandom body_random(seed * 7 + 1), top_random(seed * 7 + 2), border_random(seed * 7 + 3);
    const TopProfile profile = make_profile(look, top_random);

    // `out` is replaced only after every setting has been accepted, so a failed call leaves it as
    // it was.
    out = Image(SHEET_WIDTH, SHEET_HEIGHT);
    // The side band must be drawn before the bottom band: both use border_random, and swapping
    // them would change the speckles of each.
    make_border(look, border_random, 4).copy_to(out, EDGE_X, EDGE_Y);
    make_body(look, body_random).copy_to(out, BODY_X, BODY_Y);
    make_top_corner(look, profile).copy_to(out, TOP_CORNER_X, TOP_CORNER_Y);
    make_top(look, profile).copy_to(out, TOP_X, TOP_Y);
    make_border(look, border_random, 7).copy_to(out, BOTTOM_X, BOTTOM_Y);
    make_top_corner_shade(look).copy_to(out, TOP_CORNER_SHADE_X, TOP_CORNER_SHADE_Y);
    make_top_shade(look, profile).copy_to(out, TOP_SHADE_X, TOP_SHADE_Y);
    return true;
}

}  // namespace pello

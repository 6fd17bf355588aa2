// Tile grids from arbitrary bytes: two bytes give the size, then every byte is a cell (its
// low two bits, so shapes of values 1 to 3 touch each other). The fast conversion must
// agree with the plain one point for point and consume exactly the filter's cells.

#include <cstddef>
#include <cstdint>

#include "game/classes/serializers/tile_to_poly.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    int w = 1 + data[0] % 48, h = 1 + data[1] % 48;
    int filter = 1 + data[2] % 3;
    pello::TileToPoly::Grid grid = pello::TileToPoly::create_2d_grid(w + 1, h + 1);
    size_t p = 3;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) grid[x][y] = p < size ? data[p++] & 3 : 0;

    pello::TileToPoly::Grid fast_grid = grid, plain_grid = grid;
    auto fast = pello::TileToPoly::get_all_polygons_from_grid(fast_grid, filter);
    auto plain = pello::TileToPoly::get_all_polygons_from_grid_scan(plain_grid, filter);
    if (fast != plain || fast_grid != plain_grid) __builtin_trap();
    for (const auto& column : fast_grid)
        for (int cell : column)
            if (cell == filter) __builtin_trap();
    return 0;
}

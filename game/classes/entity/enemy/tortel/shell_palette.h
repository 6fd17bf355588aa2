#pragma once
// ShellPalette: the colours of Tortels, their shells and paratortels. The pictures are drawn
// with the palette's leaf, grass and moss greens; a small shader swaps those for the three
// colours of the chosen ShellColor, passed as the material parameters "color0" (light),
// "color1" and "color2" (dark).

#include <array>
#include <string_view>

#include "engine/math/color.h"

namespace pello {

class CanvasItem;

class ShellPalette {
public:
    enum ShellColor : int { GREEN = 0, RED = 1 };
    static constexpr const char* SHADER = "res://classes/entity/enemy/tortel/shell_palette.glsl";

    // The three colours of `color`, light to dark; an unknown value gives green.
    static std::array<Color, 3> colors(int color);
    // "green" or "red" (the paratortel's choice); anything else gives GREEN.
    static ShellColor from_name(std::string_view name);
    // Gives `item` its own palette material with the colours of `color`.
    static void apply(CanvasItem* item, int color);
};

}  // namespace pello

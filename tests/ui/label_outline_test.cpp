// A label's outline: every pixel of its glyphs is ringed by the outline colour, so light
// digits read over a light background (the HUD's counters over white clouds).

#include <gtest/gtest.h>

#include "canvas_raster.h"
#include "engine/render/color_rect.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace pello {
namespace {

const Color WHITE{1, 1, 1, 1};
const Color INK{1, 0, 0, 1};
const Color OUTLINE{0, 0, 1, 1};

using LabelOutline = UiFixture;

TEST_F(LabelOutline, RingsEveryGlyphPixelSoNoneTouchesTheBackground) {
    auto* sky = add<ColorRect>();
    sky->set_color(WHITE);
    sky->set_size(Vector2(64, 24));
    auto* label = add<Label>(std::string("1087"));
    label->set_auto_translate(false);
    label->add_theme_color_override("font_color", INK);
    label->set_outline_color(OUTLINE);
    label->set_position(Vector2(4, 4));
    frame();
    Image shot(64, 24, Color(0, 0, 0, 1));
    raster_tree(tree.get_root(), shot);

    int ink = 0, ring = 0;
    for (int y = 1; y < 23; ++y)
        for (int x = 1; x < 63; ++x) {
            if (shot.get_pixel(x, y) == OUTLINE) ++ring;
            if (shot.get_pixel(x, y) != INK) continue;
            ++ink;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_NE(shot.get_pixel(x + dx, y + dy), WHITE)
                        << "ink at " << x << "," << y << " touches the sky";
        }
    EXPECT_GT(ink, 0) << "the digits are drawn";
    EXPECT_GT(ring, ink / 2) << "and ringed";
}

}  // namespace
}  // namespace pello

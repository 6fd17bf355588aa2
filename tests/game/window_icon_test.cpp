/*
 * Loads the window icon and checks its size, 32 pixels a side times ICON_ENLARGE, a clear top-left
 * corner, an opaque middle and one colour across a sampled block.
 */
#include "game/classes/global/window_icon.h"

#include <gtest/gtest.h>

namespace pello {
namespace {

TEST(WindowIcon, PelloEnlargedByWholePixels) {
    std::optional<Image> icon = load_window_icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->get_width(), 32 * ICON_ENLARGE);
    EXPECT_EQ(icon->get_height(), 32 * ICON_ENLARGE);
    EXPECT_EQ(icon->get_pixel(0, 0).a, 0) << "the corners stay clear";
    EXPECT_EQ(icon->get_pixel(64, 80).a, 1) << "the body fills the middle";
    // Every enlarged pixel is one colour.
    EXPECT_EQ(icon->get_pixel(64, 80), icon->get_pixel(67, 83));
}

}  // namespace
}  // namespace pello

// The item pane: scrolling the list with the wheel and the scroll bar that follows it.

#include <gtest/gtest.h>

#include "engine/ui/grid_container.h"
#include "game/scenes/menus/level_designer/ld_scroll_bar.h"
#include "game/scenes/menus/level_designer/ld_ui.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

LdUi& ui(DesignerRun& d) { return *dynamic_cast<LdUi*>(d.main().get_node("UILayer/LDUI")); }

TEST(ItemList, TheScrollBarFollowsTheListFromTopToBottom) {
    DesignerRun d("scenes/menus/level_designer/level_designer");
    LdUi& pane = ui(d);
    d.run.step(1);
    LdScrollBar& bar = *pane.get_scroll_bar();
    real_t region = bar.get_size().y;
    real_t rest = pane.get_grid()->get_position().y;
    ASSERT_GT(region, 0);
    // The shipped list is longer than the pane: a thumb shorter than the bar, at its top.
    EXPECT_EQ(bar.get_thumb_top(), 0);
    EXPECT_GT(bar.get_thumb_height(), 0);
    EXPECT_LT(bar.get_thumb_height(), region);

    pane.scroll_items(1);
    d.run.step(1);
    EXPECT_EQ(pane.get_grid()->get_position().y, rest - LdUi::SCROLL_SPEED);
    EXPECT_GT(bar.get_thumb_top(), 0);

    pane.scroll_items(1000);
    d.run.step(1);
    EXPECT_LT(pane.get_grid()->get_position().y, rest);
    EXPECT_NEAR(bar.get_thumb_top() + bar.get_thumb_height(), region, 0.01);

    pane.scroll_items(-1000);
    d.run.step(1);
    EXPECT_EQ(pane.get_grid()->get_position().y, rest);
    EXPECT_EQ(bar.get_thumb_top(), 0);
}

TEST(ItemList, AListShorterThanThePaneStaysPut) {
    DesignerRun d;  // the small test catalogue
    LdUi& pane = ui(d);
    d.run.step(1);
    real_t rest = pane.get_grid()->get_position().y;
    pane.scroll_items(3);
    d.run.step(1);
    EXPECT_EQ(pane.get_grid()->get_position().y, rest);
    LdScrollBar& bar = *pane.get_scroll_bar();
    EXPECT_EQ(bar.get_thumb_top(), 0);
    EXPECT_EQ(bar.get_thumb_height(), bar.get_size().y);
}

TEST(ItemList, TheScrollBarGoesWithTheItemList) {
    DesignerRun d;
    LdUi& pane = ui(d);
    pane.on_mode_pressed();
    d.run.step(1);
    EXPECT_FALSE(pane.get_scroll_bar()->is_visible());
    pane.on_mode_pressed();
    d.run.step(1);
    EXPECT_TRUE(pane.get_scroll_bar()->is_visible());
}

}  // namespace
}  // namespace pello::testing

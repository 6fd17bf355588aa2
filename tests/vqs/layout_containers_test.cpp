// The layout containers: the dropdown menu's items, presses and size, and where the outline
// and polygon containers put their children.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_button.h"
#include "game/gui/layout/dropdown_menu.h"
#include "game/gui/layout/outline_container.h"
#include "game/gui/layout/polygon_container.h"
#include "game/gui/layout/scale_container.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// Opens a dropdown menu in an empty scene and records each "button_pressed" signal as an index and
// text pair. The callback captures this, so a Menu must stay where it was built and not be copied
// or moved.
struct Menu {
    GameRun run{"tests/vqs/empty"};
    DropdownMenu* menu = nullptr;
    std::vector<std::pair<int, std::string>> pressed;

    explicit Menu(std::vector<std::string> options) {
        menu = run.tree.get_current_scene()->add_child(std::make_unique<DropdownMenu>());
        menu->set_options(std::move(options));
        menu->connect("button_pressed", menu, [this](const Array& a) {
            pressed.emplace_back(int(a[0].as_int()), a[1].as_string());
        });
        // One frame lets the menu lay out its items before a test reads their positions and sizes.
        run.frames(1);
    }
    // Items in option order (the background panel is child 0).
    Control* item(int i) const { return dynamic_cast<Control*>(menu->get_child(i + 1)); }
};

TEST(DropdownMenu, EndsWithSeparatorAndCloseAndAnnouncesIndexCountingEveryOption) {
    // Four options become six because the menu adds a separator and "Close" itself. Separators and
    // captions take up indices too, which is why Close is announced as 5.
    Menu m({"Duplicate", "Delete", "---", "---#Disconnect below"});
    ASSERT_EQ(m.menu->get_options().size(), 6u);
    EXPECT_EQ(m.menu->get_options()[4], "---");
    EXPECT_EQ(m.menu->get_options()[5], "Close");
    ASSERT_EQ(m.menu->get_child_count(), 7);  // panel + six items
    EXPECT_NE(dynamic_cast<Label*>(m.item(3)), nullptr) << "the caption is a label, not a button";

    m.menu->press_option(3);  // the caption
    EXPECT_TRUE(m.pressed.empty());
    auto* close = dynamic_cast<Button*>(m.item(5));
    ASSERT_NE(close, nullptr);
    // Goes through the button's own signal, as a click would. The menu is only queued for
    // deletion, so it can still be asked about afterwards.
    close->emit_signal("pressed");
    ASSERT_EQ(m.pressed.size(), 1u);
    EXPECT_EQ(m.pressed[0], std::make_pair(5, std::string("Close")));
    EXPECT_TRUE(m.menu->is_queued_for_deletion());
}

TEST(DropdownMenu, DisabledEntryShowsWholeStringAndCannotBePressed) {
    Menu m({"---!Locked"});
    auto* button = dynamic_cast<Button*>(m.item(0));
    ASSERT_NE(button, nullptr);
    // The prefix disables the entry but is not stripped from its text.
    EXPECT_EQ(button->get_text(), "---!Locked");
    EXPECT_TRUE(button->is_disabled());
    m.menu->press_option(0);
    EXPECT_TRUE(m.pressed.empty());
}

TEST(DropdownMenu, StacksItemsInOneColumnAndSizesItself) {
    Menu m({"A", "A much longer entry"});
    const real_t margin = m.menu->get_margin_px(), spacing = m.menu->get_spacing();
    // Items are "A" at 0, the long entry at 1, the added separator at 2 and "Close" at 3, so item
    // 1 sets the width of the column.
    const real_t widest = m.item(1)->get_size().x;
    real_t y = margin;
    // Adds up the expected y from the top margin. The separator at 2 is not visited, so its height
    // and spacing are added after item 1, before Close is checked.
    for (int i : {0, 1, 3}) {  // the buttons: same column, same width
        EXPECT_EQ(m.item(i)->get_position(), Vector2(margin, y)) << i;
        EXPECT_EQ(m.item(i)->get_size().x, widest) << i;
        y += m.item(i)->get_size().y + spacing;
        if (i == 1) y += m.item(2)->get_size().y + spacing;
    }
    EXPECT_EQ(m.item(2)->get_position().x, 2 * margin) << "separator moved right by the margin";
    // The separator is inset by one margin on both sides, hence two margins narrower than the
    // buttons.
    EXPECT_EQ(m.item(2)->get_size().x, widest - 2 * margin);
    // The loop leaves y one spacing past the last item; that is taken off and the bottom margin
    // added.
    EXPECT_EQ(m.menu->get_size(), Vector2(widest + 2 * margin, y + margin - spacing));
    EXPECT_EQ(dynamic_cast<Control*>(m.menu->get_child(0))->get_size(), m.menu->get_size());
}

TEST(DropdownMenu, UnclaimedClickClosesWithoutAnnouncing) {
    Menu m({"Delete"});
    InputEvent click = InputEvent::make_mouse_button(MouseButton::Left, true, Vector2(600, 300));
    m.run.tree.input_event(click);
    // A press that no item takes closes the menu, and the empty list shows that closing this way
    // sends no "button_pressed".
    EXPECT_TRUE(m.menu->is_queued_for_deletion());
    EXPECT_TRUE(m.pressed.empty());
}

TEST(OutlineContainer, PinsChildrenToRelativePoints) {
    GameRun run("tests/vqs/empty");
    auto* box = run.tree.get_current_scene()->add_child(std::make_unique<OutlineContainer>());
    box->set_size(Vector2(200, 100));
    auto* corner = box->add_child(std::make_unique<Control>());
    corner->set_custom_minimum_size(Vector2(20, 10));
    auto* centred = box->add_child(std::make_unique<Control>());
    centred->set_custom_minimum_size(Vector2(20, 10));
    for (Control* c : {corner, centred}) {  // keep their own size (the default flag is "fill")
        c->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
        c->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    }
    auto* filled = box->add_child(std::make_unique<Control>());
    filled->set_custom_minimum_size(Vector2(20, 10));
    filled->set_h_size_flags(Control::SIZE_FILL);
    filled->set_v_size_flags(Control::SIZE_EXPAND_FILL);  // not exactly "fill": keeps its height
    // The lists are matched to children by order. The corner's point is (200, 100), less its full
    // size of 20 by 10, which gives (180, 90). The second child has no entry here and falls back
    // to (0, 0), less half its size, which gives (-10, -5). The third starts at (0, 0), moves down
    // by its offset of 5 and is stretched to the full width of 200.
    box->set_anchor_around({Vector2(1, 1)});
    box->set_item_anchor({Vector2(1, 1), Vector2(0.5f, 0.5f), Vector2(0, 0)});
    box->set_px_offset({Vector2(), Vector2(), Vector2(0, 5)});
    run.frames(1);
    EXPECT_EQ(corner->get_rect(), Rect2(180, 90, 20, 10));
    EXPECT_EQ(centred->get_rect(), Rect2(-10, -5, 20, 10)) << "no entries: centred on the top-left corner";
    EXPECT_EQ(filled->get_rect(), Rect2(0, 5, 200, 10));
}

TEST(PolygonContainer, CentresHandlesAndTintsHeadAndFoot) {
    GameRun run("tests/vqs/empty");
    auto* poly = run.tree.get_current_scene()->add_child(std::make_unique<PolygonContainer>());
    poly->head_color = Color(1, 0, 0, 1);
    poly->foot_color = Color(0, 1, 0, 1);
    TextureButton* first = poly->append(Vector2(10, 10));
    poly->append(Vector2(50, 10));
    TextureButton* last = poly->append(Vector2(30, 40));
    EXPECT_EQ(first->get_action_mode(), BaseButton::ACTION_MODE_PRESS);
    // Moves the second vertex from (50, 10) after its handle was made, so the handle has to
    // follow.
    poly->set_vert(1, Vector2(60, 20));
    run.frames(1);
    auto* middle = dynamic_cast<Control*>(poly->get_child(1));
    // Handles are 12 by 12 and centred on their vertex, so vertex (10, 10) puts the corner at (4,
    // 4), and (60, 20) puts it at (54, 14).
    EXPECT_EQ(first->get_rect(), Rect2(4, 4, 12, 12));
    EXPECT_EQ(middle->get_rect(), Rect2(54, 14, 12, 12));
    // The head is the last vertex and the foot is the first; those between keep plain white.
    EXPECT_EQ(last->get_modulate(), poly->head_color);
    EXPECT_EQ(first->get_modulate(), poly->foot_color);
    EXPECT_EQ(middle->get_modulate(), Color(1, 1, 1, 1));
    poly->reset();
    // No frame runs after the reset, so the handles must leave the container at once. The pointers
    // to them must not be used from here on.
    EXPECT_EQ(poly->get_child_count(), 0);
    EXPECT_TRUE(poly->get_polygon().empty());
}

TEST(ScaleContainer, ReservesTheScaledSizeOfItsChild) {
    GameRun run("tests/vqs/empty");
    auto* box = run.tree.get_current_scene()->add_child(std::make_unique<ScaleContainer>());
    auto* child = box->add_child(std::make_unique<Control>());
    child->set_custom_minimum_size(Vector2(30, 8));
    box->set_content_scale(Vector2(2, 3));
    run.frames(1);
    EXPECT_EQ(child->get_scale(), Vector2(2, 3));
    // The child's own minimum stays 30 by 8; the container multiplies it by the scale, 30 * 2 and
    // 8 * 3, to reserve the space that is really covered.
    EXPECT_EQ(box->get_combined_minimum_size(), Vector2(60, 24));
}

}  // namespace
}  // namespace pello

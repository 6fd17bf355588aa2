// The property menu and its fields, and the item list.

#include <gtest/gtest.h>

#include "engine/core/texture.h"
#include "engine/io/image.h"
#include "engine/ui/base_button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/line_edit.h"
#include "game/scenes/menus/level_designer/designer_camera.h"
#include "game/scenes/menus/level_designer/designer_music.h"
#include "game/scenes/menus/level_designer/fields/number_field.h"
#include "game/scenes/menus/level_designer/fields/number_text.h"
#include "game/scenes/menus/level_designer/fields/text_field.h"
#include "game/classes/misc/sheet_sprite.h"
#include "game/scenes/menus/level_designer/fields/tick_box.h"
#include "game/scenes/menus/level_designer/fields/vector_field.h"
#include "game/scenes/menus/level_designer/ld_ui.h"
#include "game/scenes/menus/level_designer/property_menu.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

// The tests drive the designer's property menu, item list, camera and music through a running
// designer, and call the helpers for number text, icons and song choice directly. An item is put
// into the level, the menu is opened on it with the mouse, and edits made in a field are then read
// back from the item's properties. Fields are found by their place in the menu's list, so the
// order of an item's properties matters here. Animations, camera moves and fades advance only as
// the run is stepped.
TEST(NumberText, StepsTheWholeNumberAndReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        int by;
        const char* stepped;
    };
    // The fraction is cut towards zero before stepping: 2.7 becomes 2 and then 3, while -0.5
    // becomes 0 and then -1. Rounding down would give -2 for the second.
    for (Case c : {Case{"2.7", 1, "3"}, Case{"-0.5", -1, "-1"}, Case{"", 1, "1"}, Case{"-3", 1, "-2"}})
        EXPECT_EQ(NumberText::step(c.text, c.by), c.stepped) << c.text;
    EXPECT_DOUBLE_EQ(NumberText::read_real("-2.5"), -2.5);
    EXPECT_DOUBLE_EQ(NumberText::read_real("-"), 0);
    // Reading stops where the number ends, so the "-1" after 3.5 is ignored rather than
    // subtracted.
    EXPECT_DOUBLE_EQ(NumberText::read_real("3.5-1"), 3.5);
}

// Clicks the item first and then right-clicks at the same spot, which opens the menu on it. The
// menu must be closed beforehand, because the same key closes an open one. The returned reference
// belongs to the designer's tree and is good only while the run lives.
PropertyMenu& open_menu(DesignerRun& d, LdItem* item) {
    auto& menu = *dynamic_cast<PropertyMenu*>(d.main().get_node("UILayer/PropertyMenu"));
    d.click_at(item->get_position());
    d.right(true);
    d.right(false);
    EXPECT_TRUE(menu.is_visible());
    return menu;
}

TEST(PropertyMenu, OneFieldPerShownPropertyAndEditsReachTheItem) {
    DesignerRun d;
    LdItem* counter = d.put(3, Vector2(0, 0));
    PropertyMenu& menu = open_menu(d, counter);
    // Position, Count, Lit, the String "Label", empty, and the name every kind may be given.
    std::vector<Node*> fields = menu.get_list()->get_children();
    ASSERT_EQ(fields.size(), 5u);
    auto* position = dynamic_cast<VectorField*>(fields[0]);
    auto* count = dynamic_cast<NumberField*>(fields[1]);
    auto* lit = dynamic_cast<TickBox*>(fields[2]);
    auto* label = dynamic_cast<TextField*>(fields[3]);
    ASSERT_TRUE(position && count && lit && label);
    EXPECT_EQ(count->get_text(), "2");
    EXPECT_EQ(label->get_text(), "");

    // Typed characters that are not part of a number are dropped as they come.
    count->get_edit()->set_text("");
    // Characters go in one at a time, as in typing, so that "a" is refused alone and the 2 still
    // follows the 1.
    for (const char* typed : {"1", "a", "2"}) count->get_edit()->insert_text_at_caret(typed);
    EXPECT_EQ(count->get_text(), "12");
    EXPECT_EQ(counter->properties.get("Count", {}).as_real(), 12);
    // A "uint" keeps what the menu gave it; the level file cuts it when writing.
    count->get_edit()->set_text("");
    count->get_edit()->insert_text_at_caret("2.5");
    // The property holds the fraction unchanged, although Count is a whole number kind.
    EXPECT_EQ(counter->properties.get("Count", {}), Variant(2.5));

    lit->press();
    EXPECT_EQ(counter->properties.get("Lit", {}), Variant(true));
    position->get_axis('X')->press_up();
    EXPECT_EQ(counter->properties.get("Position", {}), Variant(Vector2(1, 0)));
    // Editing Position has to move the item itself, as well as change the stored property.
    EXPECT_EQ(counter->get_position(), Vector2(1, 0));

    // The same key closes it again (away from the panel, which takes clicks on itself).
    d.mouse_to(Vector2(200, -100));
    // Only the press is sent, so the menu must close without waiting for the release.
    d.right(true);
    EXPECT_FALSE(menu.is_visible());
}

TEST(PropertyMenu, TheTickDrawsItselfInWhenTicked) {
    DesignerRun d;
    // The tree takes ownership of the box, and the plain pointer stays valid while the run does.
    TickBox* box = d.main().add_child(std::make_unique<TickBox>());
    box->setup("Lit", true);
    SheetSprite* tick = box->get_tick();
    ASSERT_TRUE(tick->get_sprite_frames());
    // A box set up as ticked shows the finished tick at once, without playing it.
    EXPECT_EQ(tick->get_frame(), TickBox::TICKED_FRAME);
    EXPECT_FALSE(tick->is_playing());

    box->press();
    EXPECT_EQ(tick->get_frame(), 0);
    // Ten steps would show an animation that had wrongly started on unticking.
    d.run.step(10);
    EXPECT_EQ(tick->get_frame(), 0);  // unticked rests on the empty frame

    box->press();
    EXPECT_TRUE(tick->is_playing());
    EXPECT_EQ(tick->get_frame(), 0);
    // Thirty steps are enough for the tick to play through, after which it must rest on its last
    // frame and not loop.
    d.run.step(30);
    EXPECT_FALSE(tick->is_playing());
    EXPECT_EQ(tick->get_frame(), TickBox::TICKED_FRAME);
}

TEST(PropertyMenu, AnotherItemReplacesEveryField) {
    DesignerRun d;
    LdItem* counter = d.put(3, Vector2(0, 0));
    LdItem* sign = d.put(2, Vector2(100, 0));
    PropertyMenu& menu = open_menu(d, counter);
    // Without this the right click in the next call would meet an open menu, which that key
    // closes.
    menu.hide();
    open_menu(d, sign);
    d.run.step(1);
    // The counter had five fields, so any left behind would raise this count above the sign's
    // three.
    ASSERT_EQ(menu.get_list()->get_child_count(), 3);
    EXPECT_TRUE(dynamic_cast<VectorField*>(menu.get_list()->get_child(0)));
    EXPECT_TRUE(dynamic_cast<TextField*>(menu.get_list()->get_child(1)));
    EXPECT_TRUE(dynamic_cast<TextField*>(menu.get_list()->get_child(2)));
    EXPECT_EQ(menu.get_target_node(), sign);
}

TEST(ItemList, IconsAreTheCentreOfTheTextureAtMostThirtyTwoSquare) {
    // The width of 16 is under the limit and is kept. The height of 48 is cut to 32, starting at
    // row (48 - 32) / 2 = 8.
    auto image = std::make_shared<Image>(16, 48);
    image->set_pixel(0, 8, Color(1, 0, 0, 1));   // first row of the centre region
    image->set_pixel(0, 7, Color(0, 1, 0, 1));   // just above it
    std::shared_ptr<Texture> icon = LdUi::icon_for(Texture::from_image(image));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->get_size(), Vector2(16, 32));
    EXPECT_EQ(icon->get_image()->get_pixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(LdUi::rows_for(7), 4);
}

TEST(ItemList, OneButtonPerItemWithTexturesThatPlacesIt) {
    DesignerRun d;
    auto& ui = *dynamic_cast<LdUi*>(d.main().get_node("UILayer/LDUI"));
    ASSERT_EQ(ui.get_grid()->get_child_count(), 4);
    auto* button = dynamic_cast<BaseButton*>(ui.get_grid()->get_child(2));
    button->emit_signal("pressed");
    ASSERT_EQ(d.items().size(), 1u);
    EXPECT_EQ(d.items()[0]->item_id, 2);
    // The button only starts placing: the new item is still a ghost.
    EXPECT_TRUE(d.items()[0]->ghost);
}

TEST(DesignerCamera, KeysMoveEightPixelsAFrameAndPanningFollowsTheMouse) {
    DesignerRun d;
    auto& camera = *dynamic_cast<DesignerCamera*>(d.main().get_node("Camera"));
    Vector2 start = camera.get_position();
    d.run.press("ld_cam_right");
    d.run.press("ld_cam_down");
    d.run.step(3);
    // Three steps of 8 pixels make 24 on each axis.
    EXPECT_EQ(camera.get_position(), start + Vector2(24, 24));
    d.run.press("ld_cam_pan");
    Vector2 at = camera.get_position();
    // This first motion pans as well: its 100 window pixels are 50 level pixels, the (50, 50)
    // taken off below. The expected position holds no 8 pixel steps, so the direction keys add
    // nothing during a pan.
    InputEvent e = InputEvent::make_mouse_motion(Vector2(100, 100), Vector2(100, 100));
    d.run.tree.input_event(e);
    d.run.step(1);
    e = InputEvent::make_mouse_motion(Vector2(140, 100), Vector2(40, 0));
    d.run.tree.input_event(e);
    d.run.step(1);
    // The level follows the mouse: 40 window pixels are 20 level pixels at scale 2.
    EXPECT_EQ(camera.get_position(), at + Vector2(-20, 0) - Vector2(50, 50));
}

}  // namespace
}  // namespace pello::testing

namespace pello::testing {
namespace {

TEST(DesignerMusic, NeverPlaysTheSameSongTwiceInARow) {
    // The step is passed in rather than drawn at random, so every song is tried with each step
    // from 0 to 2.
    for (int current = 0; current < DesignerMusic::SONG_COUNT; ++current)
        for (int step = 0; step <= 2; ++step) EXPECT_NE(DesignerMusic::next_song(current, step), current);
}

TEST(DesignerMusic, FadesInThenPlaysAtFullVolume) {
    DesignerRun d;
    auto& music = *dynamic_cast<DesignerMusic*>(d.main().get_node("Music"));
    // With a length of zero, the bounds on play_length below would hold for a play length of zero
    // too.
    ASSERT_GT(music.song_length, 0) << "the songs are built with the game";
    EXPECT_GE(music.play_length, music.song_length);
    EXPECT_LE(music.play_length, 3 * music.song_length);
    // This has to be read before any frames run, while the fade has hardly begun.
    EXPECT_LT(music.get_volume_db(), -40);
    // The fade's seconds are turned into frames at 60 a second, with two to spare.
    d.run.frames(int(DesignerMusic::FADE_IN_SECONDS * 60) + 2);
    EXPECT_DOUBLE_EQ(music.get_volume_db(), 0);
}

}  // namespace
}  // namespace pello::testing

// The text field of "String" properties: what it shows, what typing into it does to the item
// and to the keys of the designer and the game around it, and that the typed text survives
// saving and opening.

#include <gtest/gtest.h>

#include <string>

#include "engine/io/file_access.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/utf8.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/scenes/menus/level_designer/designer_camera.h"
#include "game/scenes/menus/level_designer/fields/text_field.h"
#include "game/scenes/menus/level_designer/property_menu.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

constexpr int SIGN = 2;  // the test catalogue's item with one "String", "Text"

// Opens the property menu of `item` as the user does and returns its field for "Text".
TextField* open_text_field(DesignerRun& d, LdItem* item) {
    auto* menu = dynamic_cast<PropertyMenu*>(d.main().get_node("UILayer/PropertyMenu"));
    d.click_at(item->get_position());
    d.right(true);
    d.right(false);
    EXPECT_TRUE(menu->is_visible());
    for (Node* field : menu->get_list()->get_children()) {
        auto* text = dynamic_cast<TextField*>(field);
        if (text && text->get_label_text() == "Text") return text;
    }
    ADD_FAILURE() << "no text field for Text";
    return nullptr;
}

void key(DesignerRun& d, Key keycode, bool pressed, char32_t unicode = 0) {
    InputEvent e = InputEvent::make_key(keycode, pressed);
    e.unicode = pressed ? unicode : 0;
    d.run.tree.input_event(e);
}

// Each character pressed and let go as a keyboard sends it; letters carry their key, so they
// also hold any action bound to that key while down.
void type(DesignerRun& d, std::u32string_view text) {
    for (char32_t c : text) {
        Key k = (c >= U'a' && c <= U'z') ? Key(int(c) - 'a' + int(Key::A)) : (c == U' ' ? Key::Space : Key::None);
        key(d, k, true, c);
        d.run.step(1);
        key(d, k, false);
    }
    d.run.step(1);
}

std::string text_of(const LdItem& item) { return item.properties.get("Text", {}).as_string(); }

TEST(TextField, ShowsTheValueAndEveryEditReachesTheItem) {
    DesignerRun d;
    LdItem* sign = d.put(SIGN, Vector2(0, 0));
    sign->set_property("Text", Variant("Hello"));
    TextField* field = open_text_field(d, sign);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->get_text(), "Hello");
    field->get_edit()->grab_focus();
    field->get_edit()->set_caret_position(5);
    type(d, U" y");
    EXPECT_EQ(text_of(*sign), "Hello y");
    // Backspace edits the text; the designer's delete key, bound to it, leaves the sign be.
    key(d, Key::Backspace, true);
    key(d, Key::Backspace, false);
    d.run.step(1);
    EXPECT_EQ(text_of(*sign), "Hello ");
    EXPECT_EQ(d.items().size(), 1u);
    EXPECT_EQ(field->get_text(), "Hello ");
}

TEST(TextField, KeysTypedIntoItLeaveTheViewWhereItIsUntilEnterGivesThemBack) {
    DesignerRun d;
    LdItem* sign = d.put(SIGN, Vector2(0, 0));
    TextField* field = open_text_field(d, sign);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->get_text(), "");
    auto& camera = *dynamic_cast<DesignerCamera*>(d.main().get_node("Camera"));
    field->get_edit()->grab_focus();
    const Vector2 start = camera.get_position();
    // "d", "s" and "w" are the view's keys, and a held space pans it with the mouse.
    key(d, Key::D, true, U'd');
    d.run.step(3);
    key(d, Key::D, false);
    key(d, Key::Space, true, U' ');
    d.mouse_to(Vector2(40, 40));
    key(d, Key::Space, false);
    // "t" shows and hides the speedrun timer anywhere else.
    type(d, U"swt");
    EXPECT_EQ(text_of(*sign), "d swt");
    EXPECT_EQ(camera.get_position(), start);
    EXPECT_TRUE(d.run.singleton().timer()->shown);

    key(d, Key::Enter, true);
    key(d, Key::Enter, false);
    EXPECT_FALSE(field->get_edit()->has_focus());
    key(d, Key::D, true, U'd');
    d.run.step(3);
    key(d, Key::D, false);
    EXPECT_EQ(camera.get_position().x, start.x + 24);
    EXPECT_EQ(text_of(*sign), "d swt");
}

TEST(TextField, TypedTextIsSavedAndReadBack) {
    make_dirs(PELLO_TEST_TMP);
    const std::string path = std::string(PELLO_TEST_TMP) + "/typed_text.lvl";
    const std::u32string typed = U"Olá|até já";
    const std::string utf8 = utf8_encode(typed);
    {
        DesignerRun d;
        LdItem* sign = d.put(SIGN, Vector2(16, 0));
        TextField* field = open_text_field(d, sign);
        ASSERT_TRUE(field);
        field->get_edit()->grab_focus();
        type(d, typed);
        ASSERT_EQ(text_of(*sign), utf8);
        ASSERT_TRUE(d.main().save_level(path));
    }
    // Stored as its byte count, then the bytes (non-ASCII letters take two each).
    std::optional<std::string> file = read_file(path);
    ASSERT_TRUE(file);
    const std::string record = std::string{0, 0, char(utf8.size())} + utf8;
    EXPECT_NE(file->find(record), std::string::npos);

    DesignerRun d;
    ASSERT_TRUE(d.main().open_level(path));
    d.run.step(1);
    ASSERT_EQ(d.items().size(), 1u);
    EXPECT_EQ(text_of(*d.items()[0]), utf8);
    TextField* field = open_text_field(d, d.items()[0]);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->get_text(), utf8);
}

}  // namespace
}  // namespace pello::testing

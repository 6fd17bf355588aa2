/*
 * Types, moves the caret and uses the clipboard in single-line and multi-line text fields, then
 * checks text, caret and emitted signals. Key events go to whichever field holds the focus, so
 * each test depends on grabbing or clicking focus first. The single-line fixture also records
 * every text_changed signal, which shows when an edit changed nothing.
 */
#include <gtest/gtest.h>

#include "engine/ui/line_edit.h"
#include "engine/ui/text_edit.h"
#include "ui_fixture.h"

namespace pello {
namespace {

class LineEditTest : public UiFixture {
protected:
    // The base setup has to run first, because add needs its tree. The field is focused here, so
    // tests can type straight away.
    void SetUp() override {
        UiFixture::SetUp();
        edit = add<LineEdit>();
        edit->set_rect(Rect2(0, 0, 200, 16));
        edit->grab_focus();
        edit->connect("text_changed", nullptr, [this](const Array& a) { changes.push_back(a[0].as_string()); });
    }
    LineEdit* edit = nullptr;
    std::vector<std::string> changes;
};

TEST_F(LineEditTest, TypingEditsAtTheCaret) {
    type(U"helo");
    key(Key::Left);
    type(U"l");
    EXPECT_EQ(edit->get_text(), "hello");
    // The caret stood at 3, before the final o, and the inserted letter carries it to 4.
    EXPECT_EQ(edit->get_caret_position(), 4);
    key(Key::End);
    key(Key::Backspace);
    key(Key::Home);
    key(Key::Delete);
    EXPECT_EQ(edit->get_text(), "ell");
    EXPECT_EQ(changes.back(), "ell");
    // Four letters, the inserted one, Backspace and Delete make seven; moving the caret emits
    // nothing.
    EXPECT_EQ(changes.size(), 7u);
    std::string entered;
    edit->connect("text_entered", nullptr, [&](const Array& a) { entered = a[0].as_string(); });
    key(Key::Enter);
    EXPECT_EQ(entered, "ell");
}

TEST_F(LineEditTest, RefusedCharactersKeepTheCaretInPlace) {
    edit->allowed_characters = "0123456789";
    type(U"1a2");
    EXPECT_EQ(edit->get_text(), "12");
    EXPECT_EQ(edit->get_caret_position(), 2);
    EXPECT_EQ(changes.size(), 2u);  // the refused 'a' changed nothing
    // Pasting keeps what passes and leaves the caret after it.
    key(Key::Left);
    gui().set_clipboard("x3y4");
    key(Key::V, 0, KeyModifiers{false, true, false, false});
    // Left put the caret between 1 and 2. Of the pasted x3y4 only 34 passes, so the caret goes
    // from 1 to 3.
    EXPECT_EQ(edit->get_text(), "1342");
    EXPECT_EQ(edit->get_caret_position(), 3);
    // set_text moves the caret left by the refused characters that stood before it.
    edit->set_caret_position(4);
    // The caret at 4 has 1, a, 3 and b before it; two of those are refused, so it ends at 2.
    edit->set_text("1a3b42");
    EXPECT_EQ(edit->get_text(), "1342");
    EXPECT_EQ(edit->get_caret_position(), 2);
}

TEST_F(LineEditTest, MaxLengthCutsLikeAFilter) {
    edit->max_length = 3;
    type(U"abcd");
    EXPECT_EQ(edit->get_text(), "abc");
    // The limit also applies to text set from code, not just to typing.
    edit->set_text("wxyz");
    EXPECT_EQ(edit->get_text(), "wxy");
}

TEST_F(LineEditTest, SelectionAndClipboard) {
    type(U"héllo");
    KeyModifiers shift{true, false, false, false}, ctrl{false, true, false, false};
    key(Key::Home);
    key(Key::Right, 0, shift);
    key(Key::Right, 0, shift);
    // The caret moves by characters, not bytes: two steps cover é as well, although it takes two
    // bytes in UTF-8.
    EXPECT_EQ(edit->get_selected_text(), "hé");
    key(Key::X, 0, ctrl);
    EXPECT_EQ(gui().get_clipboard(), "hé");
    EXPECT_EQ(edit->get_text(), "llo");
    key(Key::End);
    key(Key::V, 0, ctrl);
    EXPECT_EQ(edit->get_text(), "llohé");
    key(Key::A, 0, ctrl);
    type(U"z");  // typing replaces the selection
    EXPECT_EQ(edit->get_text(), "z");
    // Copying here would put z on the clipboard; it must still hold the text cut earlier.
    edit->secret = true;
    key(Key::A, 0, ctrl);
    key(Key::C, 0, ctrl);
    EXPECT_EQ(gui().get_clipboard(), "hé");  // a secret field never copies
}

TEST_F(LineEditTest, KeysGoOnlyToTheFocusedField) {
    auto* other = add<LineEdit>();
    other->set_rect(Rect2(0, 20, 200, 16));
    type(U"a");
    // The second field covers y from 20 to 36, so this click moves the focus to it.
    click(Vector2(5, 25));
    EXPECT_TRUE(other->has_focus());
    type(U"b");
    EXPECT_EQ(edit->get_text(), "a");
    EXPECT_EQ(other->get_text(), "b");
}

class TextEditTest : public UiFixture {};

TEST_F(TextEditTest, LinesSplitAndJoin) {
    auto* t = add<TextEdit>();
    t->set_rect(Rect2(0, 0, 200, 60));
    t->grab_focus();
    type(U"ab");
    key(Key::Left);
    key(Key::Enter);
    // Left put the caret between the two letters, so Enter splits the line there and the caret
    // goes to the start of the new one.
    EXPECT_EQ(t->get_text(), "a\nb");
    EXPECT_EQ(t->get_caret_line(), 1);
    key(Key::Backspace);  // at the start of a line: joins it to the one above
    EXPECT_EQ(t->get_text(), "ab");
    t->set_text("long line\nx");
    t->set_caret(0, 8);
    key(Key::Down);  // the column is kept where the line allows
    EXPECT_EQ(t->get_caret_line(), 1);
    // Column 8 does not exist on the second line, which has one character, so the caret stops at
    // its end.
    EXPECT_EQ(t->get_caret_column(), 1);
    key(Key::End);
    key(Key::Delete);  // nothing after the last line
    EXPECT_EQ(t->get_text(), "long line\nx");
}

}  // namespace
}  // namespace pello

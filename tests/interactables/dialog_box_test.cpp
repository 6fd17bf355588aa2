// The dialog box: typing rate and its tags, skip and advance, key names, wrapping, portraits,
// and the swoop in and out.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/input/input_event.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/translation_server.h"
#include "engine/ui/utf8.h"
#include "tests/interactables/interactables_fixture.h"

namespace pello {
namespace {

using testing::dialog_box;
using testing::GameRun;
using testing::ROOM;
using testing::tap;

// Steps until `done` holds; the number of steps taken, or -1 after `limit`.
int steps_until(GameRun& run, const std::function<bool()>& done, int limit = 400) {
    // A step is taken before the condition is tested, so the smallest result is 1 even if the
    // condition held already. The return value can be compared directly with a step number.
    for (int i = 1; i <= limit; ++i) {
        run.step();
        if (done()) return i;
    }
    return -1;
}

// The step on which the shown text first ends with `tail`.
int step_showing(GameRun& run, DialogBox& box, const std::string& tail) {
    return steps_until(run, [&] {
        const std::string t = box.get_shown_text();
        // The length is tested first because the subtraction is unsigned: with a text shorter than
        // the tail it would wrap to a huge position and compare would throw.
        return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
    });
}

// At the starting speed of 0.5 a character comes every second step: the blank on step 1, H on step
// 3 and the final o on step 11. The star turns to "ready" one step after the last character.
TEST(DialogBox, TypesTheLeadingBlankFirstThenACharacterEveryTwoSteps) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    box.load_lines({"Hello"});
    std::vector<size_t> lengths;
    for (int i = 0; i < 11; ++i) {
        run.step();
        lengths.push_back(box.get_shown_text().size());
        if (i < 10) {
            EXPECT_EQ(box.get_star_animation(), "wait") << "step " << i + 1;
        }
    }
    EXPECT_EQ(lengths, (std::vector<size_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6}));
    EXPECT_EQ(box.get_shown_text(), " Hello");
    run.step();
    EXPECT_EQ(box.get_star_animation(), "ready");
}

TEST(DialogBox, SpeedTagHoldsForLaterDialogsUntilChanged) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    box.load_lines({"[@s,1]Hello"});
    // Step 1 shows the blank at the old speed and step 3 shows H, which applies the tag. The other
    // four letters then take one step each, giving 3 + 4 = 7.
    EXPECT_EQ(step_showing(run, box, "Hello"), 7) << "blank, then H with the tag, then one a step";
    EXPECT_EQ(box.text_speed, 1);
    box.load_lines({"Hi"});
    // Blank, H and i at one step each: the speed set by the previous dialog is still in force.
    EXPECT_EQ(step_showing(run, box, "Hi"), 3);
    // Back to 0.5 from the H on: the blank and the H took one step each, the i takes two.
    box.load_lines({"[@s,0.5]Hi"});
    EXPECT_EQ(step_showing(run, box, "Hi"), 4);
}

// At three characters a step, the end of the text can fall in the middle of a step. The full text
// is compared so that a skipped or doubled letter shows up.
TEST(DialogBox, FastSpeedTypesSeveralCharactersAStepWithoutDroppingAny) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    box.load_lines({"[@s,3]abcdefghij"});
    ASSERT_GT(step_showing(run, box, "j"), 0);
    EXPECT_EQ(box.get_shown_text(), " abcdefghij");
}

TEST(DialogBox, PauseTagDelaysTheSecondCharacterAfterItByPauseOverSpeed) {
    GameRun plain(ROOM);
    DialogBox& a = dialog_box(plain);
    // The plain line carries a tag in the same place, so the two runs differ by the pause alone.
    a.load_lines({"a[@/]bc"});
    const int without = step_showing(plain, a, "c");

    GameRun paused(ROOM);
    DialogBox& b = dialog_box(paused);
    b.load_lines({"a[@p,10]bc"});
    const int with = step_showing(paused, b, "c");
    // A pause of 10 at the speed of 0.5 lasts 10 / 0.5 = 20 steps.
    EXPECT_EQ(with - without, 20);
    EXPECT_EQ(b.get_shown_text(), " abc") << "box tags never show";
}

TEST(DialogBox, SkipShowsTheLineAtOnceButKeepsThePauseAndNeverAdvances) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    box.load_lines({"a[@p,10][color=#ff0000]long[/color] line", "next"});
    run.step(6);  // the pause has started
    ASSERT_GT(box.pause_time, 0);
    // The action stays down until the release further on, so the 30 steps after this also prove
    // that holding skip does not move to the next line.
    run.press("skip");
    run.step();
    // The colour tags are absent too: the shown text holds visible characters only.
    EXPECT_EQ(box.get_shown_text(), " along line");
    run.step(30);
    EXPECT_EQ(box.line_index, 0) << "skip does not advance";
    run.release("skip");
    const double pause_left = box.pause_time;
    EXPECT_GT(pause_left, 0) << "the pause ran on only while typing";
    tap(run, "interact");
    EXPECT_EQ(box.line_index, 1);
    // The rest of the pause runs out before the next line types.
    const int steps = int(std::ceil(pause_left / box.text_speed));
    run.step(steps - 1);
    EXPECT_EQ(box.get_shown_text(), "");
    // Goes one step past the computed end of the pause, where the blank that leads the next line
    // must be showing.
    run.step(2);
    EXPECT_EQ(box.get_shown_text(), " ");
}

TEST(DialogBox, InteractAdvancesThenClosesReleasingThePlayerAndSwoopsOut) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    PlayerCharacter& p = *run.player();
    // Set by hand so that closing the box has something to undo: the lock must be cleared and
    // read_pos_x must stop being finite.
    p.locked = true;
    p.read_pos_x = p.get_global_position().x;
    box.load_lines({"One", "Two"});
    std::vector<double> tops;
    for (int i = 0; i < 14; ++i) {
        run.step();
        tops.push_back(box.get_margin(Control::SIDE_TOP));
    }
    // The top margin starts at -5 and covers most of the way to -80 in the first few steps, then
    // eases in. The values are whole numbers, which allows an exact comparison.
    EXPECT_EQ(tops, (std::vector<double>{-5, -45, -59, -65, -69, -72, -74, -75, -77, -77, -78, -79, -79, -80}));
    tap(run, "interact");
    EXPECT_EQ(box.line_index, 1);
    EXPECT_TRUE(box.active);
    ASSERT_GT(step_showing(run, box, "Two"), 0);
    // The star becomes ready one step after the last character, so the tap comes when the line is
    // finished. As this is the last line, the tap closes the box.
    run.step();
    tap(run, "interact");
    EXPECT_FALSE(box.active);
    EXPECT_FALSE(p.locked);
    EXPECT_FALSE(std::isfinite(p.read_pos_x));
    EXPECT_EQ(box.get_margin(Control::SIDE_TOP), -5);
    run.step();
    EXPECT_NEAR(box.get_margin(Control::SIDE_TOP), -37.14, 0.01);
    // One step has been checked since closing, so this reaches step 131 with the box still
    // visible, and the next step hides it.
    run.step(130);
    EXPECT_TRUE(box.is_visible());
    run.step();
    EXPECT_FALSE(box.is_visible()) << "hidden 132 steps after closing";
}

TEST(DialogBox, LoadingDuringTheSwoopOutReopensAtOnce) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    box.load_lines({"x"});
    run.step(10);
    tap(run, "interact");
    // Well inside the 132 steps of the closing swoop, so the box is inactive but not yet hidden
    // when new lines arrive.
    run.step(20);
    ASSERT_FALSE(box.active);
    box.load_lines({"again"});
    run.step();
    EXPECT_TRUE(box.active);
    EXPECT_EQ(box.get_margin(Control::SIDE_TOP), -5) << "the swoop starts over";
}

TEST(DialogBox, LinesAreTranslatedBeforeTheKeyNamesGoIn) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    run.tree.service<TranslationServer>().set_locale("es");
    box.load_lines({"Press [@b,dive] while running to dive forward.", "Not in any table."});
    // The lookup needs the sentence with its tag intact. Had the key name gone in first, the text
    // would read "Press Down while..." and no longer match the table entry. No step is run, so
    // loading alone must prepare the line.
    EXPECT_EQ(box.raw_line, "Pulsa Down mientras corres para lanzarte hacia delante.");
    box.say_line(1);
    EXPECT_EQ(box.raw_line, "Not in any table.") << "shown as written";
}

TEST(DialogBox, KeyNamesAreTheFirstBindingOfTheAction) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    EXPECT_EQ(box.insert_keybind_strings("Press [@b,jump] to jump."), "Press Space to jump.");
    InputMap& map = run.tree.get_input().get_input_map();
    map.action_erase_events("jump");
    map.action_add_event("jump", InputEvent::make_key(Key::K, true));
    // Two tags in one string are both replaced, and the rebound key shows at once because the name
    // is looked up on each call.
    EXPECT_EQ(box.insert_keybind_strings("[@b,jump]/[@b,spin]"), "K/X");
    // An action with nothing bound keeps its name in the sentence.
    map.action_erase_events("jump");
    EXPECT_EQ(box.insert_keybind_strings("[@b,jump]!"), "jump!");
}

// Every row of a wrapped line, without its leading blank and with tags removed.
std::vector<std::string> rows_of(const std::string& wrapped) {
    std::vector<std::string> rows;
    std::stringstream in(wrapped);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

TEST(DialogBox, WrapsBeforeTheWordThatCrossesTheLimit) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    const std::string line =
        "The quick brown fox jumps over the lazy dog and keeps on running across the wide green "
        "hills until the sun goes down behind the far mountains";
    // The label's own font is used for measuring, so the widths summed here are those of the text
    // as the box draws it.
    std::shared_ptr<Font> font =
        dynamic_cast<RichTextLabel*>(box.get_node_or_null("Text"))->get_theme_font("normal_font");
    ASSERT_TRUE(font);
    for (int offset : {0, 40}) {
        box.width_offset = offset;
        const double limit = 295 + offset;
        const std::vector<std::string> rows = rows_of(box.refresh_returns(line));
        // With a single row the check for early breaks would have nothing to compare.
        ASSERT_GT(rows.size(), 1u);
        std::string joined;
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i][0], ' ') << "every row starts with a blank";
            // Each row's words, measured with one blank before each, stay under the limit,
            // and the next row's first word would have crossed it.
            double width = 0;
            std::stringstream words(rows[i]);
            for (std::string w; words >> w;) width += font->get_string_width(" " + w);
            // The width is the sum of separately measured words, each with its blank. Measuring
            // the whole row in one call could give a different total.
            EXPECT_LT(width, limit) << "row " << i;
            if (i + 1 < rows.size()) {
                std::stringstream next(rows[i + 1]);
                std::string first;
                next >> first;
                // Together with the check above this pins each break to one place: the row fits,
                // and one more word would reach the limit. A width equal to the limit already
                // wraps.
                EXPECT_GE(width + font->get_string_width(" " + first), limit) << "row " << i << " broke early";
            }
            std::stringstream ws(rows[i]);
            for (std::string w; ws >> w;) joined += (joined.empty() ? "" : " ") + w;
        }
        EXPECT_EQ(joined, line) << "no word lost or split";
    }
}

TEST(DialogBox, AWordBeforeAnExplicitBreakStaysOnItsRowAndTagsTakeNoRoom) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    const std::string filler(40, 'm');
    // The blank is added after an explicit break as well as at the start of the text.
    EXPECT_EQ(box.refresh_returns("ab\ncd"), " ab\n cd");
    // The long word ends its row with a break of its own: it is never moved.
    const std::vector<std::string> rows = rows_of(box.refresh_returns("short " + filler + "\nend"));
    // Moving the long word down to a row of its own would give three rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], " short " + filler);
    // Tags around words are not measured: a tagged line wraps like the plain one.
    const std::string plain = "one two three four five six seven eight nine ten eleven twelve thirteen";
    const std::string tagged = "[color=#ff0000][b]one[/b][/color] two three four five six seven eight nine ten eleven twelve thirteen";
    EXPECT_EQ(rows_of(box.refresh_returns(plain)).size(), rows_of(box.refresh_returns(tagged)).size());
}

// The portrait tag sits before the S, so it takes effect when typing reaches that letter, not on
// loading. Until then the box keeps its layout without a portrait.
TEST(DialogBox, PortraitTagsShowFacesAndMoveTheLayout) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    box.load_lines({"[@c,varro,1]Sad.[@c] Gone."});
    run.step();
    EXPECT_EQ(box.get_margin(Control::SIDE_LEFT), -158) << "no portrait yet";
    run.step(6);
    EXPECT_TRUE(box.is_portrait_shown());
    EXPECT_EQ(box.get_portrait_face(), "sad");
    ASSERT_TRUE(box.character_id);
    EXPECT_EQ(*box.character_id, "varro");
    EXPECT_EQ(box.get_margin(Control::SIDE_LEFT), -138);
    ASSERT_GT(step_showing(run, box, "Gone."), 0);
    EXPECT_FALSE(box.is_portrait_shown());
    EXPECT_EQ(box.get_margin(Control::SIDE_LEFT), -138) << "the layout stays";
    // The width is still 320, so showing the portrait moved both edges right by 20 instead of
    // narrowing the box.
    EXPECT_EQ(box.get_margin(Control::SIDE_RIGHT) - box.get_margin(Control::SIDE_LEFT), 320);
}

TEST(DialogBox, BadTagsAreReportedAndTheDialogGoesOn) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    // Taken before loading, so that only messages caused by this dialog are counted.
    const int lines = run.singleton().line_count;
    box.load_lines({"[@c,nobody]Hi [@q,1][@t,nostyle][@c,varro,9]there [unclosed"});
    ASSERT_GT(step_showing(run, box, "[unclosed"), 0);
    // Tags with an unknown name or argument vanish from the text, while a bracket that is never
    // closed is typed as ordinary characters.
    EXPECT_EQ(box.get_shown_text(), " Hi there [unclosed");
    EXPECT_EQ(run.singleton().line_count, lines + 1) << "the unknown character is logged once";
    EXPECT_TRUE(box.is_portrait_shown()) << "and still shown";
    EXPECT_EQ(box.get_style(), "talk");
    run.step();
    EXPECT_EQ(box.get_star_animation(), "ready");
}

TEST(DialogBox, TagsSkippedOverTakeNoEffect) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    box.load_lines({"Hi [@w,40][@n,Mo]there"});
    // Pressed before the first step, so the line is completed before typing reaches either tag. A
    // pause that has already started is different: it survives a skip.
    run.press("skip");
    run.step();
    EXPECT_EQ(box.get_shown_text(), " Hi there");
    EXPECT_EQ(box.width_offset, 0);
    EXPECT_EQ(box.character_name, "");
}

TEST(DialogBox, NameWidthAndStyleTagsApplyWhenReached) {
    GameRun run(ROOM);
    DialogBox& box = dialog_box(run);
    box.load_lines({"[@n,Mopsi][@w,40][@t,sign]Hey"});
    ASSERT_GT(step_showing(run, box, "Hey"), 0);
    run.step();
    EXPECT_EQ(box.character_name, "Mopsi");
    EXPECT_EQ(box.get_style(), "sign");
    // The base width of 320 grows by 40, half on each side: the left edge goes from -158 to -178
    // and the right edge from 162 to 182.
    EXPECT_EQ(box.get_margin(Control::SIDE_RIGHT) - box.get_margin(Control::SIDE_LEFT), 360);
    EXPECT_EQ(box.get_margin(Control::SIDE_LEFT), -178);
}

}  // namespace
}  // namespace pello

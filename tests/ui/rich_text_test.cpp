/*
 * Takes marked-up text through three stages: a document that turns bracket tags into paragraphs of
 * styled runs, a layout step that turns a paragraph, a font set and a width into glyphs and lines,
 * and a label that is checked by its draw commands, line count and scroll. Document tests compare
 * strings built by describe. Layout tests use the tiny font from mono, whose widths can be worked
 * out by hand. Label tests need the scene tree that UiFixture sets up.
 */
#include <gtest/gtest.h>

#include "engine/ui/pixel_font.h"
#include "engine/ui/rich_text_document.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace pello {
namespace {

// One line per run: "text|#color|flags" where flags are b, i, u, c (centred).
std::string describe(const RichTextDocument& d) {
    // Paragraphs are joined with "/" and flags are written in a fixed order (colour, b, i, u, c),
    // so expected strings must keep that order.
    std::string out;
    for (size_t p = 0; p < d.paragraphs().size(); ++p) {
        if (p) out += "/";
        for (const TextRun& r : d.paragraphs()[p].runs) {
            out += "[" + utf8_encode(r.text);
            if (r.style.has_color) out += "|#" + r.style.color.to_html(false);
            if (r.style.bold) out += "|b";
            if (r.style.italic) out += "|i";
            if (r.style.underline) out += "|u";
            if (r.style.align == TextAlign::CENTER) out += "|c";
            out += "]";
        }
    }
    return out;
}

TEST(RichTextDocumentTest, ParsesMarkupIntoStyledRuns) {
    struct Case {
        const char* markup;
        const char* runs;
    };
    const Case cases[] = {
        {"plain", "[plain]"},
        {"a[color=#f28d7c]red[/color]b", "[a][red|#f28d7c][b]"},
        {"[b]bold [i]both[/i][/b] none", "[bold |b][both|b|i][ none]"},
        // Closing an outer tag closes what was opened inside it.
        {"[color=#ff0000][b]x[/color]y", "[x|#ff0000|b][y]"},
        {"[center]mid[/center]\nleft", "[mid|c]/[left]"},
        {"[u]under[/u]", "[under|u]"},
        // Not markup: shown as written.
        {"[foo]x[/foo]", "[[foo]x[/foo]]"},
        {"a [ b", "[a [ b]"},
        {"[/b]x", "[[/b]x]"},
        {"[color=nope]x", "[[color=nope]x]"},
        {"[lb]b[rb]", "[[b]]"},
    };
    for (const Case& c : cases) {
        // A new document for each row, because open tags carry over from one append to the next.
        RichTextDocument d;
        d.append_bbcode(c.markup);
        EXPECT_EQ(describe(d), c.runs) << c.markup;
    }
    // A '[' right before a tag is text; the tag still applies.
    RichTextDocument d;
    d.append_bbcode("[[b]x]");
    EXPECT_EQ(d.get_parsed_text(), "[x]");
    // The bold run is the last one, since the leading '[' comes before the tag and stays unstyled.
    EXPECT_TRUE(d.paragraphs()[0].runs.back().style.bold);
}

TEST(RichTextDocumentTest, OpenTagsStayOpenAcrossAppends) {
    // The dialog box types a line one character at a time inside a colour tag.
    RichTextDocument d;
    d.append_bbcode("[color=#00ff00]");
    d.add_text("h");
    d.add_text("i");
    EXPECT_EQ(d.open_tag_count(), 1);
    d.pop();
    d.add_text("!");
    // Two add_text calls in the same style end up in one run. The count of 3 below covers "h", "i"
    // and "!" but no tag characters.
    EXPECT_EQ(describe(d), "[hi|#00ff00][!]");
    EXPECT_EQ(d.get_total_character_count(), 3);
    d.clear();
    EXPECT_EQ(d.open_tag_count(), 0);
    EXPECT_EQ(d.get_parsed_text(), "");
}

TEST(RichTextDocumentTest, AppendingReportsOnlyTheLastParagraphChanged) {
    RichTextDocument d;
    d.append_bbcode("one\ntwo\n");
    // Sets the baseline for changes. The second break already opened an empty paragraph 2, so
    // "three" fills that one and leaves 0 and 1 untouched.
    d.mark_laid_out();
    d.append_bbcode("three");
    EXPECT_EQ(d.first_changed_paragraph(), 2u);
}

std::shared_ptr<PixelFont> mono() {
    // Every glyph 2 wide plus 1 spacing: advance 3; blank 3.
    std::string src = "rows 1\nbaseline 1\nspacing 1\nspace 3\n";
    for (char c = 'a'; c <= 'z'; ++c) src += std::string("glyph ") + c + " ##\n";
    src += "glyph ? ##\n";
    std::string err;
    auto f = PixelFont::parse(src, "mono.font", &err);
    EXPECT_TRUE(f) << err;
    return f;
}

TEST(TextLayoutTest, WrapsAtBlanksAndCutsOverlongWords) {
    FontSet fonts{mono(), nullptr, nullptr, nullptr};
    fonts.complete();
    // Rebuilds the text of a line from its glyph range, so a blank dropped at a break is missing
    // from the result.
    auto lines_of = [&](const char* text, real_t width) {
        TextParagraph p;
        p.runs.push_back(TextRun{utf8_decode(text), TextStyle{}});
        ParagraphLayout l = TextLayout::layout(p, fonts, width, true);
        std::vector<std::string> out;
        for (const LaidLine& line : l.lines) {
            std::u32string s;
            for (int i = line.first_glyph; i < line.first_glyph + line.glyph_count; ++i) s += l.glyphs[size_t(i)].c;
            out.push_back(utf8_encode(s));
        }
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(lines_of("ab cd ef", 15), (V{"ab cd", "ef"}));   // "ab cd" is exactly 15
    // One pixel too narrow for "ab cd", and "cd ef" needs 15 as well, so no two words share a
    // line.
    EXPECT_EQ(lines_of("ab cd ef", 14), (V{"ab", "cd", "ef"}));
    EXPECT_EQ(lines_of("abcdefgh", 9), (V{"abc", "def", "gh"}));  // no blank to break at
    EXPECT_EQ(lines_of("ab   cd", 6), (V{"ab", "cd"}));          // blanks at a break vanish
    EXPECT_EQ(lines_of("ab cd ef", 0), (V{"ab cd ef"}));         // no width: one line
}

TEST(TextLayoutTest, CentredLinesSitInTheMiddleOfTheirWidth) {
    FontSet fonts{mono(), nullptr, nullptr, nullptr};
    fonts.complete();
    TextParagraph p;
    p.align = TextAlign::CENTER;
    p.runs.push_back(TextRun{U"ab", TextStyle{}});
    ParagraphLayout l = TextLayout::layout(p, fonts, 20, true);
    // The 6 is two advances of 3, so the spacing after the last glyph counts towards the line's
    // width.
    EXPECT_EQ(l.glyphs[0].pen.x, 7);  // (20 - 6) / 2
}

class RichTextLabelTest : public UiFixture {};

TEST_F(RichTextLabelTest, VisibleCharactersLimitWhatIsDrawn) {
    auto* r = add<RichTextLabel>();
    r->set_size(Vector2(300, 100));
    r->set_bbcode("[color=#ff0000]Hello[/color] world");
    // Updates first so that the commands reflect the latest settings. A quad is two triangles,
    // hence six indices, and each visible glyph takes one quad.
    auto quads = [&] {
        r->update();
        size_t n = 0;
        for (const DrawCommand& c : r->get_draw_commands()) n += c.indices.size() / 6;
        return n;
    };
    EXPECT_EQ(quads(), 10u);  // the blank draws nothing
    // The limit counts shown characters, not markup: 3 leaves "Hel" although the source begins
    // with a long tag.
    r->set_visible_characters(3);
    EXPECT_EQ(quads(), 3u);
    r->set_visible_characters(0);
    EXPECT_EQ(quads(), 0u);
}

TEST_F(RichTextLabelTest, LogGrowsAndFollowsTheEnd) {
    auto* log = add<RichTextLabel>();
    log->set_size(Vector2(200, 48));
    log->set_scroll_following(true);
    for (int i = 0; i < 20; ++i) log->append_bbcode("[color=#f9e8e8]line " + std::to_string(i) + "[/color]\n");
    EXPECT_EQ(log->get_line_count(), 21);  // the trailing break starts an empty line
    // No scroll call is made, so following alone has to bring the bottom of the content level with
    // the bottom of the 48 pixel high label.
    EXPECT_EQ(log->get_scroll(), log->get_content_height() - 48);
}

}  // namespace
}  // namespace pello

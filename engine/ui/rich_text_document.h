#pragma once
// RichTextDocument: styled text built from markup or from push/pop calls.
//
// The text is a list of paragraphs (split at line breaks), each a list of runs of one style.
// Styles come from a stack of open tags, so text can be built piecemeal: the dialog box
// appends an opening tag, then types the text one character at a time, then closes it; the
// console appends whole marked-up lines. Markup:
//   [color=#rrggbb] (also #rgb, #rrggbbaa and a few names)  [b]  [i]  [u]  [center]  [right]
//   [/tag] closes the innermost open tag of that kind (and any opened after it)
//   [lb] and [rb] write '[' and ']'
// Anything else in brackets, a closing tag with nothing to close, and a '[' without a ']'
// are shown as written, so mistyped markup is visible instead of eating text.
//
// Every change bumps `version()`, and `first_changed_paragraph()` tells a layout cache how
// much of its work is still good: appending to the end re-lays only the last paragraph.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace pello {

enum class TextAlign : uint8_t { LEFT, CENTER, RIGHT };

struct TextStyle {
    Color color{1, 1, 1, 1};
    bool has_color = false;  // false: the control's default colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::LEFT;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::u32string text;
    TextStyle style;
};

struct TextParagraph {
    std::vector<TextRun> runs;
    TextAlign align = TextAlign::LEFT;  // the style's alignment when the paragraph began
    int char_count() const;
};

class RichTextDocument {
public:
    enum class TagKind : uint8_t { COLOR, BOLD, ITALIC, UNDERLINE, ALIGN };

    RichTextDocument();

    // Parses markup and appends it; tags left open stay open for later text.
    void append_bbcode(std::string_view markup);
    // Appends plain text in the current style (no markup).
    void add_text(std::string_view utf8);
    void add_text(std::u32string_view text);
    void newline() { add_text(U"\n"); }

    void push_color(Color c);
    void push_bold() { push(TagKind::BOLD); }
    void push_italic() { push(TagKind::ITALIC); }
    void push_underline() { push(TagKind::UNDERLINE); }
    void push_align(TextAlign align);
    // Closes the innermost open tag; nothing when none is open.
    void pop();
    void pop_all();
    int open_tag_count() const { return int(stack_.size()); }

    // Empties the text and closes every tag.
    void clear();

    const std::vector<TextParagraph>& paragraphs() const { return paragraphs_; }
    // Characters of text, line breaks not counted (what visible_characters counts).
    int get_total_character_count() const { return total_chars_; }
    // The text without markup, paragraphs joined by line breaks.
    std::string get_parsed_text() const;

    uint64_t version() const { return version_; }
    // Lowest paragraph index changed since the last mark_laid_out().
    size_t first_changed_paragraph() const { return first_changed_; }
    void mark_laid_out() { first_changed_ = paragraphs_.size(); }

    // Parses "#rrggbb"-style and named colours as the [color] tag does.
    static bool parse_color(std::string_view text, Color& out);

private:
    struct Tag {
        TagKind kind;
        Color color;
        TextAlign align = TextAlign::LEFT;
    };

    void push(TagKind kind);
    void push_tag(Tag tag);
    void touch(size_t paragraph);
    TextStyle current_style() const;
    // False when `tag` (without brackets) is not markup; then it is shown as text.
    bool apply_tag(std::string_view tag);

    std::vector<TextParagraph> paragraphs_;
    std::vector<Tag> stack_;
    int total_chars_ = 0;
    uint64_t version_ = 0;
    size_t first_changed_ = 0;
};

}  // namespace pello

/*
 * Builds styled paragraphs from markup or direct calls. Markup is cut into tags and plain
 * stretches; tags change a stack of open styles, and text takes the style that stack gives at the
 * moment it is added. All text ends up in one add routine, which splits it at line breaks, merges
 * equal neighbouring runs and keeps the character count and change marker up to date. Between
 * calls the paragraph list holds at least one entry, which lets the code use its last element
 * unchecked.
 */
#include "engine/ui/rich_text_document.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace pello {

int TextParagraph::char_count() const {
    int n = 0;
    for (const TextRun& r : runs) n += int(r.text.size());
    return n;
}

RichTextDocument::RichTextDocument() { paragraphs_.emplace_back(); }

// Keeps the lowest index since the last layout: with 3 paragraphs laid out the marker is 3, and
// appending to the last one lowers it to 2.
void RichTextDocument::touch(size_t paragraph) {
    ++version_;
    first_changed_ = std::min(first_changed_, paragraph);
}

// Walks from the outermost tag inwards, so the innermost colour or alignment wins: red then blue
// gives blue, and popping blue brings red back.
TextStyle RichTextDocument::current_style() const {
    TextStyle s;
    for (const Tag& t : stack_) {
        switch (t.kind) {
            case TagKind::COLOR:
                s.color = t.color;
                s.has_color = true;
                break;
            case TagKind::BOLD: s.bold = true; break;
            case TagKind::ITALIC: s.italic = true; break;
            case TagKind::UNDERLINE: s.underline = true; break;
            case TagKind::ALIGN: s.align = t.align; break;
        }
    }
    return s;
}

void RichTextDocument::add_text(std::string_view utf8) { add_text(utf8_decode(utf8)); }

void RichTextDocument::add_text(std::u32string_view text) {
    if (text.empty()) return;
    TextStyle style = current_style();
    // Marks the paragraph that is last before the append; those added by line breaks come after it
    // and so are covered too.
    touch(paragraphs_.size() - 1);
    size_t start = 0;
    // On an empty document, "ab\n\nc" leaves the paragraphs "ab", an empty one and "c", and a
    // character count of 3.
    while (start <= text.size()) {
        size_t nl = text.find(U'\n', start);
        std::u32string_view piece = text.substr(start, nl == std::u32string_view::npos ? std::u32string_view::npos : nl - start);
        if (!piece.empty()) {
            TextParagraph& p = paragraphs_.back();
            if (p.runs.empty()) p.align = style.align;
            // Text typed one character at a time in one style extends the last run instead of
            // making a run per character.
            if (!p.runs.empty() && p.runs.back().style == style) {
                p.runs.back().text += piece;
            } else {
                p.runs.push_back(TextRun{std::u32string(piece), style});
            }
            total_chars_ += int(piece.size());
        }
        if (nl == std::u32string_view::npos) break;
        paragraphs_.emplace_back();
        paragraphs_.back().align = style.align;
        start = nl + 1;
    }
}

void RichTextDocument::push_tag(Tag tag) {
    stack_.push_back(tag);
    // A paragraph with no text yet takes the alignment opened at its start.
    if (tag.kind == TagKind::ALIGN && paragraphs_.back().runs.empty()) paragraphs_.back().align = tag.align;
}

void RichTextDocument::push(TagKind kind) { push_tag(Tag{kind, Color(), TextAlign::LEFT}); }
void RichTextDocument::push_color(Color c) { push_tag(Tag{TagKind::COLOR, c, TextAlign::LEFT}); }
void RichTextDocument::push_align(TextAlign align) { push_tag(Tag{TagKind::ALIGN, Color(), align}); }

void RichTextDocument::pop() {
    if (!stack_.empty()) stack_.pop_back();
}

void RichTextDocument::pop_all() { stack_.clear(); }

void RichTextDocument::clear() {
    paragraphs_.clear();
    paragraphs_.emplace_back();
    stack_.clear();
    total_chars_ = 0;
    // Counts on instead of restarting at 0, so a cache holding an older version number still sees
    // a difference.
    ++version_;
    first_changed_ = 0;
}

std::string RichTextDocument::get_parsed_text() const {
    std::u32string out;
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i) out += U'\n';
        for (const TextRun& r : paragraphs_[i].runs) out += r.text;
    }
    return utf8_encode(out);
}

bool RichTextDocument::parse_color(std::string_view text, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named NAMES[] = {
        {"white", Color(1, 1, 1)},  {"black", Color(0, 0, 0)},    {"red", Color(1, 0, 0)},
        {"green", Color(0, 1, 0)},  {"blue", Color(0, 0, 1)},     {"yellow", Color(1, 1, 0)},
        {"aqua", Color(0, 1, 1)},   {"gray", Color(0.5f, 0.5f, 0.5f)}, {"orange", Color(1, 0.65f, 0)},
    };
    for (const Named& n : NAMES) {
        if (text == n.name) {
            out = n.color;
            return true;
        }
    }
    // Requires the '#', so bare hex digits are refused; out keeps its old value whenever false is
    // returned.
    if (text.empty() || text[0] != '#') return false;
    std::optional<Color> c = Color::from_html(text);
    if (!c) return false;
    out = *c;
    return true;
}

bool RichTextDocument::apply_tag(std::string_view tag) {
    if (tag == "lb" || tag == "rb") {
        add_text(tag == "lb" ? U"[" : U"]");
        return true;
    }
    if (!tag.empty() && tag[0] == '/') {
        std::string_view name = tag.substr(1);
        TagKind kind;
        if (name == "color") kind = TagKind::COLOR;
        else if (name == "b") kind = TagKind::BOLD;
        else if (name == "i") kind = TagKind::ITALIC;
        else if (name == "u") kind = TagKind::UNDERLINE;
        else if (name == "center" || name == "right") kind = TagKind::ALIGN;
        else return false;
        for (size_t i = stack_.size(); i-- > 0;) {
            if (stack_[i].kind == kind) {
                // Drops the match and the tags opened after it: with b, color and i open, [/color]
                // leaves just b.
                stack_.resize(i);
                return true;
            }
        }
        return false;
    }
    if (tag == "b") push_bold();
    else if (tag == "i") push_italic();
    else if (tag == "u") push_underline();
    else if (tag == "center") push_align(TextAlign::CENTER);
    else if (tag == "right") push_align(TextAlign::RIGHT);
    else if (tag.substr(0, 6) == "color=") {
        Color c;
        if (!parse_color(tag.substr(6), c)) return false;
        push_color(c);
    } else {
        return false;
    }
    return true;
}

void RichTextDocument::append_bbcode(std::string_view markup) {
    size_t i = 0;
    std::string pending;  // plain text waiting to be added in the current style
    auto flush = [&] {
        if (!pending.empty()) add_text(pending);
        pending.clear();
    };
    while (i < markup.size()) {
        char c = markup[i];
        if (c == '[') {
            size_t close = markup.find(']', i + 1);
            // A '[' that meets another '[' before any ']' is plain text: in "[x [b]y" the first is
            // shown and the scan goes on to open [b].
            size_t reopen = markup.find('[', i + 1);
            if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close)) {
                std::string_view tag = markup.substr(i + 1, close - i - 1);
                // Earlier text must go in before the tag alters the stack, or it would take the
                // new style. If the tag is refused, its '[' starts the next pending stretch.
                flush();
                if (apply_tag(tag)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += c;
        ++i;
    }
    flush();
}

}  // namespace pello

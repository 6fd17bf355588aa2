/*
 * Turns a text key into laid-out lines and paints them. Setters that affect the layout go through
 * changed, while purely visual ones only ask for a redraw. The layout is a cache: relayout
 * rebuilds it on demand, and the measuring methods and _draw call it before reading layout_.
 * Vertical placement, line separation and the visible character limit are applied on top of that
 * cache.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/glyph_batch.h"
#include "engine/ui/utf8.h"

namespace pello {

// Ignoring the mouse lets the pointer reach the control beneath the text.
Label::Label() { set_mouse_filter(MOUSE_FILTER_IGNORE); }
// Sets the field directly: dirty_ starts out true, so the first measurement or draw lays the text
// out anyway.
Label::Label(std::string text) : Label() { text_ = std::move(text); }

void Label::bind(ClassBinder<Label>& b) {
    b.property("text", &Label::get_text, &Label::set_text)
        .property("align", [](const Label& l) { return int(l.align_); }, [](Label& l, int a) { l.set_align(TextAlign(a)); })
        .property("valign", [](const Label& l) { return int(l.valign_); }, [](Label& l, int v) { l.set_valign(VAlign(v)); })
        .property("autowrap", &Label::get_autowrap, &Label::set_autowrap)
        .property("uppercase", &Label::is_uppercase, &Label::set_uppercase)
        .property("auto_translate", &Label::is_auto_translating, &Label::set_auto_translate)
        .property("visible_characters", &Label::get_visible_characters, &Label::set_visible_characters)
        .property("shadow_color", &Label::get_shadow_color, &Label::set_shadow_color)
        .method("get_line_count", &Label::get_line_count)
        .method("get_line_height", &Label::get_line_height);
}

// The flag is raised first, so that a size query following minimum_size_changed lays out afresh
// instead of reading the old lines.
void Label::changed() {
    dirty_ = true;
    minimum_size_changed();
    update();
}

// Unchanged text returns early, so a caller may set it each frame without forcing a new layout.
void Label::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}
void Label::set_align(TextAlign a) {
    align_ = a;
    changed();
}
// Applied in _draw as a shift of the whole block, so the lines stay valid, unlike align, which is
// built into the glyph positions.
void Label::set_valign(VAlign v) {
    valign_ = v;
    update();
}
void Label::set_autowrap(bool w) {
    autowrap_ = w;
    changed();
}
void Label::set_uppercase(bool u) {
    uppercase_ = u;
    changed();
}
void Label::set_auto_translate(bool on) {
    auto_translate_ = on;
    changed();
}
// Limits painting only. Size and line breaks still follow the full text, so nothing moves as
// characters are revealed. Zero shows none and any negative number shows all.
void Label::set_visible_characters(int n) {
    visible_chars_ = n;
    update();
}
void Label::set_shadow_color(Color color) {
    shadow_color_ = color;
    update();
}
void Label::set_outline_color(Color color) {
    outline_color_ = color;
    update();
}

// Translation comes first because text_ is the lookup key; upper-casing it beforehand would look
// up a different key.
std::string Label::get_displayed_text() const {
    std::string s = auto_translate_ ? tr(text_) : text_;
    return uppercase_ ? utf8_to_upper(s) : s;
}

void Label::relayout() const {
    std::shared_ptr<Font> font = get_theme_font("font");
    real_t width = autowrap_ ? get_size().x : 0;
    // Rebuilds when marked dirty or when the wrap width or font differs. Unwrapped text records
    // width 0, so a resize reaches it only through the dirty_ flag set in _engine_notification.
    if (!dirty_ && width == laid_width_ && fonts_.normal == font) return;
    fonts_ = FontSet{font, nullptr, nullptr, nullptr};
    layout_.clear();
    laid_width_ = width;
    dirty_ = false;
    if (!font) return;
    std::u32string text = utf8_decode(get_displayed_text());
    size_t start = 0;
    // Each newline ends a paragraph. "ab\ncd" yields "ab" from 0 to 2, then "cd" from 3. Empty
    // pieces still add a paragraph, without runs, so "a\n\nb" makes three and empty text makes
    // one.
    while (true) {
        size_t nl = text.find(U'\n', start);
        TextParagraph p;
        p.align = align_;
        std::u32string piece = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (!piece.empty()) p.runs.push_back(TextRun{piece, TextStyle{}});
        // Alignment needs a width to align within, wrapping or not.
        layout_.push_back(TextLayout::layout(p, fonts_, autowrap_ ? width : get_size().x, autowrap_));
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
}

int Label::get_line_count() const {
    relayout();
    int n = 0;
    for (const ParagraphLayout& p : layout_) n += int(p.lines.size());
    return n;
}

real_t Label::get_line_height() const {
    std::shared_ptr<Font> f = get_theme_font("font");
    return f ? f->get_height() + get_theme_constant("line_separation") : 0;
}

real_t Label::get_content_height() const {
    relayout();
    real_t h = 0;
    int lines = 0;
    for (const ParagraphLayout& p : layout_) {
        h += p.height;
        lines += int(p.lines.size());
    }
    // Separation lies between lines only: three lines totalling 30 with a separation of 2 give 34.
    // The max keeps an empty layout, as without a font, from going negative.
    return h + std::max(0, lines - 1) * get_theme_constant("line_separation");
}

int Label::get_total_character_count() const {
    relayout();
    int n = 0;
    for (const ParagraphLayout& p : layout_) n += p.char_count;
    return n;
}

Vector2 Label::_get_minimum_size() const {
    std::shared_ptr<Font> f = get_theme_font("font");
    if (!f) return Vector2();
    // The height is the one at the current width, which is why a resize has to announce a new
    // minimum size when wrapping.
    if (autowrap_) return Vector2(1, get_content_height());
    relayout();
    real_t w = 0;
    for (const ParagraphLayout& p : layout_) w = std::max(w, p.width);
    return Vector2(w, get_content_height());
}

void Label::_draw() {
    relayout();
    if (!fonts_.normal) return;
    Color color = get_theme_color("font_color");
    real_t sep = get_theme_constant("line_separation");
    real_t content = get_content_height();
    real_t y = 0;
    // Rounded down to keep the text on whole pixels: 21 high with content of 10 starts at 5.
    // Content taller than the label gives a negative start and spills over both edges.
    if (valign_ == VALIGN_CENTER) y = std::floor((get_size().y - content) / 2);
    if (valign_ == VALIGN_BOTTOM) y = get_size().y - content;
    struct Placed {
        Vector2 pen;
        char32_t c;
    };
    // Positions are gathered once because the outline, shadow and text passes below each walk all
    // of them.
    std::vector<Placed> placed;
    int shown = 0;
    for (const ParagraphLayout& p : layout_) {
        for (const LaidLine& line : p.lines) {
            for (int i = line.first_glyph; i < line.first_glyph + line.glyph_count; ++i) {
                // The count runs on across lines and paragraphs: with a limit of 5 and lines of 3
                // and 4 glyphs, the second line shows 2.
                if (visible_chars_ >= 0 && shown >= visible_chars_) break;
                const LaidGlyph& g = p.glyphs[size_t(i)];
                placed.push_back({Vector2(g.pen.x, g.pen.y + y), g.c});
                ++shown;
            }
            // Glyph positions know nothing of the separation, so y gathers it line by line and
            // then the paragraph's height. Two one-line paragraphs 10 high with a separation of 2
            // start 12 apart.
            y += sep;
        }
        y += p.height;
    }
    // Outline and shadow go under every glyph, not only under their own: neighbouring
    // glyphs may touch.
    GlyphBatch batch;
    if (outline_color_.a > 0) {
        for (const Placed& g : placed)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy) fonts_.normal->draw_char(batch, g.pen + Vector2(dx, dy), g.c, outline_color_);
    }
    if (shadow_color_.a > 0)
        for (const Placed& g : placed) fonts_.normal->draw_char(batch, g.pen + Vector2(1, 1), g.c, shadow_color_);
    for (const Placed& g : placed) fonts_.normal->draw_char(batch, g.pen, g.c, color);
    batch.flush(*this);
}

void Label::_engine_notification(int what) {
    Super::_engine_notification(what);
    if (what == NOTIFICATION_RESIZED || what == NOTIFICATION_THEME_CHANGED || what == NOTIFICATION_TRANSLATION_CHANGED) {
        // The cache holds translated text and positions aligned to the old width, so each of these
        // events makes it stale, even when not wrapping.
        dirty_ = true;
        if (what == NOTIFICATION_RESIZED && autowrap_) minimum_size_changed();
        update();
    }
}

}  // namespace pello

/*
 * Edits one line of text held as code points, so caret, selection and scrolling work in whole
 * characters and UTF-8 appears only where text enters or leaves. Input events become caret moves,
 * erasures or calls to insert_filtered(), and an edit made by the user ends in changed(), which
 * redraws and emits the signal. The caret and both selection ends are indices from 0 to the text
 * length, and equal ends mean no selection. shown() supplies the string that is both measured and
 * drawn, so clicks and drawing agree in secret fields too. _draw() also moves the scroll offset
 * that caret_at_x() reads at the next click.
 */
#include "engine/ui/line_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_batch.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/style_box.h"
#include "engine/ui/utf8.h"

namespace pello {

LineEdit::LineEdit() {
    set_focus_mode(FOCUS_ALL);
}

void LineEdit::bind(ClassBinder<LineEdit>& b) {
    // The limits below are bound as plain fields: assigning one does not filter the text again, it
    // takes effect at the next insertion or set_text().
    b.property("text", &LineEdit::get_text, [](LineEdit& l, std::string t) { l.set_text(t); })
        .field("placeholder_text", &LineEdit::placeholder_text)
        .field("editable", &LineEdit::editable)
        .field("secret", &LineEdit::secret)
        .field("max_length", &LineEdit::max_length)
        .field("allowed_characters", &LineEdit::allowed_characters)
        .property("caret_position", &LineEdit::get_caret_position, &LineEdit::set_caret_position, PropertyUsage::NONE)
        .method("select_all", &LineEdit::select_all)
        .method("clear", &LineEdit::clear)
        .signal("text_changed", {"new_text"})
        .signal("text_entered", {"new_text"});
}

std::string LineEdit::get_text() const { return utf8_encode(text_); }

bool LineEdit::accepts(char32_t c) const {
    if (c < 32 || c == 127) return false;  // control characters never enter a one-line field
    // The list is searched as code points, so with "0123456789" the letter 'a' is refused. The
    // custom filter sees a character only after it has passed both earlier tests.
    if (!allowed_characters.empty() && utf8_decode(allowed_characters).find(c) == std::u32string::npos) return false;
    return !character_filter || character_filter(c);
}

void LineEdit::set_text(std::string_view text) {
    std::u32string in = utf8_decode(text);
    std::u32string out;
    // The old caret index is applied to the incoming text and reduced for each dropped character
    // before it. With letters allowed, caret 3 and "a1b2", dropping '1' gives caret 2, while '2'
    // at index 3 does not count, so "ab" ends with the caret at 2.
    int caret = caret_;
    for (size_t i = 0; i < in.size(); ++i) {
        bool keep = accepts(in[i]) && (max_length <= 0 || int(out.size()) < max_length);
        if (keep) out += in[i];
        else if (int(i) < caret_) --caret;
    }
    text_ = std::move(out);
    caret_ = std::clamp(caret, 0, int(text_.size()));
    sel_from_ = sel_to_ = caret_;
    update();
}

void LineEdit::set_caret_position(int pos) {
    caret_ = std::clamp(pos, 0, int(text_.size()));
    sel_from_ = sel_to_ = caret_;
    update();
}

void LineEdit::select(int from, int to) {
    int n = int(text_.size());
    sel_from_ = std::clamp(from, 0, n);
    sel_to_ = std::clamp(to, 0, n);
    caret_ = sel_to_;
    update();
}

void LineEdit::select_all() { select(0, int(text_.size())); }
void LineEdit::deselect() {
    sel_from_ = sel_to_ = caret_;
    update();
}

std::string LineEdit::get_selected_text() const {
    return utf8_encode(text_.substr(size_t(get_selection_from()), size_t(get_selection_to() - get_selection_from())));
}

void LineEdit::changed() {
    // Callers must have settled text, caret and selection before this, because signal handlers run
    // from here and may read them or set the text again.
    update();
    emit_signal("text_changed", get_text());
}

bool LineEdit::insert_filtered(std::u32string_view text) {
    bool changed = false;
    // The selection goes first, so the room it frees counts towards max_length. Its removal alone
    // makes the result true, even when no character is kept afterwards.
    if (has_selection()) {
        int a = get_selection_from(), b = get_selection_to();
        text_.erase(size_t(a), size_t(b - a));
        caret_ = a;
        changed = true;
    }
    for (char32_t c : text) {
        // A refused character is skipped and later ones still get their turn, but a full field
        // ends the loop. With max_length 5, "abc" and the caret at 3, inserting "d-ef" with '-'
        // refused gives "abcde" and caret 5.
        if (!accepts(c)) continue;
        if (max_length > 0 && int(text_.size()) >= max_length) break;
        text_.insert(text_.begin() + caret_, c);
        ++caret_;
        changed = true;
    }
    sel_from_ = sel_to_ = caret_;
    return changed;
}

void LineEdit::insert_text_at_caret(std::string_view text) {
    if (insert_filtered(utf8_decode(text))) changed();
}

void LineEdit::delete_selection() {
    if (!has_selection()) return;
    int a = get_selection_from(), b = get_selection_to();
    text_.erase(size_t(a), size_t(b - a));
    caret_ = sel_from_ = sel_to_ = a;
    changed();
}

void LineEdit::copy() {
    // Secret text must not reach the clipboard; cut() likewise leaves it in place.
    if (!has_selection() || secret) return;
    if (GuiRoot* gui = get_gui()) gui->set_clipboard(get_selected_text());
}

void LineEdit::cut() {
    if (!editable) return;
    copy();
    if (!secret) delete_selection();
}

void LineEdit::paste() {
    if (!editable) return;
    // Pasting takes the same filter as typing, so line breaks, being below 32, drop out: "a",
    // newline, "b" arrives as "ab".
    if (GuiRoot* gui = get_gui()) insert_text_at_caret(gui->get_clipboard());
}

void LineEdit::clear() {
    bool had = !text_.empty();
    text_.clear();
    caret_ = sel_from_ = sel_to_ = 0;
    scroll_x_ = 0;
    if (had) changed();
}

void LineEdit::move_caret(int pos, bool extend) {
    pos = std::clamp(pos, 0, int(text_.size()));
    if (!extend) {
        // Moving without Shift from a selection lands on its edge.
        sel_from_ = sel_to_ = caret_ = pos;
    } else {
        // The anchor is set only when a selection starts. Later extending moves shift just the
        // moving end, which may cross the anchor; the getters sort the two.
        if (!has_selection()) sel_from_ = caret_;
        sel_to_ = caret_ = pos;
    }
    update();
}

// One star per code point keeps the indices of the shown string equal to those of text_.
std::u32string LineEdit::shown() const { return secret ? std::u32string(text_.size(), U'*') : text_; }

int LineEdit::caret_at_x(real_t x) const {
    std::shared_ptr<Font> f = get_theme_font("font");
    auto style = get_theme_stylebox("normal");
    if (!f) return 0;
    // The pen starts where the first character is drawn, left of the margin by the scroll offset.
    // A hit in the left half of a character puts the caret before it, in the right half after it:
    // with no margin or scroll and characters 6 wide, x = 8 gives 1 and x = 10 gives 2.
    real_t pen = (style ? style->content_margin_left : 0) - scroll_x_;
    std::u32string s = shown();
    for (size_t i = 0; i < s.size(); ++i) {
        real_t w = f->get_char_width(s[i]);
        if (x < pen + w / 2) return int(i);
        pen += w;
    }
    return int(s.size());
}

void LineEdit::_gui_input(InputEvent& event) {
    if (event.is_mouse_button() && event.button_index == MouseButton::Left && event.pressed) {
        move_caret(caret_at_x(event.position.x), event.modifiers.shift);
        accept_event();
        return;
    }
    // A drag extends from the anchor left by the press, since the press without Shift set both
    // ends to the same index.
    if (event.is_mouse_motion() && (event.button_mask & 1)) {
        move_caret(caret_at_x(event.position.x), true);
        accept_event();
        return;
    }
    if (!event.is_key() || !event.pressed) return;
    const KeyModifiers& m = event.modifiers;
    int n = int(text_.size());
    switch (event.keycode) {
        case Key::Left:
            if (has_selection() && !m.shift) move_caret(get_selection_from(), false);
            else move_caret(caret_ - 1, m.shift);
            break;
        case Key::Right:
            if (has_selection() && !m.shift) move_caret(get_selection_to(), false);
            else move_caret(caret_ + 1, m.shift);
            break;
        case Key::Home: move_caret(0, m.shift); break;
        case Key::End: move_caret(n, m.shift); break;
        case Key::Backspace:
            if (!editable) break;
            if (has_selection()) {
                delete_selection();
            } else if (caret_ > 0) {
                text_.erase(size_t(caret_ - 1), 1);
                // The erased index was counted from the old caret, so the caret moves after the
                // erasure, and the signal comes last to report the final state.
                move_caret(caret_ - 1, false);
                changed();
            }
            break;
        case Key::Delete:
            if (!editable) break;
            if (has_selection()) {
                delete_selection();
            } else if (caret_ < n) {
                text_.erase(size_t(caret_), 1);
                changed();
            }
            break;
        case Key::Enter:
        case Key::KpEnter: emit_signal("text_entered", get_text()); break;
        default:
            // Ctrl together with Alt is left to the typing path below, because AltGr characters
            // are commonly reported that way. Returning here, instead of breaking, leaves the
            // event unaccepted for others.
            if (m.ctrl && !m.alt) {
                if (event.keycode == Key::A) select_all();
                else if (event.keycode == Key::C) copy();
                else if (event.keycode == Key::X) cut();
                else if (event.keycode == Key::V) paste();
                else return;  // other shortcuts belong to the game
                break;
            }
            if (event.unicode == 0 || !editable) return;
            // A refused character is still consumed: it was typed into this field.
            if (insert_filtered(std::u32string(1, event.unicode))) changed();
            break;
    }
    accept_event();
}

Vector2 LineEdit::_get_minimum_size() const {
    std::shared_ptr<Font> f = get_theme_font("font");
    auto style = get_theme_stylebox("normal");
    // Room for four wide letters, or a fixed size when there is no font, plus what the style
    // needs.
    Vector2 m(f ? f->get_char_width(U'M') * 4 : 20, f ? f->get_height() : 10);
    return m + (style ? style->get_minimum_size() : Vector2());
}

void LineEdit::_draw() {
    Rect2 rect(Vector2(), get_size());
    auto style = get_theme_stylebox("normal");
    if (style) style->draw(*this, rect);
    if (has_focus())
        if (auto f = get_theme_stylebox("focus")) f->draw(*this, rect);
    std::shared_ptr<Font> font = get_theme_font("font");
    if (!font) return;
    Rect2 content = style ? style->content_rect(rect) : rect;
    std::u32string s = shown();
    // Keep the caret inside the box.
    real_t caret_x = font->get_string_width(std::u32string_view(s).substr(0, size_t(caret_)));
    // The caret is one pixel wide, hence the 1. With a content width of 100 and caret_x at 120 the
    // scroll becomes 21, and the caret is drawn in column 99, the last one.
    if (caret_x - scroll_x_ > content.size.x - 1) scroll_x_ = caret_x - content.size.x + 1;
    if (caret_x < scroll_x_) scroll_x_ = caret_x;
    real_t y = content.position.y + std::floor((content.size.y - font->get_height()) / 2);
    GlyphBatch back, glyphs;
    if (s.empty() && !placeholder_text.empty() && !has_focus()) {
        font->draw_string(glyphs, Vector2(content.position.x, y), utf8_decode(tr(placeholder_text)),
                          get_theme_color("font_color_disabled"));
    }
    Color text_color = editable ? get_theme_color("font_color") : get_theme_color("font_color_disabled");
    real_t x = content.position.x - scroll_x_;
    int a = get_selection_from(), b = get_selection_to();
    for (size_t i = 0; i < s.size(); ++i) {
        real_t w = font->get_char_width(s[i]);
        // A character that only partly fits is left out whole, so text never spills over the box
        // edges and needs no clipping.
        bool inside = x >= content.position.x && x + w <= content.end().x;
        if (inside && int(i) >= a && int(i) < b) {
            back.add_rect(Rect2(x, y, w, font->get_height()), get_theme_color("selection_color"));
        }
        if (inside) font->draw_char(glyphs, Vector2(x, y + font->get_ascent()), s[i], text_color);
        x += w;
    }
    if (has_focus() && editable) {
        real_t cx = content.position.x + caret_x - scroll_x_;
        glyphs.add_rect(Rect2(cx, y, 1, font->get_height()), get_theme_color("caret_color"));
    }
    // The selection batch is flushed first so that its rectangles lie under the characters and the
    // caret.
    back.flush(*this);
    glyphs.flush(*this);
}

}  // namespace pello

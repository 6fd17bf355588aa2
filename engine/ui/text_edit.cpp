/*
 * Edits multi-line text kept as one UTF-32 string per line, without the line breaks. The caret is
 * line_ and column_, and a selection runs from sel_anchor_ to the caret in either direction. Input
 * arrives in _gui_input(), which moves the caret through set_caret() or edits through
 * erase_range() and insert_text_at_caret(). User edits finish in changed(), which scrolls to the
 * caret, redraws and emits the signal. The code relies on lines_ holding at least one line, if
 * only an empty one.
 */
#include "engine/ui/text_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/glyph_batch.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/style_box.h"
#include "engine/ui/utf8.h"

namespace pello {

TextEdit::TextEdit() { set_focus_mode(FOCUS_ALL); }

void TextEdit::bind(ClassBinder<TextEdit>& b) {
    b.property("text", &TextEdit::get_text, [](TextEdit& t, std::string s) { t.set_text(s); })
        .field("readonly", &TextEdit::readonly)
        .field("max_length", &TextEdit::max_length)
        .signal("text_changed");
}

std::string TextEdit::get_text() const {
    std::u32string all;
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Breaks go between lines and not after the last, so text ending in a break has an empty
        // last line and comes back unchanged.
        if (i) all += U'\n';
        all += lines_[i];
    }
    return utf8_encode(all);
}

void TextEdit::set_text(std::string_view text) {
    // Starts with one empty line, so even empty text leaves a line for the caret.
    lines_.assign(1, std::u32string());
    for (char32_t c : utf8_decode(text)) {
        if (c == U'\n') lines_.emplace_back();
        else if (c != U'\r') lines_.back() += c;
    }
    // The old caret may lie outside the new text. No text_changed is emitted for text set this
    // way.
    line_ = column_ = first_line_ = 0;
    has_sel_ = false;
    update();
}

std::string TextEdit::get_line(int line) const {
    return line >= 0 && line < int(lines_.size()) ? utf8_encode(lines_[size_t(line)]) : std::string();
}

void TextEdit::set_caret(int line, int column) {
    // The line is settled first because the column's limit is that line's length. The selection is
    // left alone, so callers can extend it by moving the caret.
    line_ = std::clamp(line, 0, int(lines_.size()) - 1);
    column_ = std::clamp(column, 0, int(lines_[size_t(line_)].size()));
    ensure_caret_visible();
    update();
}

int TextEdit::total_chars() const {
    // Each break counts as one character: the lines "ab" and "c" give 1 + 2 + 1 = 4.
    int n = int(lines_.size()) - 1;
    for (const auto& l : lines_) n += int(l.size());
    return n;
}

void TextEdit::erase_range(Pos a, Pos b) {
    if (b < a) std::swap(a, b);
    std::u32string tail = lines_[size_t(b.line)].substr(size_t(b.column));
    lines_[size_t(a.line)].resize(size_t(a.column));
    lines_[size_t(a.line)] += tail;
    lines_.erase(lines_.begin() + a.line + 1, lines_.begin() + b.line + 1);
    line_ = a.line;
    column_ = a.column;
}

// Returns true only when text was removed, which tells the caller whether to call changed(). The
// selection flag is cleared either way, also when the anchor equals the caret.
bool TextEdit::delete_selection() {
    if (!has_sel_) return false;
    has_sel_ = false;
    Pos caret{line_, column_};
    if (caret == sel_anchor_) return false;
    erase_range(sel_anchor_, caret);
    return true;
}

void TextEdit::changed() {
    ensure_caret_visible();
    update();
    emit_signal("text_changed");
}

void TextEdit::insert_text_at_caret(std::string_view text) {
    if (readonly) return;
    // Done first, so that the room freed by the selection counts towards max_length.
    bool any = delete_selection();
    for (char32_t c : utf8_decode(text)) {
        if (c == U'\r' || (c < 32 && c != U'\n' && c != U'\t')) continue;
        // Tested per character, so a long paste is cut at the limit: with max_length 5 and "abc"
        // present, "wxyz" adds only "wx".
        if (max_length > 0 && total_chars() >= max_length) break;
        if (c == U'\n') {
            // A break splits the line at the caret, and what follows the caret becomes the next
            // line.
            std::u32string tail = lines_[size_t(line_)].substr(size_t(column_));
            lines_[size_t(line_)].resize(size_t(column_));
            lines_.insert(lines_.begin() + line_ + 1, tail);
            ++line_;
            column_ = 0;
        } else {
            lines_[size_t(line_)].insert(size_t(column_), 1, c);
            ++column_;
        }
        any = true;
    }
    // One signal for the whole insertion. It is also sent when a selection was removed but no
    // character was added.
    if (any) changed();
}

void TextEdit::select_all() {
    sel_anchor_ = Pos{0, 0};
    line_ = int(lines_.size()) - 1;
    // The caret moves to the end, but the view stays where it is.
    column_ = int(lines_.back().size());
    has_sel_ = true;
    update();
}

std::string TextEdit::get_selected_text() const {
    if (!has_sel_) return {};
    Pos a = sel_anchor_, b{line_, column_};
    if (b < a) std::swap(a, b);
    std::u32string out;
    for (int l = a.line; l <= b.line; ++l) {
        const std::u32string& s = lines_[size_t(l)];
        // The first line starts at a's column and the last stops before b's; lines in between are
        // taken whole.
        size_t from = l == a.line ? size_t(a.column) : 0;
        size_t to = l == b.line ? size_t(b.column) : s.size();
        out += s.substr(from, to - from);
        if (l != b.line) out += U'\n';
    }
    return utf8_encode(out);
}

int TextEdit::visible_lines() const {
    std::shared_ptr<Font> f = get_theme_font("font");
    auto style = get_theme_stylebox("normal");
    real_t h = get_size().y - (style ? style->get_minimum_size().y : 0);
    // Counts whole rows: 46 pixels of room and a font height of 12 give 3. At least 1 is returned,
    // so the scrolling arithmetic still works in a tiny box.
    return std::max(1, int(h / (f ? f->get_height() : 10)));
}

void TextEdit::ensure_caret_visible() {
    if (line_ < first_line_) first_line_ = line_;
    if (line_ >= first_line_ + visible_lines()) first_line_ = line_ - visible_lines() + 1;
}

void TextEdit::_gui_input(InputEvent& event) {
    std::shared_ptr<Font> font = get_theme_font("font");
    if (event.is_mouse_button() && event.pressed) {
        if (event.button_index == MouseButton::WheelUp || event.button_index == MouseButton::WheelDown) {
            int max_first = std::max(0, int(lines_.size()) - visible_lines());
            // Moves the view only. The caret may leave it until the next caret move or edit brings
            // it back.
            first_line_ = std::clamp(first_line_ + (event.button_index == MouseButton::WheelUp ? -3 : 3), 0, max_first);
            update();
            accept_event();
        } else if (event.button_index == MouseButton::Left && font) {
            auto style = get_theme_stylebox("normal");
            Vector2 off = style ? style->get_offset() : Vector2();
            // Clicks above or below the text land on the nearest existing line.
            int l = std::clamp(first_line_ + int((event.position.y - off.y) / font->get_height()), 0, int(lines_.size()) - 1);
            real_t x = off.x;
            int col = 0;
            for (char32_t c : lines_[size_t(l)]) {
                real_t w = font->get_char_width(c);
                // Picks the gap nearest to the click. With characters 8 wide, a click 13 pixels
                // into the line is past the second one's middle at 12, so the caret goes after it.
                if (event.position.x < x + w / 2) break;
                x += w;
                ++col;
            }
            has_sel_ = false;
            set_caret(l, col);
            accept_event();
        }
        return;
    }
    if (!event.is_key() || !event.pressed) return;
    const KeyModifiers& m = event.modifiers;
    // Moves the caret for the navigation keys. With shift held, the first move anchors a selection
    // at the old caret, so this must precede set_caret(); without shift the selection is dropped.
    // Targets may be out of range, as Up on the first line is, because set_caret() clamps them.
    auto move = [&](int l, int c) {
        if (m.shift && !has_sel_) {
            has_sel_ = true;
            sel_anchor_ = Pos{line_, column_};
        } else if (!m.shift) {
            has_sel_ = false;
        }
        set_caret(l, c);
    };
    int len = int(lines_[size_t(line_)].size());
    switch (event.keycode) {
        case Key::Left:
            if (column_ > 0) move(line_, column_ - 1);
            else if (line_ > 0) move(line_ - 1, int(lines_[size_t(line_ - 1)].size()));
            break;
        case Key::Right:
            if (column_ < len) move(line_, column_ + 1);
            else if (line_ + 1 < int(lines_.size())) move(line_ + 1, 0);
            break;
        case Key::Up: move(line_ - 1, column_); break;
        case Key::Down: move(line_ + 1, column_); break;
        case Key::Home: move(line_, 0); break;
        case Key::End: move(line_, len); break;
        case Key::Enter:
        case Key::KpEnter: insert_text_at_caret("\n"); break;
        case Key::Backspace:
            if (readonly) break;
            if (delete_selection()) {
                changed();
            } else if (column_ > 0 || line_ > 0) {
                Pos to{line_, column_};
                // At column 0 the range covers just the break before this line, so "ab" and "cd"
                // join as "abcd" with the caret at (0, 2).
                Pos from = column_ > 0 ? Pos{line_, column_ - 1} : Pos{line_ - 1, int(lines_[size_t(line_ - 1)].size())};
                erase_range(from, to);
                changed();
            }
            break;
        case Key::Delete:
            if (readonly) break;
            if (delete_selection()) {
                changed();
            } else if (column_ < len || line_ + 1 < int(lines_.size())) {
                Pos from{line_, column_};
                // At the end of a line the range is the break after it, which pulls the next line
                // up.
                Pos to = column_ < len ? Pos{line_, column_ + 1} : Pos{line_ + 1, 0};
                erase_range(from, to);
                changed();
            }
            break;
        default:
            // Ctrl with Alt is let through to text input, because AltGr can arrive as that pair.
            if (m.ctrl && !m.alt) {
                GuiRoot* gui = get_gui();
                if (event.keycode == Key::A) select_all();
                else if (event.keycode == Key::C && gui && has_sel_) gui->set_clipboard(get_selected_text());
                else if (event.keycode == Key::X && gui && has_sel_ && !readonly) {
                    // Copied first, since delete_selection() clears the selection.
                    gui->set_clipboard(get_selected_text());
                    if (delete_selection()) changed();
                } else if (event.keycode == Key::V && gui) insert_text_at_caret(gui->get_clipboard());
                else return;
                break;
            }
            // Keys that give no character are left unaccepted, and so is typing into a readonly
            // field.
            if (event.unicode == 0 || readonly) return;
            insert_text_at_caret(utf8_encode(std::u32string(1, event.unicode)));
            break;
    }
    accept_event();
}

Vector2 TextEdit::_get_minimum_size() const {
    auto style = get_theme_stylebox("normal");
    std::shared_ptr<Font> f = get_theme_font("font");
    // Room for two lines of text plus the style's margins.
    return Vector2(40, f ? f->get_height() * 2 : 20) + (style ? style->get_minimum_size() : Vector2());
}

void TextEdit::_draw() {
    Rect2 rect(Vector2(), get_size());
    auto style = get_theme_stylebox("normal");
    if (style) style->draw(*this, rect);
    if (has_focus())
        if (auto f = get_theme_stylebox("focus")) f->draw(*this, rect);
    std::shared_ptr<Font> font = get_theme_font("font");
    if (!font) return;
    Rect2 content = style ? style->content_rect(rect) : rect;
    Color text = readonly ? get_theme_color("font_color_disabled") : get_theme_color("font_color");
    Color sel = get_theme_color("selection_color");
    // Sorts copies of the two ends; the anchor itself may lie after the caret.
    Pos a = sel_anchor_, b{line_, column_};
    if (b < a) std::swap(a, b);
    // Two batches, so that the selection can be flushed first and lie under the glyphs and the
    // caret.
    GlyphBatch back, glyphs;
    int rows = visible_lines();
    real_t lh = font->get_height();
    for (int r = 0; r < rows && first_line_ + r < int(lines_.size()); ++r) {
        int l = first_line_ + r;
        real_t y = content.position.y + r * lh;
        real_t x = content.position.x;
        const std::u32string& s = lines_[size_t(l)];
        // Runs one step past the last character, so the caret can be drawn at the end of a line
        // and on an empty one.
        for (int c = 0; c <= int(s.size()); ++c) {
            if (has_focus() && l == line_ && c == column_ && !readonly) {
                glyphs.add_rect(Rect2(x, y, 1, lh), get_theme_color("caret_color"));
            }
            if (c == int(s.size())) break;
            real_t w = font->get_char_width(s[size_t(c)]);
            // Lines are not wrapped; a row stops at the first character that would cross the right
            // edge.
            if (x + w > content.end().x) break;
            Pos p{l, c};
            // The end is exclusive: a selection from column 1 to 3 marks columns 1 and 2.
            if (has_sel_ && !(p < a) && p < b) back.add_rect(Rect2(x, y, w, lh), sel);
            font->draw_char(glyphs, Vector2(x, y + font->get_ascent()), s[size_t(c)], text);
            x += w;
        }
    }
    back.flush(*this);
    glyphs.flush(*this);
}

}  // namespace pello

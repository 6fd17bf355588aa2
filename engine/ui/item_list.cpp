/*
 * Keeps rows of text with a selected index and a first visible row, and turns clicks, wheel
 * notches and interface actions into selection, activation and scrolling. Pointer and key input
 * both go through select and activate, which refuse disabled, unselectable and out-of-range rows,
 * so the signals carry only usable indices. Painting, hit testing and scrolling share
 * get_row_height and visible_rows; a change to either moves all three together. The box look comes
 * from the LineEdit theme entries.
 */
#include "engine/ui/item_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_batch.h"
#include "engine/ui/style_box.h"
#include "engine/ui/utf8.h"

namespace pello {

ItemList::ItemList() { set_focus_mode(FOCUS_ALL); }

void ItemList::bind(ClassBinder<ItemList>& b) {
    // Reading gives the texts alone; writing rebuilds the list through clear, so colours, disabled
    // flags, selection and scroll position are lost.
    b.property(
         "items",
         [](const ItemList& l) {
             std::vector<std::string> out;
             for (const Item& it : l.items_) out.push_back(it.text);
             return out;
         },
         [](ItemList& l, std::vector<std::string> items) {
             l.clear();
             for (std::string& t : items) l.add_item(std::move(t));
         })
        .method("add_item", [](ItemList& l, std::string t) { return l.add_item(std::move(t)); })
        .method("clear", &ItemList::clear)
        .method("select", &ItemList::select)
        .method("get_selected", &ItemList::get_selected)
        .signal("item_selected", {"index"})
        .signal("item_activated", {"index"});
}

int ItemList::add_item(std::string text, bool selectable) {
    items_.push_back(Item{std::move(text), selectable, false, false, Color()});
    update();
    return int(items_.size()) - 1;
}

void ItemList::clear() {
    items_.clear();
    selected_ = -1;
    first_row_ = 0;
    update();
}

// The reference points into items_, so adding or clearing items can leave it dangling; copy the
// text to keep it.
const std::string& ItemList::get_item_text(int index) const {
    static const std::string empty;
    return index >= 0 && index < int(items_.size()) ? items_[size_t(index)].text : empty;
}

void ItemList::set_item_color(int index, Color c) {
    if (index < 0 || index >= int(items_.size())) return;
    items_[size_t(index)].has_color = true;
    items_[size_t(index)].color = c;
    update();
}

void ItemList::set_item_disabled(int index, bool d) {
    if (index < 0 || index >= int(items_.size())) return;
    items_[size_t(index)].disabled = d;
    update();
}

// An index outside the list counts as disabled. select and activate rely on this as their bounds
// check, which also means select(-1) does not drop the selection.
bool ItemList::is_item_disabled(int index) const {
    return index < 0 || index >= int(items_.size()) || items_[size_t(index)].disabled || !items_[size_t(index)].selectable;
}

// One pixel above and one below the font's height; _draw offsets the baseline by the upper one.
real_t ItemList::get_row_height() const {
    std::shared_ptr<Font> f = get_theme_font("font");
    return (f ? f->get_height() : 10) + 2;
}

// Whole rows only: a height of 100 less 8 for the style, at 12 a row, gives 7. At least 1, so
// scrolling still has a row to work with in a tiny box.
int ItemList::visible_rows() const {
    auto style = get_theme_stylebox("normal", "LineEdit");
    real_t h = get_size().y - (style ? style->get_minimum_size().y : 0);
    return std::max(1, int(h / get_row_height()));
}

// Scrolls by the least needed. With 7 rows visible from row 3, asking for row 12 gives 12 - 7 + 1
// = 6, so rows 6 to 12 show.
void ItemList::ensure_visible(int index) {
    if (index < 0) return;
    if (index < first_row_) first_row_ = index;
    if (index >= first_row_ + visible_rows()) first_row_ = index - visible_rows() + 1;
    update();
}

// Selecting the current row again is silent. The index is stored before the signal goes out, so a
// handler calling get_selected sees the new row; ensure_visible also requests the redraw.
void ItemList::select(int index) {
    if (index == selected_ || is_item_disabled(index)) return;
    selected_ = index;
    ensure_visible(index);
    emit_signal("item_selected", index);
}

void ItemList::activate(int index) {
    if (is_item_disabled(index)) return;
    emit_signal("item_activated", index);
}

int ItemList::row_at(Vector2 p) const {
    auto style = get_theme_stylebox("normal", "LineEdit");
    Vector2 off = style ? style->get_offset() : Vector2();
    // Points above the first row are refused here because the int cast below rounds toward zero
    // and would turn a slightly negative offset into the first row.
    if (p.x < 0 || p.x >= get_size().x || p.y < off.y) return -1;
    // With an offset of 4, rows of 12 and row 5 on top, y = 30 gives int(26 / 12) = 2, so row 7.
    int row = first_row_ + int((p.y - off.y) / get_row_height());
    if (row - first_row_ >= visible_rows() || row >= int(items_.size())) return -1;
    return row;
}

void ItemList::_gui_input(InputEvent& event) {
    if (event.is_mouse_button() && event.pressed) {
        // The last allowed top row, so scrolling stops once the final item shows: 10 items with 7
        // visible give 3.
        int max_first = std::max(0, int(items_.size()) - visible_rows());
        if (event.button_index == MouseButton::WheelUp || event.button_index == MouseButton::WheelDown) {
            first_row_ = std::clamp(first_row_ + (event.button_index == MouseButton::WheelUp ? -3 : 3), 0, max_first);
            update();
            accept_event();
            return;
        }
        if (event.button_index == MouseButton::Left) {
            int row = row_at(event.position);
            if (row >= 0 && !is_item_disabled(row)) {
                // Must be read before select, which makes the row current and would turn a first
                // click into an activation.
                bool again = row == selected_;
                select(row);
                // activate checks the row again, so a handler of "item_selected" that empties the
                // list leaves nothing to activate.
                if (again || event.double_click || activate_on_click) activate(row);
            }
            accept_event();
        }
        return;
    }
    SceneTree* tree = get_tree();
    if (!tree || !event.is_pressed()) return;
    const InputMap& map = tree->get_input().get_input_map();
    auto is = [&](const char* a) { return map.has_action(a) && map.event_is_action(event, a); };
    int dir = is("ui_down") ? 1 : is("ui_up") ? -1 : 0;
    if (dir != 0) {
        // Steps over disabled rows and stops at the ends without wrapping. With nothing selected
        // (-1), down starts at row 0, while up starts at -2 and does nothing.
        for (int i = selected_ + dir; i >= 0 && i < int(items_.size()); i += dir) {
            if (!is_item_disabled(i)) {
                select(i);
                break;
            }
        }
        // Consumed even when the selection could not move; otherwise the same action would go on
        // to move the focus out of the list.
        accept_event();
    } else if (is("ui_accept") && selected_ >= 0) {
        activate(selected_);
        accept_event();
    }
}

void ItemList::_draw() {
    auto style = get_theme_stylebox("normal", "LineEdit");
    Rect2 rect(Vector2(), get_size());
    if (style) style->draw(*this, rect);
    if (has_focus())
        if (auto f = get_theme_stylebox("focus", "LineEdit")) f->draw(*this, rect);
    std::shared_ptr<Font> font = get_theme_font("font");
    if (!font) return;
    Rect2 content = style ? style->content_rect(rect) : rect;
    real_t rh = get_row_height();
    Color text = get_theme_color("font_color"), dim = get_theme_color("font_color_disabled");
    Color sel = get_theme_color("selection_color");
    // Two batches, so that every selection bar is flushed before any glyph and lies under the
    // text.
    GlyphBatch back, glyphs;
    int rows = visible_rows();
    for (int r = 0; r < rows && first_row_ + r < int(items_.size()); ++r) {
        const Item& it = items_[size_t(first_row_ + r)];
        real_t y = content.position.y + r * rh;
        if (first_row_ + r == selected_) back.add_rect(Rect2(content.position.x, y, content.size.x, rh), sel);
        Color c = it.disabled || !it.selectable ? dim : (it.has_color ? it.color : text);
        // Cut rows that are too long at the box's edge, one whole glyph at a time.
        std::u32string s = utf8_decode(it.text);
        real_t x = content.position.x + 1, limit = content.end().x - 1;
        for (char32_t ch : s) {
            real_t adv = font->get_char_width(ch);
            if (x + adv > limit) break;
            font->draw_char(glyphs, Vector2(x, y + 1 + font->get_ascent()), ch, c);
            x += adv;
        }
    }
    back.flush(*this);
    glyphs.flush(*this);
}

}  // namespace pello

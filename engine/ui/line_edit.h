#pragma once
// LineEdit: a one-line text field (the console input, the feedback form, designer fields).
//
// Editing: typed characters, Backspace/Delete, Left/Right/Home/End (with Shift to select),
// Ctrl+A, Ctrl+C/X/V through GuiRoot's clipboard; Enter reports "text_entered". Every change
// reports "text_changed".
//
// Character filtering: `allowed_characters` (when not empty) and `character_filter` (when
// set) decide which characters may be in the text. Refused characters are dropped from
// typing, pasting and set_text alike, and the caret keeps its place in what remains: after
// an insertion it sits after the last character kept; after set_text it moves left by the
// number of refused characters that stood before it. `max_length` (0 = none) cuts what does
// not fit the same way.

#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/control.h"

namespace pello {

class LineEdit : public Control {
    PELLO_CLASS(LineEdit, Control)

public:
    LineEdit();
    static void bind(ClassBinder<LineEdit>& b);

    std::string get_text() const;
    // Filters `text` (see above); emits nothing, like any change made by code.
    void set_text(std::string_view text);
    const std::u32string& get_text32() const { return text_; }
    std::string placeholder_text;
    bool editable = true;
    bool secret = false;
    int max_length = 0;
    std::string allowed_characters;
    std::function<bool(char32_t)> character_filter;

    int get_caret_position() const { return caret_; }
    void set_caret_position(int pos);
    bool has_selection() const { return sel_from_ != sel_to_; }
    int get_selection_from() const { return std::min(sel_from_, sel_to_); }
    int get_selection_to() const { return std::max(sel_from_, sel_to_); }
    void select(int from, int to);
    void select_all();
    void deselect();
    std::string get_selected_text() const;

    // Inserts at the caret (replacing the selection) as typing does, and emits "text_changed"
    // when anything changed.
    void insert_text_at_caret(std::string_view text);
    void delete_selection();
    void copy();
    void cut();
    void paste();
    void clear();

    bool accepts(char32_t c) const;

protected:
    Vector2 _get_minimum_size() const override;
    void _draw() override;
    void _gui_input(InputEvent& event) override;

private:
    // Inserts without signals; returns whether the text changed.
    bool insert_filtered(std::u32string_view text);
    void changed();
    void move_caret(int pos, bool extend);
    int caret_at_x(real_t x) const;
    std::u32string shown() const;

    std::u32string text_;
    int caret_ = 0;
    int sel_from_ = 0;  // anchor
    int sel_to_ = 0;    // moving end
    real_t scroll_x_ = 0;
};

}  // namespace pello

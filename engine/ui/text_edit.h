#pragma once
// TextEdit: a multi-line text field (the feedback form's message, the script editor).
//
// Lines are edited with the caret (line, column): typing, Enter (a new line), Backspace and
// Delete (joining lines at their ends), arrows, Home/End, Ctrl+A/C/X/V. Up and Down keep the
// column where the line allows. The view scrolls by whole lines to keep the caret visible and
// with the wheel. "text_changed" follows every change. `readonly` keeps navigation only.

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace pello {

class TextEdit : public Control {
    PELLO_CLASS(TextEdit, Control)

public:
    TextEdit();
    static void bind(ClassBinder<TextEdit>& b);

    std::string get_text() const;
    void set_text(std::string_view text);
    int get_line_count() const { return int(lines_.size()); }
    std::string get_line(int line) const;
    int get_caret_line() const { return line_; }
    int get_caret_column() const { return column_; }
    void set_caret(int line, int column);
    // Inserts at the caret (after deleting the selection) and emits "text_changed".
    void insert_text_at_caret(std::string_view text);
    bool has_selection() const { return has_sel_; }
    void select_all();
    std::string get_selected_text() const;
    int get_first_visible_line() const { return first_line_; }
    bool readonly = false;
    int max_length = 0;  // characters in all; 0 for no limit

protected:
    Vector2 _get_minimum_size() const override;
    void _draw() override;
    void _gui_input(InputEvent& event) override;

private:
    struct Pos {
        int line = 0, column = 0;
        bool operator<(const Pos& o) const { return line != o.line ? line < o.line : column < o.column; }
        bool operator==(const Pos&) const = default;
    };
    void erase_range(Pos a, Pos b);
    bool delete_selection();
    void changed();
    void ensure_caret_visible();
    int visible_lines() const;
    int total_chars() const;

    std::vector<std::u32string> lines_{std::u32string()};
    int line_ = 0;
    int column_ = 0;
    bool has_sel_ = false;
    Pos sel_anchor_;
    int first_line_ = 0;
};

}  // namespace pello

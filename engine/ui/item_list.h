#pragma once
// ItemList: a scrolling list of text rows, one selectable (the file dialog's folder view,
// the option selector's pop-up, the designer's lists). Rows are drawn only while wholly
// inside the box. A click selects ("item_selected"); a second click on the selected row, a
// double click or "ui_accept" activates it ("item_activated"). "ui_up"/"ui_down" move the
// selection while the list has the focus.

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/control.h"

namespace pello {

class ItemList : public Control {
    PELLO_CLASS(ItemList, Control)

public:
    ItemList();
    static void bind(ClassBinder<ItemList>& b);

    // Returns the row's index. Text is shown as given (no translation).
    int add_item(std::string text, bool selectable = true);
    void clear();
    int get_item_count() const { return int(items_.size()); }
    const std::string& get_item_text(int index) const;
    void set_item_color(int index, Color color);
    void set_item_disabled(int index, bool disabled);
    bool is_item_disabled(int index) const;
    // -1 for none.
    int get_selected() const { return selected_; }
    void select(int index);
    void activate(int index);
    real_t get_row_height() const;
    int get_first_visible_row() const { return first_row_; }
    void ensure_visible(int index);
    // Row under a point in the list's coordinates; -1 when none.
    int row_at(Vector2 point) const;
    // One click activates (pop-up lists) instead of only selecting.
    bool activate_on_click = false;

protected:
    void _draw() override;
    void _gui_input(InputEvent& event) override;

private:
    struct Item {
        std::string text;
        bool selectable = true;
        bool disabled = false;
        bool has_color = false;
        Color color;
    };
    int visible_rows() const;
    std::vector<Item> items_;
    int selected_ = -1;
    int first_row_ = 0;
};

}  // namespace pello

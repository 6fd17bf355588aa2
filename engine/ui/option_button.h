#pragma once
// OptionButton: shows the selected item of a list and opens the list when pressed (the
// language and touch-layout selectors): below itself where the list fits, else above, else
// as low as the interface area allows. Items carry a number (`id`; by default their index).
// Choosing one reports "item_selected"(index). The open list covers the whole interface area
// so a click beside it closes it without reaching what lies under it. It has the keyboard
// and pad: up and down move, accept chooses, cancel closes it and reports "popup_cancelled",
// so a menu around it knows that cancel press was spent. A button hidden with its list open
// closes the list.

#include <string>
#include <vector>

#include "engine/ui/button.h"

namespace pello {

class ItemList;

class OptionButton : public Button {
    PELLO_CLASS(OptionButton, Button)

public:
    OptionButton();
    static void bind(ClassBinder<OptionButton>& b);

    // `id` -1 takes the item's index.
    void add_item(std::string text, int id = -1);
    void clear();
    int get_item_count() const { return int(items_.size()); }
    const std::string& get_item_text(int index) const;
    int get_item_id(int index) const;
    int get_item_index(int id) const;
    // Selects without a signal (like restoring state); -1 selects nothing.
    void select(int index);
    int get_selected() const { return selected_; }
    int get_selected_id() const { return selected_ < 0 ? -1 : get_item_id(selected_); }
    bool is_popup_open() const;
    void close_popup();
    // Where the open list goes, in the interface area's coordinates, for a button at `button`
    // in an area of `area`.
    static Rect2 list_rect(const Rect2& button, real_t list_height, Vector2 area);

protected:
    void _pressed() override;
    Vector2 _get_minimum_size() const override;
    void _draw() override;
    void _engine_notification(int what) override;

private:
    struct Item {
        std::string text;
        int id;
    };
    void choose(int index);
    std::vector<Item> items_;
    int selected_ = -1;
    ObjectId popup_;
};

}  // namespace pello

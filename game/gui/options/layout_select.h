#pragma once
// LayoutSelect: picks the touch controls' built-in layout. One item per layout, in the
// order of TouchControls::LAYOUT_PRESETS, shown with its first letter in upper case ("New",
// "One-finger", "Classic"); choosing one shows the layout named by the item's text in lower
// case. The item of the layout shown is selected when the page opens.

#include <string>

#include "engine/ui/option_button.h"

namespace pello {

class LayoutSelect : public OptionButton {
    PELLO_CLASS(LayoutSelect, OptionButton)
public:
    static void bind(ClassBinder<LayoutSelect>& b);

    // "one-finger" -> "One-finger".
    static std::string item_text(std::string_view layout);

protected:
    void _ready() override;

private:
    void _on_item_selected(int index);
};

}  // namespace pello

/*
 * Fills the drop-down from the layout presets, marks the one in use, and turns a choice back into
 * a preset name by lower-casing the item's text. That round trip depends on preset names being
 * written entirely in lower case.
 */
#include "game/gui/options/layout_select.h"

#include <cctype>

#include "engine/core/class_binder.h"
#include "game/classes/global/touch_controls.h"

namespace pello {

void LayoutSelect::bind(ClassBinder<LayoutSelect>&) {}

std::string LayoutSelect::item_text(std::string_view layout) {
    std::string text(layout);
    // The cast matters because toupper is undefined for negative char values.
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

void LayoutSelect::_ready() {
    clear();
    const TouchControls* controls = TouchControls::of(*this);
    // Stays -1, meaning no item, when there are no touch controls or the current layout is not
    // among the presets.
    int shown = -1;
    for (int i = 0; i < int(TouchControls::LAYOUT_PRESETS.size()); ++i) {
        const std::string_view name = TouchControls::LAYOUT_PRESETS[size_t(i)].first;
        add_item(item_text(name), i);
        if (controls && controls->current_layout == name) shown = i;
    }
    select(shown);
    connect("item_selected", this, [this](const Array& args) {
        if (!args.empty()) _on_item_selected(int(args[0].as_int()));
    });
}

void LayoutSelect::_on_item_selected(int index) {
    if (index < 0 || index >= get_item_count()) return;
    TouchControls* controls = TouchControls::of(*this);
    if (!controls) return;
    std::string name = get_item_text(index);
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    controls->select_layout(name);
}

}  // namespace pello

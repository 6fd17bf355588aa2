/*
 * Turns mouse buttons into names and back through one table whose positions are the enum values,
 * so the table must keep the enum's order.
 */
#include "engine/input/mouse_button.h"

#include <array>

namespace pello {

namespace {

// Indexed by the button number.
constexpr std::array<std::string_view, 10> NAMES = {
    "None", "Left", "Right", "Middle", "WheelUp", "WheelDown", "WheelLeft", "WheelRight", "Extra1", "Extra2",
};

}  // namespace

std::string mouse_button_name(MouseButton button) {
    int index = static_cast<int>(button);
    // None fails this test and becomes "Button 0".
    if (index >= 1 && index < static_cast<int>(NAMES.size())) return std::string(NAMES[index]);
    return "Button " + std::to_string(index);
}

// Matching is case-sensitive; "None" and the "Button 12" form give nullopt.
std::optional<MouseButton> mouse_button_from_name(std::string_view name) {
    for (size_t i = 1; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) return static_cast<MouseButton>(i);
    }
    return std::nullopt;
}

}  // namespace pello

#pragma once
// Mouse buttons. The wheel reports as buttons 4 to 7 (a press and a release per notch), so the
// wheel can be bound to actions like any button; the event's `factor` carries the amount.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pello {

enum class MouseButton : int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Middle = 3,
    WheelUp = 4,
    WheelDown = 5,
    WheelLeft = 6,
    WheelRight = 7,
    Extra1 = 8,
    Extra2 = 9,
};

// "Left", "WheelUp", ...; an index outside the table gives "Button " and its number.
std::string mouse_button_name(MouseButton button);
std::optional<MouseButton> mouse_button_from_name(std::string_view name);

inline bool mouse_button_is_wheel(MouseButton button) {
    return button >= MouseButton::WheelUp && button <= MouseButton::WheelRight;
}

}  // namespace pello

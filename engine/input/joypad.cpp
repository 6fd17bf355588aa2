/*
 * Translates pad button and axis numbers to the names used in binding files, and back. Both
 * directions search the same two tables, where a name's position is its number, so inserting or
 * reordering entries would change what saved numbers mean.
 */
#include "engine/input/joypad.h"

#include <array>

namespace pello {

namespace {

// Indexed by the button and axis numbers of the layout.
constexpr std::array<std::string_view, 17> BUTTON_NAMES = {
    "A", "B", "X", "Y", "LeftShoulder", "RightShoulder", "Back", "Start", "LeftStick", "RightStick",
    "LeftTrigger", "RightTrigger", "Guide", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
};

constexpr std::array<std::string_view, 6> AXIS_NAMES = {
    "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight",
};

template <size_t N>
std::optional<std::string> name_at(const std::array<std::string_view, N>& names, int index) {
    // Covers Invalid (-1) as well as buttons a pad reports beyond the named ones, such as 20.
    if (index < 0 || index >= static_cast<int>(N)) return std::nullopt;
    return std::string(names[index]);
}

template <size_t N>
std::optional<int> index_of(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        // The match is exact and case-sensitive: "RightTrigger" gives 11, "righttrigger" gives
        // nothing.
        if (names[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> joy_button_name(JoyButton button) {
    return name_at(BUTTON_NAMES, static_cast<int>(button));
}

std::optional<JoyButton> joy_button_from_name(std::string_view name) {
    std::optional<int> i = index_of(BUTTON_NAMES, name);
    if (!i) return std::nullopt;
    return static_cast<JoyButton>(*i);
}

std::optional<std::string> joy_axis_name(JoyAxis axis) { return name_at(AXIS_NAMES, static_cast<int>(axis)); }

std::optional<JoyAxis> joy_axis_from_name(std::string_view name) {
    std::optional<int> i = index_of(AXIS_NAMES, name);
    if (!i) return std::nullopt;
    return static_cast<JoyAxis>(*i);
}

}  // namespace pello

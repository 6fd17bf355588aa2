#include "engine/ui/joypad_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/input/input.h"
#include "engine/ui/translation_server.h"

namespace pello {

namespace {

struct ButtonLabel {
    std::array<const char*, 3> text;  // by label set
    bool word;                        // translated; symbols and letters are not
};

// By JoyButton number. Rows 6 and 7 mix a symbol in the first set with words in the others,
// so they are split by the cell check in button_name.
constexpr ButtonLabel BUTTONS[] = {
    {{"B", "A", "X"}, false},
    {{"A", "B", "O"}, false},
    {{"Y", "X", "[]"}, false},
    {{"X", "Y", "/\\"}, false},
    {{"L", "LB", "L1"}, false},
    {{"R", "RB", "R1"}, false},
    {{"-", "Back", "Select"}, true},
    {{"+", "Start", "Start"}, true},
    {{"Left Stick Click", "Left Stick Click", "Left Stick Click"}, true},
    {{"Right Stick Click", "Right Stick Click", "Right Stick Click"}, true},
    {{"ZL", "LT", "L2"}, false},
    {{"ZR", "RT", "R2"}, false},
    {{"Logo", "Logo", "Logo"}, true},
    {{"D-Up", "D-Up", "D-Up"}, true},
    {{"D-Down", "D-Down", "D-Down"}, true},
    {{"D-Left", "D-Left", "D-Left"}, true},
    {{"D-Right", "D-Right", "D-Right"}, true},
};

// Negative, then zero-or-positive direction, by axis number. A trigger only pulls one way.
constexpr std::array<const char*, 2> AXES[] = {
    {"Left Stick Left", "Left Stick Right"},
    {"Left Stick Up", "Left Stick Down"},
    {"Right Stick Left", "Right Stick Right"},
    {"Right Stick Up", "Right Stick Down"},
    {"Left Trigger", "Left Trigger"},
    {"Right Trigger", "Right Trigger"},
};

// Vendor numbers as they appear in the GUID (low byte first) and the labels those pads carry.
struct VendorLabels {
    const char* vendor;
    JoypadNames::LabelSet set;
};
constexpr VendorLabels VENDORS[] = {
    {"7e05", JoypadNames::LABELS_BAYX},   {"5e04", JoypadNames::LABELS_ABXY},
    {"1716", JoypadNames::LABELS_SHAPES}, {"7264", JoypadNames::LABELS_SHAPES},
    {"4c05", JoypadNames::LABELS_SHAPES}, {"510a", JoypadNames::LABELS_SHAPES},
    {"ce0f", JoypadNames::LABELS_SHAPES}, {"ba12", JoypadNames::LABELS_SHAPES},
};

// Where the vendor number sits in the GUID string: characters 9 to 12.
constexpr size_t VENDOR_OFFSET = 8;
constexpr size_t VENDOR_LENGTH = 4;

}  // namespace

JoypadNames::LabelSet JoypadNames::label_set_for_guid(std::string_view guid) {
    if (guid.size() < VENDOR_OFFSET + VENDOR_LENGTH) return LABELS_BAYX;
    std::string vendor(guid.substr(VENDOR_OFFSET, VENDOR_LENGTH));
    std::transform(vendor.begin(), vendor.end(), vendor.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const VendorLabels& v : VENDORS)
        if (vendor == v.vendor) return v.set;
    return LABELS_BAYX;
}

JoypadNames::LabelSet JoypadNames::label_set_for(const Input& input) {
    std::vector<int> pads = input.get_connected_joypads();
    return pads.empty() ? LABELS_BAYX : label_set_for_guid(input.get_joy_guid(pads.front()));
}

std::optional<std::string> JoypadNames::button_name(int button, int label_set,
                                                    const TranslationServer& translations) {
    if (button < 0 || button >= int(std::size(BUTTONS))) return std::nullopt;
    if (label_set < LABELS_BAYX || label_set > LABELS_SHAPES) label_set = LABELS_BAYX;
    const ButtonLabel& row = BUTTONS[button];
    std::string_view text = row.text[size_t(label_set)];
    // "-" and "+" share the rows of "Back" and "Start" but are symbols.
    bool word = row.word && std::isalpha(static_cast<unsigned char>(text.front()));
    return word ? translations.translate(text) : std::string(text);
}

std::optional<std::string> JoypadNames::axis_name(int axis, real_t value, const TranslationServer& translations) {
    if (axis < 0 || axis >= int(std::size(AXES))) return std::nullopt;
    return translations.translate(AXES[axis][value < 0 ? 0 : 1]);
}

}  // namespace pello

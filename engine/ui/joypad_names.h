#pragma once
// JoypadNames: what the options screen shows for a gamepad button or a stick direction.
//
// Pads print different labels on the same buttons, so a button's name depends on the label
// set of the pad in use; the set is told from the vendor number in the pad's GUID. Labels
// that are words ("Start", "D-Up", "Left Stick Left") are looked up by key in the
// TranslationServer, the English text being the key; letters and symbols ("A", "ZL", "/\")
// stay as printed. Unknown buttons and axes have no name: the caller shows its own mark.

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/math_funcs.h"

namespace pello {

class Input;
class TranslationServer;

class JoypadNames {
public:
    // By the order of the four face buttons (south, east, west, north).
    enum LabelSet : int {
        LABELS_BAYX = 0,    // B A Y X, shoulders L R ZL ZR, "-" and "+" in the middle
        LABELS_ABXY = 1,    // A B X Y, shoulders LB RB LT RT, "Back" and "Start"
        LABELS_SHAPES = 2,  // X O [] /\, shoulders L1 R1 L2 R2, "Select" and "Start"
    };

    // The set for a pad's GUID as SDL writes it (hex, the vendor number low byte first in
    // characters 9 to 12); LABELS_BAYX for anything unknown or too short.
    static LabelSet label_set_for_guid(std::string_view guid);
    // The set of the first connected pad, or LABELS_BAYX with none.
    static LabelSet label_set_for(const Input& input);

    // The label of button `button` (JoyButton numbering), translated where it is a word;
    // nothing outside 0..16. An unknown set reads as LABELS_BAYX.
    static std::optional<std::string> button_name(int button, int label_set, const TranslationServer& translations);
    // The direction of a stick axis: axis 0 "Left Stick Left" below 0, "Left Stick Right"
    // from 0 up; axis 1 up/down; axes 2 and 3 the right stick; axes 4 and 5 the left and
    // right trigger. Nothing for other axes.
    static std::optional<std::string> axis_name(int axis, real_t value, const TranslationServer& translations);
};

}  // namespace pello

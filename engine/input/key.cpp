/*
 * Converts key codes to stable names for files, to friendlier texts for display, and from names
 * back to codes. Letters, digits, function keys and keypad digits are computed from their codes,
 * which relies on each of those groups being consecutive; other keys come from a table. A name
 * made by key_name for a known key is accepted by key_from_name, and that pairing must hold for
 * saved bindings to load again.
 */
#include "engine/input/key.h"

#include <array>
#include <utility>

namespace pello {

namespace {

struct KeyEntry {
    Key key;
    std::string_view name;
};

// Letters, digits and function keys are generated below; everything else is listed here.
constexpr std::array NAMED_KEYS = {
    KeyEntry{Key::Backspace, "Backspace"},   KeyEntry{Key::Tab, "Tab"},
    KeyEntry{Key::Enter, "Enter"},           KeyEntry{Key::Escape, "Escape"},
    KeyEntry{Key::Space, "Space"},           KeyEntry{Key::Apostrophe, "Apostrophe"},
    KeyEntry{Key::Comma, "Comma"},           KeyEntry{Key::Minus, "Minus"},
    KeyEntry{Key::Period, "Period"},         KeyEntry{Key::Slash, "Slash"},
    KeyEntry{Key::Semicolon, "Semicolon"},   KeyEntry{Key::Equal, "Equal"},
    KeyEntry{Key::BracketLeft, "BracketLeft"}, KeyEntry{Key::Backslash, "Backslash"},
    KeyEntry{Key::BracketRight, "BracketRight"}, KeyEntry{Key::QuoteLeft, "QuoteLeft"},
    KeyEntry{Key::Delete, "Delete"},         KeyEntry{Key::Insert, "Insert"},
    KeyEntry{Key::Home, "Home"},             KeyEntry{Key::End, "End"},
    KeyEntry{Key::PageUp, "PageUp"},         KeyEntry{Key::PageDown, "PageDown"},
    KeyEntry{Key::Left, "Left"},             KeyEntry{Key::Right, "Right"},
    KeyEntry{Key::Up, "Up"},                 KeyEntry{Key::Down, "Down"},
    KeyEntry{Key::CapsLock, "CapsLock"},     KeyEntry{Key::ScrollLock, "ScrollLock"},
    KeyEntry{Key::NumLock, "NumLock"},       KeyEntry{Key::PrintScreen, "PrintScreen"},
    KeyEntry{Key::Pause, "Pause"},           KeyEntry{Key::Menu, "Menu"},
    KeyEntry{Key::Shift, "Shift"},           KeyEntry{Key::Ctrl, "Ctrl"},
    KeyEntry{Key::Alt, "Alt"},               KeyEntry{Key::Meta, "Meta"},
    KeyEntry{Key::KpPeriod, "KpPeriod"},     KeyEntry{Key::KpDivide, "KpDivide"},
    KeyEntry{Key::KpMultiply, "KpMultiply"}, KeyEntry{Key::KpSubtract, "KpSubtract"},
    KeyEntry{Key::KpAdd, "KpAdd"},           KeyEntry{Key::KpEnter, "KpEnter"},
    KeyEntry{Key::KpEqual, "KpEqual"},
};

int code(Key key) { return static_cast<int>(key); }

// Both ends are included.
bool in_range(Key key, Key first, Key last) { return code(key) >= code(first) && code(key) <= code(last); }

// Folds ASCII letters only and ignores the locale, so a name reads the same on any system.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Parses the digits after a prefix ("F" + "12", "Kp" + "7"); -1 when not a plain number.
int number_after(std::string_view name, size_t prefix_len) {
    // One or two digits are accepted: "F" and "F123" both give -1. The limit also keeps the value
    // at 99 or below, so it cannot overflow.
    if (name.size() <= prefix_len || name.size() > prefix_len + 2) return -1;
    int value = 0;
    for (size_t i = prefix_len; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        // For "F12" the value goes 1, then 1 * 10 + 2 = 12.
        value = value * 10 + (name[i] - '0');
    }
    return value;
}

}  // namespace

// True for the keys whose key_name text can be read back; write_binding uses it to choose between
// a name and a number.
bool key_is_known(Key key) {
    if (in_range(key, Key::A, Key::Z) || in_range(key, Key::Num0, Key::Num9) ||
        in_range(key, Key::F1, Key::F24) || in_range(key, Key::Kp0, Key::Kp9)) {
        return true;
    }
    for (const KeyEntry& entry : NAMED_KEYS) {
        if (entry.key == key) return true;
    }
    return false;
}

namespace {

// Appending, rather than `"prefix" + std::to_string(n)`, keeps g++ 12 at -O3 from a false
// -Wrestrict report inside std::string.
std::string prefixed(std::string text, int number) {
    text += std::to_string(number);
    return text;
}

}  // namespace

std::string key_name(Key key) {
    if (in_range(key, Key::A, Key::Z) || in_range(key, Key::Num0, Key::Num9)) {
        // The codes of letters and digits are their ASCII characters, so the code itself is the
        // name.
        return std::string(1, static_cast<char>(code(key)));
    }
    // Function keys count from 1 and keypad digits from 0, hence the extra 1 here: the code eleven
    // past F1 gives "F12".
    if (in_range(key, Key::F1, Key::F24)) return prefixed("F", code(key) - code(Key::F1) + 1);
    if (in_range(key, Key::Kp0, Key::Kp9)) return prefixed("Kp", code(key) - code(Key::Kp0));
    for (const KeyEntry& entry : NAMED_KEYS) {
        if (entry.key == key) return std::string(entry.name);
    }
    // A fallback for display and logs; key_from_name does not read this form.
    return prefixed("Key ", code(key));
}

// For showing to players, not for saving: key_from_name does not accept texts such as "Page Up" or
// "Keypad 7".
std::string key_display_name(Key key) {
    static constexpr KeyEntry SPOKEN[] = {
        {Key::Apostrophe, "'"},        {Key::Comma, ","},          {Key::Minus, "-"},
        {Key::Period, "."},            {Key::Slash, "/"},          {Key::Semicolon, ";"},
        {Key::Equal, "="},             {Key::BracketLeft, "["},    {Key::Backslash, "\\"},
        {Key::BracketRight, "]"},      {Key::QuoteLeft, "`"},      {Key::PageUp, "Page Up"},
        {Key::PageDown, "Page Down"},  {Key::Left, "Left Arrow"},  {Key::Right, "Right Arrow"},
        {Key::Up, "Up Arrow"},         {Key::Down, "Down Arrow"},  {Key::CapsLock, "Caps Lock"},
        {Key::ScrollLock, "Scroll Lock"}, {Key::NumLock, "Num Lock"}, {Key::PrintScreen, "Print Screen"},
        {Key::KpPeriod, "Keypad ."},   {Key::KpDivide, "Keypad /"}, {Key::KpMultiply, "Keypad *"},
        {Key::KpSubtract, "Keypad -"}, {Key::KpAdd, "Keypad +"},  {Key::KpEnter, "Keypad Enter"},
        {Key::KpEqual, "Keypad ="},
    };
    if (in_range(key, Key::Kp0, Key::Kp9)) return prefixed("Keypad ", code(key) - code(Key::Kp0));
    for (const KeyEntry& entry : SPOKEN) {
        if (entry.key == key) return std::string(entry.name);
    }
    // Keys whose plain name already reads well, such as "Space", "A" or "F5", have no entry above.
    return key_name(key);
}

// Case is ignored throughout, so "space", "f12" and "KP7" all work in a hand-written file.
std::optional<Key> key_from_name(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        // Letter codes are the capitals, so "s" must be raised to "S" before the cast.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
    }
    for (const KeyEntry& entry : NAMED_KEYS) {
        if (equals_ignore_case(entry.name, name)) return entry.key;
    }
    // The blank takes the place of a first character when the name is empty, so name[0] is not
    // read from an empty view.
    if (lower(name.empty() ? ' ' : name[0]) == 'f') {
        int n = number_after(name, 1);
        // Rejects "F0" and "F25", and also the -1 returned for names that merely start with f.
        if (n >= 1 && n <= 24) return static_cast<Key>(code(Key::F1) + n - 1);
    }
    if (name.size() >= 2 && equals_ignore_case(name.substr(0, 2), "kp")) {
        int n = number_after(name, 2);
        // The length test limits this to a single digit: "Kp07" would otherwise parse as 7. Names
        // such as "KpAdd" were already found in the table.
        if (n >= 0 && n <= 9 && name.size() == 3) return static_cast<Key>(code(Key::Kp0) + n);
    }
    return std::nullopt;
}

}  // namespace pello

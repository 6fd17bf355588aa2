#pragma once
// Keyboard key codes and their names.
//
// The numbers are stored in the player's key-bindings file, so they are fixed forever: never
// renumber an entry, only add new ones in unused places. Printable keys use the ASCII code of
// the character on an unshifted US keyboard, with letters as upper case (Space is 32, A is 65,
// 1 is 49); Backspace, Tab, Enter, Escape and Delete use their ASCII control codes. All other
// keys live from 256 up in the blocks below. The platform layer translates its own codes into
// these.
//
// Left and right modifier keys share one code: bindings and the options screen treat them as
// the same key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pello {

enum class Key : int32_t {
    None = 0,

    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Apostrophe = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Num0 = 48, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Semicolon = 59,
    Equal = 61,
    A = 65, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    BracketLeft = 91,
    Backslash = 92,
    BracketRight = 93,
    QuoteLeft = 96,
    Delete = 127,

    // Navigation.
    Insert = 256,
    Home = 257,
    End = 258,
    PageUp = 259,
    PageDown = 260,
    Left = 261,
    Right = 262,
    Up = 263,
    Down = 264,

    // Locks and system keys.
    CapsLock = 270,
    ScrollLock = 271,
    NumLock = 272,
    PrintScreen = 273,
    Pause = 274,
    Menu = 275,

    // Modifiers.
    Shift = 280,
    Ctrl = 281,
    Alt = 282,
    Meta = 283,

    // Function keys F1 (300) to F24 (323).
    F1 = 300, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,

    // Keypad.
    Kp0 = 330, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9,
    KpPeriod = 340,
    KpDivide = 341,
    KpMultiply = 342,
    KpSubtract = 343,
    KpAdd = 344,
    KpEnter = 345,
    KpEqual = 346,
};

// Held modifier keys at the time of a key or mouse event.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;

    bool any() const { return shift || ctrl || alt || meta; }
    bool operator==(const KeyModifiers&) const = default;
};

// The key's name as the project's input map writes it ("Space", "A", "PageUp", "F5", "Kp7").
// A code outside the table gives "Key " and its number.
std::string key_name(Key key);

// The key as a person names it, for the options screen: the symbol a key prints ("=", "`"),
// words with spaces ("Page Up", "Left Arrow", "Keypad +", "Keypad 7"), else key_name.
std::string key_display_name(Key key);

// The key with that name, ignoring case; nothing for an unknown name.
std::optional<Key> key_from_name(std::string_view name);

// True for a code that has a name in the table.
bool key_is_known(Key key);

}  // namespace pello

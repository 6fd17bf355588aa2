#pragma once
// Menu helpers shared by the title screen and the options page: the interface sounds that
// live under Singleton (SFX/Confirm, SFX/Back, SFX/Next, SFX/Start), the window size and
// the fade of a canvas item's opacity.

#include <string_view>

#include "engine/math/vector2.h"

namespace pello {

class CanvasItem;
class Node;

// Plays Singleton's SFX/<name>; does nothing outside a game tree or for an unknown name.
void play_interface_sound(const Node& from, std::string_view name);

// The window size in pixels the game sees (640 x 360 outside a tree).
Vector2 menu_window_size(const Node& from);

// Gives the focus to the first control under `root` (tree order) that takes it and is shown;
// false when there is none.
bool focus_first_control(Node& root);
// Drops the focus when it is on a control under `root`.
void release_focus_within(Node& root);

// Moves the item's own opacity (modulate alpha) by `amount`, kept within 0 and 1.
void fade_item(CanvasItem& item, double amount);

}  // namespace pello

#pragma once
// The player's key bindings file: the bindings of the rebindable actions as a JSON object
// from action name to an array of entries, in the action's binding order:
//   "k:<key code>"            a keyboard key
//   "b:<button index>"        a gamepad button
//   "a:<axis index>;<value>"  a gamepad axis direction (value -1 or 1)
// Actions without bindings are left out; mouse and touch bindings are never written.
//
// Reading keeps whatever can be used, since the file is the player's and may have been edited
// by hand or damaged: an entry that does not read is skipped and described, the other entries
// of its action still count, and an action whose value is not a list keeps the bindings it
// had. The caller decides what to do with a file that had faults (the game sets it aside).

#include <span>
#include <string>
#include <string_view>

#include "engine/input/input_map.h"
#include "engine/io/json.h"

namespace pello {

// The current bindings of the listed actions, walking the map's actions in map order.
std::string input_bindings_to_json(const InputMap& map, std::span<const std::string_view> actions);

// Replaces the bindings of every listed action that `doc` names by the entries that read.
// An action `doc` does not name ends with no bindings when `complete` is set (the player
// cleared it), and keeps its bindings when it is not (the file was cut off before it). Every
// fault is one line in `problems`; true when there was none.
bool input_bindings_from_json(InputMap& map, std::span<const std::string_view> actions, const Json& doc, bool complete,
                              std::string* problems);

}  // namespace pello

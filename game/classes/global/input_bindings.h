#pragma once
// The player's key bindings file: the bindings of the rebindable actions as a JSON object
// from action name to an array of entries, in the action's binding order:
//   "k:<key code>"            a keyboard key
//   "b:<button index>"        a gamepad button
//   "a:<axis index>;<value>"  a gamepad axis direction (value -1 or 1)
// Actions without bindings are left out; mouse and touch bindings are never written.
//
// Reading is careful because the file is the player's and may have been edited by hand: a
// text that is not an object, or holds an entry of the wrong shape, changes no binding at
// all. An entry with an unknown kind letter is the one fault that is skipped alone.

#include <span>
#include <string>
#include <string_view>

#include "engine/input/input_map.h"

namespace pello {

// The current bindings of the listed actions, walking the map's actions in map order.
std::string input_bindings_to_json(const InputMap& map, std::span<const std::string_view> actions);

// Replaces the bindings of every listed action by those in `text`; an action the text does
// not name ends with no bindings. False, with nothing changed and the reason in `error`, when
// the text is not a bindings object. Skipped entries are described in `warnings`.
bool input_bindings_from_json(InputMap& map, std::span<const std::string_view> actions, std::string_view text,
                              std::string* error, std::string* warnings = nullptr);

}  // namespace pello

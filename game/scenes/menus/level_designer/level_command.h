#pragma once
// `pello level ...`: level files and level codes from the command line.
//
//   pello level info FILE                      name, author, version, items by kind, polygons
//   pello level code FILE                      the level's code, one line
//   pello level open CODE -o FILE              the level of a code, written to FILE
//   pello level check FILE                     the level checker's findings, one a line
//   pello level import-korvo CODE -o FILE      a Korvo level code as a level file
//
// Exit status as the headless runner's: 0 done (check: nothing found), 1 the input is bad or
// the checker found something, 2 wrong arguments. Messages go to standard error; texts from
// a level (its name, author) are printed with control characters escaped.

#include <iosfwd>
#include <span>
#include <string_view>

namespace pello {

// `args` are the words after "level".
int run_level_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// A text from a level made safe for a terminal: control characters as \xNN.
std::string escape_for_terminal(std::string_view text);

}  // namespace pello

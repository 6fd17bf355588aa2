#pragma once
// Text from files (level titles, authors, names) on its way to a terminal. Control
// characters in it could move the cursor, clear the screen or set the window title, so
// printable() writes them as escapes: C0 controls, DEL, C1 controls and bytes that are not
// UTF-8 become "\xNN", the backslash "\\"; every other character stays as it is.

#include <string>
#include <string_view>

namespace pello {

std::string printable(std::string_view text);

}  // namespace pello

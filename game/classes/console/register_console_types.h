#pragma once
// Makes the developer console and the feedback form known to ClassDB. Safe to repeat.

namespace pello {

void register_console_types();

}  // namespace pello

#pragma once
// Makes the developer console known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_console_types();

}  // namespace pello

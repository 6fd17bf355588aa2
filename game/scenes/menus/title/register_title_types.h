#pragma once
// Makes the title screen and its main menu known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_title_types();

}  // namespace pello

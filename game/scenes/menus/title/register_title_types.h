#pragma once
// Makes the title screen, the main menu and their decorations known to ClassDB. Safe to repeat.

namespace pello {

void register_title_types();

}  // namespace pello

#pragma once
// Makes the HUD, the pause menu, the dialog box and the layout containers known to ClassDB by name, so scene files can
// make them. Safe to repeat.

namespace pello {

void register_gui_types();

}  // namespace pello

#pragma once
// Makes the HUD, its meters, the speedrun timer and the pause menu known to ClassDB. Safe to repeat.

namespace pello {

void register_gui_types();

}  // namespace pello

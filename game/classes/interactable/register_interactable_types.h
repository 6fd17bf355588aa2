#pragma once
// Makes the dialog box and the interactables known to ClassDB. Safe to repeat.

namespace pello {

void register_interactable_types();

}  // namespace pello

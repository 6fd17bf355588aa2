#pragma once
// Makes what the player uses with the interact key known to ClassDB by name, so scene files can make them. Safe to
// repeat.

namespace pello {

void register_interactable_types();

}  // namespace pello

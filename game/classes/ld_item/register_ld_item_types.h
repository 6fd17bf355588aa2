#pragma once
// Makes the items standing in a level being designed known to ClassDB by name, so scene files can make them. Safe to
// repeat.

namespace pello {

void register_ld_item_types();

}  // namespace pello

#pragma once
// Makes the first tutorial's backdrop layers known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_tutorial_1_types();

}  // namespace pello

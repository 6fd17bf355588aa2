#pragma once
// Makes the water bodies and what detects them known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_water_types();

}  // namespace pello

#pragma once
// Makes the pictures that only decorate known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_decorative_types();

}  // namespace pello

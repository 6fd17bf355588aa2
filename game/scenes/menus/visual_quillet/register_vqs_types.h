#pragma once
// Makes the visual script editor known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_vqs_types();

}  // namespace pello

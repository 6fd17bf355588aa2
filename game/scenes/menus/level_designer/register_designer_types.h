#pragma once
// Makes the level designer's node kinds known to ClassDB. Safe to repeat.

namespace pello {

void register_designer_types();

}  // namespace pello

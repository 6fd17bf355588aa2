#pragma once
// Makes the level designer and its property fields known to ClassDB by name, so scene files can make them. Safe to
// repeat.

namespace pello {

void register_designer_types();

}  // namespace pello

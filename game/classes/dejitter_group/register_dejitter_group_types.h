#pragma once
// Makes the group that keeps a resting object's picture on whole pixels known to ClassDB by name, so scene files can
// make them. Safe to repeat.

namespace pello {

void register_dejitter_group_types();

}  // namespace pello

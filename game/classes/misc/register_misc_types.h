#pragma once
// Makes the small shared pieces (sprites read by path, sounds that outlive their object) known to ClassDB by name, so
// scene files can make them. Safe to repeat.

namespace pello {

void register_misc_types();

}  // namespace pello

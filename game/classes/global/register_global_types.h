#pragma once
// Makes the global objects: Singleton, FlagServer and Singleton's children known to ClassDB by name, so scene files can
// make them. Safe to repeat.

namespace pello {

void register_global_types();

}  // namespace pello

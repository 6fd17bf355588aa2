#pragma once
// Makes the options page known to ClassDB by name, so scene files can make them. Safe to repeat.

namespace pello {

void register_options_types();

}  // namespace pello

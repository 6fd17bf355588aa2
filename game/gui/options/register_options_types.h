#pragma once
// Makes the options page and its controls known to ClassDB. Safe to repeat.

namespace pello {

void register_options_types();

}  // namespace pello

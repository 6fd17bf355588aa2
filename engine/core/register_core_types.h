#pragma once
// Registers the core's node and resource kinds with ClassDB, so scene files can name them.
// Each module has one such function; the game calls them all at start-up. Safe to repeat.

namespace pello {

void register_core_types();

}  // namespace pello

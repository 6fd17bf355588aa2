#pragma once
// Registers the interface's node and resource kinds with ClassDB, and the font loaders
// (".font" pixel fonts; ".ttf" at the default size) with the game's ResourceCache, so scene
// files can name every control and font. Safe to repeat.

namespace pello {

class ResourceCache;

void register_ui_types();
void register_ui_loaders(ResourceCache& cache);

}  // namespace pello

#pragma once
// Registers the renderer's node and resource kinds with ClassDB (so scene files can name
// them) and its file loaders with the game's ResourceCache: ".frames" animation
// descriptions and ".glsl" canvas shaders.

namespace pello {

class ResourceCache;

void register_render_types();
// The loaders alone, for a cache other than the game's (tests).
void register_render_loaders(ResourceCache& cache);

}  // namespace pello

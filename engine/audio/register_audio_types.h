#pragma once
// Makes the audio node kinds known to ClassDB (so scene files can name them) and teaches
// the resource cache to load ".wav" and ".ogg" files as AudioStreamResource.

namespace pello {

class ResourceCache;

void register_audio_types();
// Same loaders on another cache (tests).
void register_audio_loaders(ResourceCache& cache);

}  // namespace pello

/*
 * Registers the audio classes and connects file extensions to stream decoders. Each loader decodes
 * a file into its stream type and wraps it in an AudioStreamResource, so players deal with one
 * resource type whatever the format.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/audio/audio_stream_resource.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/core/class_db.h"
#include "engine/core/resource_cache.h"

namespace pello {

namespace {

// Stream must offer a static load(path, error) that returns a shared pointer. A null from it is
// passed on as a null resource, and the error text is left to load().
template <class Stream>
ResourceCache::Loader stream_loader() {
    return [](const std::string& path, std::string* error) -> std::shared_ptr<Resource> {
        std::shared_ptr<Stream> stream = Stream::load(path, error);
        if (!stream) return nullptr;
        auto resource = std::make_shared<AudioStreamResource>();
        resource->set_stream(std::move(stream));
        return resource;
    };
}

}  // namespace

void register_audio_loaders(ResourceCache& cache) {
    cache.register_loader(".wav", stream_loader<AudioStreamWAV>());
    cache.register_loader(".ogg", stream_loader<AudioStreamOggVorbis>());
}

void register_audio_types() {
    ClassDB::register_class<AudioStreamResource>();
    ClassDB::register_class<AudioStreamPlayer>();
    ClassDB::register_class<AudioStreamPlayer2D>();
    register_audio_loaders(ResourceCache::get());
}

}  // namespace pello

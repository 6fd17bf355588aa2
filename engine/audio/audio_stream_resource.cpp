/*
 * Publishes the wrapped stream's length in seconds as a read-only property.
 */
#include "engine/audio/audio_stream_resource.h"

namespace pello {

void AudioStreamResource::bind(ClassBinder<AudioStreamResource>& b) {
    b.property_read_only("length", &AudioStreamResource::get_length);
}

}  // namespace pello

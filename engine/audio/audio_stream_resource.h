#pragma once
// A sound file as a resource, so that players name their sound by path and the resource
// cache loads each file once ("res://sfx/coin.wav" is decoded once, however many coins).
//
// The stream itself stays outside the object model: voices on the audio thread hold it by
// shared pointer and may release it there, which must never touch ObjectDB. This resource
// only wraps it for the game thread.

#include <memory>

#include "engine/audio/audio_stream.h"
#include "engine/core/resource.h"

namespace pello {

class AudioStreamResource : public Resource {
    PELLO_CLASS(AudioStreamResource, Resource)

public:
    static void bind(ClassBinder<AudioStreamResource>& b);

    void set_stream(std::shared_ptr<const AudioStream> stream) { stream_ = std::move(stream); }
    const std::shared_ptr<const AudioStream>& get_stream() const { return stream_; }
    // Seconds; 0 without a stream.
    double get_length() const { return stream_ ? stream_->get_length() : 0.0; }

private:
    std::shared_ptr<const AudioStream> stream_;
};

}  // namespace pello

#pragma once
// A stream decoded from Ogg Vorbis while it plays (music and long ambience).
//
// The compressed bytes stay in memory, shared by every voice; each playback opens its own
// stb_vorbis decoder on them, so voices never share decoding state. Loading opens a decoder
// once to check the file and read its rate, channels and length, so a corrupt file fails at
// load with a message naming it rather than at play time.
//
// Loop points come from the comments LOOPSTART and LOOPEND or LOOPLENGTH (in frames), the
// convention music tools write; without them the stream plays once.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_stream.h"

namespace pello {

class AudioStreamOggVorbis : public AudioStream {
public:
    static std::shared_ptr<AudioStreamOggVorbis> load(std::string_view path, std::string* error = nullptr);
    // `source` names the bytes in error messages.
    static std::shared_ptr<AudioStreamOggVorbis> load_from_memory(std::string_view bytes, std::string_view source,
                                                                  std::string* error = nullptr);

    int get_source_rate() const override { return rate_; }
    int get_channels() const override { return channels_; }
    int64_t get_length_frames() const override { return length_; }
    std::unique_ptr<AudioStreamPlayback> instantiate_playback() const override;

private:
    AudioStreamOggVorbis() = default;

    std::shared_ptr<const std::string> bytes_;
    int rate_ = 0;
    int channels_ = 0;
    int64_t length_ = 0;
};

}  // namespace pello

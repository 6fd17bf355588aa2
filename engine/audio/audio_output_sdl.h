#pragma once
// Output to the sound card through SDL's audio device. SDL calls back on its own thread
// for each buffer; the callback mixes straight into SDL's buffer under the mixer's lock,
// then clamps to -1..1 so an over-loud mix distorts rather than wraps.
//
// `open` initialises SDL's audio subsystem (reference counted by SDL, so the window layer
// may have done so already) and asks for 44.1 kHz float stereo; SDL converts if the card
// wants something else. When no device can be opened it returns null with the reason, and
// the caller keeps the null device: the game runs on, silent.

#include <memory>
#include <string>

#include "engine/audio/audio_output.h"

namespace pello {

class AudioOutputSDL : public AudioOutput {
public:
    // Frames per device buffer: 1024 is 23 ms, short enough for jump sounds to feel
    // immediate and long enough not to starve on a busy machine.
    static constexpr int BUFFER_FRAMES = 1024;

    static std::unique_ptr<AudioOutputSDL> open(AudioMixer& mixer, std::string* error = nullptr);
    ~AudioOutputSDL() override;

    double get_latency() const override;
    const char* get_name() const override { return "sdl"; }

private:
    AudioOutputSDL(AudioMixer& mixer) : mixer_(mixer) {}
    static void callback(void* self, unsigned char* stream, int bytes);

    AudioMixer& mixer_;
    unsigned device_ = 0;
    int buffer_frames_ = BUFFER_FRAMES;
    int rate_ = 0;
};

}  // namespace pello

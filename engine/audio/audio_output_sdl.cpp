/*
 * Plays the mixer through an SDL audio device that pulls sound by callback. `open` starts the
 * subsystem, opens the device with the object's address as user data, records what SDL reports and
 * only then unpauses. The destructor releases the device and the subsystem together.
 */
#include "engine/audio/audio_output_sdl.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/audio_constants.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_report.h"

namespace pello {

std::unique_ptr<AudioOutputSDL> AudioOutputSDL::open(AudioMixer& mixer, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        audio_fail(error, std::string("audio device: SDL audio could not start: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<AudioOutputSDL> out(new AudioOutputSDL(mixer));
    SDL_AudioSpec want{};
    want.freq = MIX_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = MIX_CHANNELS;
    want.samples = BUFFER_FRAMES;
    want.callback = &AudioOutputSDL::callback;
    // The object's address does not change when the unique_ptr is returned or moved, so it stays
    // valid until the destructor closes the device.
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // No change allowed: the callback writes exactly this format and SDL converts.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // `device_` is still 0 here, so destroying `out` skips its clean-up and the subsystem is
    // released just once.
    if (dev == 0) {
        audio_fail(error, std::string("audio device: none could be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->device_ = dev;
    out->buffer_frames_ = have.samples;
    out->rate_ = have.freq;
    // SDL opens a device paused, so no callback runs before the fields above are set.
    SDL_PauseAudioDevice(dev, 0);
    return out;
}

AudioOutputSDL::~AudioOutputSDL() {
    if (device_ != 0) {
        // Closing waits for a running callback, so the mixer is not touched afterwards.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutputSDL::callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<AudioOutputSDL*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    // `bytes` covers both channels: 8192 bytes of stereo floats are 1024 frames.
    int frames = bytes / int(sizeof(float) * MIX_CHANNELS);
    out->mixer_.mix(samples, frames);
    for (int i = 0; i < frames * MIX_CHANNELS; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

double AudioOutputSDL::get_latency() const {
    return rate_ > 0 ? double(buffer_frames_) / rate_ : 0.0;
}

}  // namespace pello

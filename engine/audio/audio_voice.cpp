#include "engine/audio/audio_voice.h"

#include <algorithm>

#include "engine/audio/audio_math.h"

namespace pello {

bool AudioVoice::mix_into(float* bus_buffer, float* scratch, int frames) {
    int n = playback->render(scratch, frames, pitch_scale);
    // Balance law: the far side falls linearly while the near side stays at full level, so a
    // centred sound is exactly as loud as an unpanned one.
    double p = std::clamp(pan, -1.0, 1.0);
    double g = volume_db_to_gain(volume_db) * std::clamp(attenuation, 0.0, 1.0);
    float target_l = float(g * (p > 0.0 ? 1.0 - p : 1.0));
    float target_r = float(g * (p < 0.0 ? 1.0 + p : 1.0));
    float from_l = gains_known_ ? gain_l_ : target_l;
    float from_r = gains_known_ ? gain_r_ : target_r;
    float step_l = (target_l - from_l) / float(frames);
    float step_r = (target_r - from_r) / float(frames);
    for (int i = 0; i < n; ++i) {
        bus_buffer[2 * i] += scratch[2 * i] * (from_l + step_l * float(i + 1));
        bus_buffer[2 * i + 1] += scratch[2 * i + 1] * (from_r + step_r * float(i + 1));
    }
    gain_l_ = target_l;
    gain_r_ = target_r;
    gains_known_ = true;
    return playback->has_ended();
}

}  // namespace pello

/*
 * Runs one block of a bus in place: the enabled effects first, in slot order, then the gain.
 */
#include "engine/audio/audio_bus.h"

#include "engine/audio/audio_math.h"

namespace pello {

void AudioBus::process(int frames) {
    for (EffectSlot& slot : effects) {
        if (slot.enabled && slot.instance) slot.instance->process(buffer.data(), frames);
    }
    float target = mute ? 0.0f : float(volume_db_to_gain(volume_db));
    float from = applied_gain_ < 0.0f ? target : applied_gain_;
    if (from == target) {
        if (target != 1.0f) {
            for (int i = 0; i < frames * 2; ++i) buffer[size_t(i)] *= target;
        }
    } else {
        // The ramp lands on the target: from 1 to 0 over 4 frames the factors are 0.75, 0.5, 0.25
        // and 0.
        float step = (target - from) / float(frames);
        for (int i = 0; i < frames; ++i) {
            float g = from + step * float(i + 1);
            buffer[size_t(2 * i)] *= g;
            buffer[size_t(2 * i + 1)] *= g;
        }
    }
    applied_gain_ = target;
}

}  // namespace pello

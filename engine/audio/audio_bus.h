#pragma once
// One mixer bus: the sum of the voices and buses routed to it, run through its effect slots
// in order, scaled by its volume and passed on to its send bus.
//
// Internal to AudioMixer, which owns the buses and holds the lock while any of this runs.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_effect.h"
#include "engine/audio/audio_effect_instance.h"

namespace pello {

class AudioBus {
public:
    struct EffectSlot {
        std::shared_ptr<AudioEffect> effect;
        std::unique_ptr<AudioEffectInstance> instance;
        bool enabled = true;
    };

    std::string name;
    double volume_db = 0.0;
    bool mute = false;
    // Name of the bus this one feeds, kept so that the routing survives buses being added.
    std::string send;
    // Resolved index of `send`; always below this bus's own index (0 for the master bus).
    int send_index = 0;
    std::vector<EffectSlot> effects;
    // Interleaved stereo input of the current block.
    std::vector<float> buffer;

    // Runs the enabled effects on the first `frames` frames of `buffer` and applies the
    // volume, ramping from the last block's gain so that changes do not click.
    void process(int frames);

private:
    float applied_gain_ = -1.0f;  // negative until the first block
};

}  // namespace pello

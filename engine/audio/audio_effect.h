#pragma once
// An effect that a bus runs on its signal, as parameters only.
//
// The parameters (wet level, cut-off, ...) live here and may be changed from the game thread
// at any time, even while the audio thread mixes; they are atomics for that reason. The
// running state (delay lines, filter memory) lives in an AudioEffectInstance that the mixer
// creates when the effect is added to a bus and drops when it is removed. Removing an effect
// and adding the same object back therefore keeps its settings and clears its state, which
// is how a reverb tail left over from the last scene is cut off.

#include <memory>
#include <string_view>

namespace pello {

class AudioEffectInstance;

class AudioEffect {
public:
    virtual ~AudioEffect() = default;

    // The name used in the mixer layout file ("reverb", "low_pass").
    virtual std::string_view get_kind() const = 0;
    // Fresh state for one bus slot at `mix_rate`. The instance reads this effect's
    // parameters while it runs; the mixer keeps the effect alive as long as the instance.
    virtual std::unique_ptr<AudioEffectInstance> instantiate(int mix_rate) const = 0;
};

}  // namespace pello

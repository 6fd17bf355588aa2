#pragma once
// Renders SfxParams to samples at 44,100 Hz.
//
// Per layer: an oscillator (square with duty, saw, triangle, sine, or noise that changes 32
// times a period) runs at 4x the output rate and is averaged down, which takes the worst
// aliasing off the bright waves; then an envelope (attack, sustain with punch, decay), then a
// resonant low-pass (state-variable filter, stable at any cutoff) and a one-pole high-pass.
// Pitch follows freq * 2^(slide t + delta_slide t^2 / 2), with arpeggio and vibrato on top;
// "repeat" restarts that clock. Everything is computed from the parameters and a seeded
// generator, so equal parameters give equal samples on every run.

#include <vector>

#include "tools/content/sfx_params.h"

namespace pello {

class SfxSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // All layers mixed, each after its delay; the length is that of the longest layer.
    static std::vector<float> render(const SfxParams& params);
    // One layer from its start (its delay is ignored here).
    static std::vector<float> render_layer(const SfxLayer& layer);
};

}  // namespace pello

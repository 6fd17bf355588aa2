#pragma once
// Low-pass filter: a second-order (biquad) filter with the usual audio-cookbook
// coefficients, 12 dB per octave above the cut-off. The underwater muffle sweeps the
// cut-off between 20,500 Hz (open) and 2,000 Hz.
//
// Parameters:
//   cutoff_hz  corner frequency; kept within 10 Hz .. 0.49 x the mix rate, since the
//              filter is unstable at and above half the rate
//   resonance  the filter's Q: 0.707 is flat (no peak), larger values ring at the cut-off;
//              kept within 0.1 .. 10

#include <atomic>

#include "engine/audio/audio_effect.h"

namespace pello {

class AudioEffectLowPass : public AudioEffect {
public:
    static constexpr double MIN_CUTOFF_HZ = 10.0;
    static constexpr double MIN_RESONANCE = 0.1;
    static constexpr double MAX_RESONANCE = 10.0;

    std::string_view get_kind() const override { return "low_pass"; }
    std::unique_ptr<AudioEffectInstance> instantiate(int mix_rate) const override;

    void set_cutoff_hz(double hz);
    double get_cutoff_hz() const { return cutoff_hz_.load(std::memory_order_relaxed); }
    void set_resonance(double q);
    double get_resonance() const { return resonance_.load(std::memory_order_relaxed); }

private:
    std::atomic<double> cutoff_hz_{2000.0};
    std::atomic<double> resonance_{0.7071067811865476};
};

}  // namespace pello

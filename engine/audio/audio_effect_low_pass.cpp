/*
 * Low-pass filter for interleaved stereo, split into shared settings and per-slot state. The
 * setters store cut-off and resonance in atomics; the instance reads them once at the start of
 * each process call, so a change takes effect at the next block. Each channel has its own filter
 * memory, which survives a change of settings.
 */
#include "engine/audio/audio_effect_low_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_effect_instance.h"
#include "engine/math/math_funcs.h"

namespace pello {

namespace {

class LowPassInstance : public AudioEffectInstance {
public:
    LowPassInstance(const AudioEffectLowPass& effect, int mix_rate) : effect_(effect), rate_(mix_rate) {}

    void process(float* stereo, int frames) override {
        update_coefficients();
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < 2; ++c) {
                // Transposed direct form II: two state values per channel, good precision
                // in double even at low cut-offs.
                double x = stereo[2 * i + c];
                double y = b0_ * x + z1_[c];
                // Needs the old z2_, so z2_ must be updated after it.
                z1_[c] = b1_ * x - a1_ * y + z2_[c];
                z2_[c] = b2_ * x - a2_ * y;
                stereo[2 * i + c] = float(y);
            }
        }
    }

private:
    void update_coefficients() {
        // The upper limit depends on the rate, which the setter does not know: at 44100 Hz it is
        // 21609 Hz, just under half the rate.
        double cutoff = std::clamp(effect_.get_cutoff_hz(), AudioEffectLowPass::MIN_CUTOFF_HZ, 0.49 * rate_);
        double q = std::clamp(effect_.get_resonance(), AudioEffectLowPass::MIN_RESONANCE,
                              AudioEffectLowPass::MAX_RESONANCE);
        if (cutoff == cutoff_ && q == q_) return;
        cutoff_ = cutoff;
        q_ = q;
        double w0 = TAU * cutoff / rate_;
        double cos_w0 = std::cos(w0);
        double alpha = std::sin(w0) / (2.0 * q);
        double a0 = 1.0 + alpha;
        // Dividing by a0 normalises the filter; a constant signal passes with a gain of 1.
        b0_ = (1.0 - cos_w0) * 0.5 / a0;
        b1_ = (1.0 - cos_w0) / a0;
        b2_ = b0_;
        a1_ = -2.0 * cos_w0 / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    const AudioEffectLowPass& effect_;
    double rate_;
    double cutoff_ = -1.0;
    double q_ = -1.0;
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_[2] = {0.0, 0.0};
    double z2_[2] = {0.0, 0.0};
};

}  // namespace

void AudioEffectLowPass::set_cutoff_hz(double hz) {
    // std::max would let NaN through, so the old value is kept instead.
    if (std::isnan(hz)) return;
    cutoff_hz_.store(std::max(hz, MIN_CUTOFF_HZ), std::memory_order_relaxed);
}

void AudioEffectLowPass::set_resonance(double q) {
    if (std::isnan(q)) return;
    resonance_.store(std::clamp(q, MIN_RESONANCE, MAX_RESONANCE), std::memory_order_relaxed);
}

std::unique_ptr<AudioEffectInstance> AudioEffectLowPass::instantiate(int mix_rate) const {
    // The rate is a divisor later, so it is at least 1.
    return std::make_unique<LowPassInstance>(*this, std::max(mix_rate, 1));
}

}  // namespace pello

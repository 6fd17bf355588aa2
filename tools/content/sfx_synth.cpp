/*
 * Renders each layer sample by sample: work out the pitch, average a few oscillator steps, filter,
 * then apply the envelope and volume. Phase, noise and filter state carry over from one sample to
 * the next, so samples have to be computed in order. The mixer places the finished layers at their
 * delays and clamps the sum.
 */
#include "tools/content/sfx_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content/content_random.h"

namespace pello {

namespace {

constexpr int OVERSAMPLE = 4;
// A pitch that falls below its limit stops over this long instead of clicking off.
constexpr double STOP_FADE_SECONDS = 0.005;

// Level at t seconds into the layer, up to 1 + punch. With attack 0.1, sustain 0.2 and punch 0.5,
// t = 0.2 is halfway through the sustain and gives 1.25. A stage of zero length fails its test, so
// it is never divided by.
double envelope(const SfxLayer& l, double t) {
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.sustain) return 1.0 + l.punch * (1.0 - t / l.sustain);
    t -= l.sustain;
    if (t < l.decay) return 1.0 - t / l.decay;
    return 0.0;
}

}  // namespace

std::vector<float> SfxSynth::render_layer(const SfxLayer& l) {
    const double body = l.attack + l.sustain + l.decay;
    const size_t count = static_cast<size_t>(std::ceil(body * SAMPLE_RATE));
    std::vector<float> out(count, 0.0f);

    ContentRandom random(static_cast<uint64_t>(static_cast<int64_t>(l.seed)));
    double phase = 0;           // 0..1 within the period
    // No slot has index -1, so the first step draws a value.
    long noise_step = -1;       // which 1/32 of the period the noise value belongs to
    double noise_value = 0;
    double lp1 = 0, lp2 = 0;    // low-pass filter state
    double hp_in = 0, hp_out = 0;
    double stop_gain = 1.0;
    bool stopping = false;
    const double dt = 1.0 / SAMPLE_RATE;
    const double sub_dt = dt / OVERSAMPLE;

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        // Slide, arpeggio and duty follow this restarting clock. Vibrato, envelope and filter
        // sweeps use t and run on through a repeat, and the phase is not reset.
        const double clock = l.repeat > 0 ? std::fmod(t, l.repeat) : t;

        // Pitch is summed in octaves and applied as a power of two: a slide of 1 takes 440 Hz to
        // 880 Hz after one second.
        double octaves = l.slide * clock + 0.5 * l.delta_slide * clock * clock;
        if (l.arp_time > 0 && clock >= l.arp_time) octaves += l.arp_semitones / 12.0;
        if (l.vibrato_depth > 0) octaves += l.vibrato_depth / 12.0 * std::sin(2 * std::numbers::pi * l.vibrato_speed * t);
        // The cap of 79,380 Hz lies below half the oversampled rate and holds each phase step to
        // at most 0.45 of a period.
        const double freq = std::min(l.freq * std::exp2(octaves), 0.45 * SAMPLE_RATE * OVERSAMPLE);
        // Once set, this stays set even if vibrato or a repeat lifts the pitch again. The gain
        // then reaches zero in 221 samples, and the rest of the buffer stays silent at its full
        // length.
        if (l.freq_limit > 0 && freq < l.freq_limit) stopping = true;
        if (stopping) {
            stop_gain -= dt / STOP_FADE_SECONDS;
            if (stop_gain <= 0) break;
        }
        // The limits keep both halves of the square wave present; at 0 or 1 it would be a constant
        // level.
        const double duty = std::clamp(l.duty + l.duty_sweep * clock, 0.02, 0.98);

        double sum = 0;
        for (int s = 0; s < OVERSAMPLE; ++s) {
            phase += freq * sub_dt;
            if (phase >= 1.0) phase -= std::floor(phase);
            double v = 0;
            switch (l.wave) {
                case SfxWave::square: v = phase < duty ? 1.0 : -1.0; break;
                case SfxWave::saw: v = 1.0 - 2.0 * phase; break;
                case SfxWave::triangle: v = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
                case SfxWave::sine: v = std::sin(2 * std::numbers::pi * phase); break;
                case SfxWave::noise: {
                    // The step index counts across periods, so the noise keeps changing
                    // even when the phase wraps between two samples.
                    long step = static_cast<long>(phase * 32.0);
                    if (step != noise_step) {
                        noise_step = step;
                        noise_value = random.range(-1.0, 1.0);
                    }
                    v = noise_value;
                    break;
                }
            }
            sum += v;
        }
        double v = sum / OVERSAMPLE;

        if (l.lowpass > 0) {
            // The upper limit of 19,845 Hz keeps the tangent below its pole at half the sample
            // rate.
            const double cutoff = std::clamp(l.lowpass * std::exp2(l.lowpass_sweep * t), 20.0, 0.45 * SAMPLE_RATE);
            const double g = std::tan(std::numbers::pi * cutoff / SAMPLE_RATE);
            // Damping: 2 without resonance, down to 0.1 at the highest setting of 0.95.
            const double k = 2.0 - 2.0 * l.resonance;
            const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
            const double v3 = v - lp2;
            const double v1 = a1 * lp1 + a2 * v3;
            const double v2 = lp2 + a2 * lp1 + a3 * v3;
            lp1 = 2 * v1 - lp1;
            lp2 = 2 * v2 - lp2;
            v = v2;
        }
        if (l.highpass > 0) {
            const double cutoff = std::clamp(l.highpass * std::exp2(l.highpass_sweep * t), 1.0, 0.45 * SAMPLE_RATE);
            const double rc = 1.0 / (2 * std::numbers::pi * cutoff);
            const double a = rc / (rc + dt);
            // Uses the previous input and output, so hp_in may be replaced only after this line
            // and before v is overwritten.
            hp_out = a * (hp_out + v - hp_in);
            hp_in = v;
            v = hp_out;
        }
        // The envelope comes after both filters, so any ringing fades out with the layer.
        out[i] = static_cast<float>(v * envelope(l, t) * l.volume * stop_gain);
    }
    return out;
}

std::vector<float> SfxSynth::render(const SfxParams& params) {
    double length = 0;
    for (const SfxLayer& l : params.layers) length = std::max(length, l.length());
    std::vector<float> mix(static_cast<size_t>(std::ceil(length * SAMPLE_RATE)), 0.0f);
    for (const SfxLayer& l : params.layers) {
        const size_t start = static_cast<size_t>(std::llround(l.delay * SAMPLE_RATE));
        std::vector<float> samples = render_layer(l);
        // Start and total length are rounded separately, so the second test guards against a
        // sample past the end.
        for (size_t i = 0; i < samples.size() && start + i < mix.size(); ++i) mix[start + i] += samples[i];
    }
    for (float& s : mix) s = std::clamp(s, -1.0f, 1.0f);
    return mix;
}

}  // namespace pello

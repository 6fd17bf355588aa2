#include "engine/audio/audio_effect_reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/audio_constants.h"
#include "engine/audio/audio_effect_instance.h"

namespace pello {

namespace {

// Delay lengths in frames at 44.1 kHz. Mutually prime-ish lengths keep the combs' echoes
// from lining up into audible flutter.
constexpr std::array<int, 8> COMB_FRAMES = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> ALLPASS_FRAMES = {556, 441, 341, 225};
// Extra delay of the right side, for width.
constexpr int STEREO_SPREAD_FRAMES = 23;
// The eight combs add up; this keeps their sum near the input's level.
constexpr float INPUT_GAIN = 0.015f;
// Wet scale so that wet = 1 is roughly as loud as the dry signal.
constexpr float WET_SCALE = 3.0f;
constexpr float ALLPASS_FEEDBACK = 0.5f;
// Feedback = ROOM_OFFSET + room_size * ROOM_SCALE, so at most 0.98: 1 would ring forever.
constexpr float ROOM_OFFSET = 0.7f;
constexpr float ROOM_SCALE = 0.28f;
// damping = 1 lets the comb's low-pass keep 40% of its memory per frame.
constexpr float DAMP_SCALE = 0.4f;
// Values this small are flushed to zero: a decaying tail would otherwise sink into
// denormal floats, which are many times slower to compute with.
constexpr float DENORMAL_FLOOR = 1e-18f;

inline float flush(float v) { return std::fabs(v) < DENORMAL_FLOOR ? 0.0f : v; }

struct Comb {
    std::vector<float> buffer;
    size_t pos = 0;
    float store = 0.0f;

    float process(float in, float feedback, float damp) {
        float out = buffer[pos];
        store = flush(out * (1.0f - damp) + store * damp);
        buffer[pos] = flush(in + store * feedback);
        if (++pos == buffer.size()) pos = 0;
        return out;
    }
};

struct AllPass {
    std::vector<float> buffer;
    size_t pos = 0;

    float process(float in) {
        float delayed = buffer[pos];
        buffer[pos] = flush(in + delayed * ALLPASS_FEEDBACK);
        if (++pos == buffer.size()) pos = 0;
        return delayed - in;
    }
};

struct Side {
    std::array<Comb, 8> combs;
    std::array<AllPass, 4> allpasses;

    void init(double scale, int spread) {
        for (size_t i = 0; i < combs.size(); ++i)
            combs[i].buffer.assign(size_t(std::max(1.0, std::round((COMB_FRAMES[i] + spread) * scale))), 0.0f);
        for (size_t i = 0; i < allpasses.size(); ++i)
            allpasses[i].buffer.assign(size_t(std::max(1.0, std::round((ALLPASS_FRAMES[i] + spread) * scale))), 0.0f);
    }

    float process(float in, float feedback, float damp) {
        float sum = 0.0f;
        for (Comb& c : combs) sum += c.process(in, feedback, damp);
        for (AllPass& a : allpasses) sum = a.process(sum);
        return sum;
    }
};

class ReverbInstance : public AudioEffectInstance {
public:
    ReverbInstance(const AudioEffectReverb& effect, int mix_rate) : effect_(effect) {
        double scale = double(mix_rate) / 44100.0;
        left_.init(scale, 0);
        right_.init(scale, STEREO_SPREAD_FRAMES);
    }

    void process(float* stereo, int frames) override {
        // Parameters are read once per block; they change at frame rate at most.
        float feedback = ROOM_OFFSET + float(effect_.get_room_size()) * ROOM_SCALE;
        float damp = float(effect_.get_damping()) * DAMP_SCALE;
        float wet = float(effect_.get_wet()) * WET_SCALE;
        float width = float(effect_.get_width());
        float wet_same = wet * (width * 0.5f + 0.5f);
        float wet_cross = wet * ((1.0f - width) * 0.5f);
        float dry = float(effect_.get_dry());
        for (int i = 0; i < frames; ++i) {
            float l = stereo[2 * i];
            float r = stereo[2 * i + 1];
            float in = (l + r) * INPUT_GAIN;
            float out_l = left_.process(in, feedback, damp);
            float out_r = right_.process(in, feedback, damp);
            stereo[2 * i] = out_l * wet_same + out_r * wet_cross + l * dry;
            stereo[2 * i + 1] = out_r * wet_same + out_l * wet_cross + r * dry;
        }
    }

private:
    const AudioEffectReverb& effect_;
    Side left_;
    Side right_;
};

double unit(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

}  // namespace

void AudioEffectReverb::set_room_size(double v) { room_size_.store(unit(v), std::memory_order_relaxed); }
void AudioEffectReverb::set_damping(double v) { damping_.store(unit(v), std::memory_order_relaxed); }
void AudioEffectReverb::set_wet(double v) { wet_.store(unit(v), std::memory_order_relaxed); }
void AudioEffectReverb::set_dry(double v) { dry_.store(unit(v), std::memory_order_relaxed); }
void AudioEffectReverb::set_width(double v) { width_.store(unit(v), std::memory_order_relaxed); }

std::unique_ptr<AudioEffectInstance> AudioEffectReverb::instantiate(int mix_rate) const {
    return std::make_unique<ReverbInstance>(*this, std::max(mix_rate, 1));
}

}  // namespace pello

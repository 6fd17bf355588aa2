#include <gtest/gtest.h>

#include "engine/audio/audio_effect_low_pass.h"
#include "engine/audio/audio_effect_reverb.h"
#include "engine/audio/audio_mixer.h"
#include "tests/audio/audio_test_util.h"

namespace pello {
namespace {

using test::constant_stream;
using test::rms_left;
using test::sine_stream;

struct ReverbRig {
    AudioMixer mixer;
    int bus = mixer.add_bus("Verb");
    std::shared_ptr<AudioEffectReverb> reverb = std::make_shared<AudioEffectReverb>();

    ReverbRig() {
        reverb->set_wet(0.25);
        reverb->set_dry(1.0);
        mixer.add_bus_effect(bus, reverb);
    }
    // A short burst, then the tail is left ringing.
    void excite() {
        mixer.play(sine_stream(500, 0.1), {.bus = "Verb"});
        mixer.mix(MIX_RATE / 10);
    }
    double next_level() { return rms_left(mixer.mix(MIX_RATE / 20)); }
};

TEST(AudioEffectTest, ReverbRingsOnAfterItsInputStops) {
    ReverbRig rig;
    rig.excite();
    double early = rig.next_level();
    double later = rig.next_level();
    EXPECT_GT(early, 0.01);
    EXPECT_LT(later, early);  // the tail decays
    EXPECT_GT(later, 0.0);
}

TEST(AudioEffectTest, RemovingAndReinsertingTheReverbClearsItsTail) {
    ReverbRig rig;
    rig.excite();
    std::shared_ptr<AudioEffect> kept = rig.mixer.get_bus_effect(rig.bus, 0);
    rig.mixer.remove_bus_effect(rig.bus, 0);
    rig.mixer.add_bus_effect(rig.bus, kept, 0);
    EXPECT_EQ(rig.next_level(), 0.0);
    // Same object, same settings.
    EXPECT_EQ(rig.mixer.get_bus_effect(rig.bus, 0), rig.reverb);
    EXPECT_DOUBLE_EQ(rig.reverb->get_wet(), 0.25);
}

TEST(AudioEffectTest, DisabledReverbPassesTheDrySignalAndKeepsItsTail) {
    ReverbRig rig;
    rig.excite();
    rig.mixer.set_bus_effect_enabled(rig.bus, 0, false);
    rig.mixer.play(constant_stream(MIX_RATE / 10), {.bus = "Verb"});
    std::vector<float> dry = rig.mixer.mix(100);
    EXPECT_FLOAT_EQ(dry[10], 0.5f);  // untouched while off
    rig.mixer.mix(MIX_RATE / 10);
    // Switched back on without a reset, the old tail is still there.
    rig.mixer.set_bus_effect_enabled(rig.bus, 0, true);
    EXPECT_GT(rig.next_level(), 0.001);
}

TEST(AudioEffectTest, ReverbWithNoWetIsTransparent) {
    ReverbRig rig;
    rig.reverb->set_wet(0.0);
    rig.mixer.play(constant_stream(MIX_RATE), {.bus = "Verb"});
    std::vector<float> out = rig.mixer.mix(8192);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.5f) << i;
}

// Level of a tone through a low-pass bus, relative to the same tone without it.
double low_pass_gain(double tone_hz, double cutoff_hz) {
    AudioMixer mixer;
    int bus = mixer.add_bus("LPF");
    auto lp = std::make_shared<AudioEffectLowPass>();
    lp->set_cutoff_hz(cutoff_hz);
    mixer.add_bus_effect(bus, lp);
    mixer.play(sine_stream(tone_hz, 0.5, 0.5), {.bus = "LPF"});
    // Skip the first 2,048 frames while the filter settles.
    return rms_left(mixer.mix(MIX_RATE / 4), 2048) / (0.5 / std::sqrt(2.0));
}

TEST(AudioEffectTest, LowPassAttenuatesAboveItsCutoff) {
    struct Case {
        double tone, cutoff, min_gain, max_gain;
    };
    const Case cases[] = {
        {10000, 2000, 0.0, 0.1},     // the underwater muffle: over 20 dB down
        {200, 2000, 0.97, 1.01},     // well below the cut-off: passes
        {2000, 2000, 0.65, 0.76},    // at the cut-off: -3 dB for the flat setting
        {10000, 20500, 0.97, 1.03},  // "dry" setting: open
    };
    for (const Case& c : cases) {
        double g = low_pass_gain(c.tone, c.cutoff);
        EXPECT_GE(g, c.min_gain) << c.tone << " Hz through " << c.cutoff << " Hz";
        EXPECT_LE(g, c.max_gain) << c.tone << " Hz through " << c.cutoff << " Hz";
    }
}

TEST(AudioEffectTest, LowPassFollowsCutoffChangesWhilePlaying) {
    AudioMixer mixer;
    int bus = mixer.add_bus("LPF");
    auto lp = std::make_shared<AudioEffectLowPass>();
    lp->set_cutoff_hz(20500);
    mixer.add_bus_effect(bus, lp);
    mixer.play(sine_stream(10000, 1.0), {.bus = "LPF"});
    double open = rms_left(mixer.mix(8192), 2048);
    lp->set_cutoff_hz(2000);
    double muffled = rms_left(mixer.mix(8192), 2048);
    EXPECT_LT(muffled, open * 0.1);
}

TEST(AudioEffectTest, EffectSettingsAreKeptInRange) {
    AudioEffectReverb r;
    r.set_room_size(3.0);
    r.set_wet(-1.0);
    r.set_damping(NAN);
    EXPECT_EQ(r.get_room_size(), 1.0);
    EXPECT_EQ(r.get_wet(), 0.0);
    EXPECT_EQ(r.get_damping(), 0.0);
    AudioEffectLowPass lp;
    lp.set_cutoff_hz(-5);
    lp.set_resonance(100);
    EXPECT_EQ(lp.get_cutoff_hz(), AudioEffectLowPass::MIN_CUTOFF_HZ);
    EXPECT_EQ(lp.get_resonance(), AudioEffectLowPass::MAX_RESONANCE);
    // A cut-off above half the mix rate is held below it, so the filter stays stable.
    AudioMixer mixer;
    int bus = mixer.add_bus("LPF");
    auto wide = std::make_shared<AudioEffectLowPass>();
    wide->set_cutoff_hz(1e9);
    mixer.add_bus_effect(bus, wide);
    mixer.play(sine_stream(1000, 0.5), {.bus = "LPF"});
    EXPECT_LT(test::peak(mixer.mix(MIX_RATE / 4)), 0.6);
}

}  // namespace
}  // namespace pello

/*
 * Plays synthetic streams through an AudioMixer and checks the samples it returns, the state of
 * its voices and its list of finished ones. Mixer time moves only when frames are mixed, by mix or
 * by the null device's advance, so lengths and positions can be checked to the frame without a
 * sound card. Most streams hold a constant 0.5, which makes an output sample simply 0.5 times the
 * total gain. Output is interleaved stereo: frame n has its left sample at 2n and its right at 2n
 * + 1. Expected frame counts rest on a mix rate of 44,100 Hz.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_math.h"
#include "engine/audio/audio_output_null.h"
#include "tests/audio/audio_test_util.h"

namespace pello {
namespace {

using test::constant_stream;
using test::rms_left;
using test::sine_stream;

// Steady level of a constant 0.5 voice on "SFX" under the given gains; the first block is
// skipped so no gain ramp is measured.
double steady_level(double voice_db, double bus_db, bool bus_mute, double master_db) {
    AudioMixer mixer;
    int sfx = mixer.add_bus("SFX");
    mixer.set_bus_volume_db(sfx, bus_db);
    mixer.set_bus_mute(sfx, bus_mute);
    mixer.set_bus_volume_db(0, master_db);
    mixer.play(constant_stream(MIX_RATE), {.volume_db = voice_db, .bus = "SFX"});
    // The RMS of a constant signal is its level, so this is 0.5 times the product of the voice,
    // bus and master gains.
    return rms_left(mixer.mix(4096), MIX_BLOCK_FRAMES);
}

TEST(AudioMixerTest, VolumesInDecibelsMultiplyAlongTheRoute) {
    struct Case {
        double voice_db, bus_db;
        bool mute;
        double master_db, expected;
    };
    // -6.0206 dB is a gain of one half and +6.0206 dB a gain of two, so the fourth case is 0.5 *
    // 0.5 * 0.5 * 2 = 0.25. Minus infinity is a gain of zero, and a mute wins over a raised
    // volume.
    const Case cases[] = {
        {0, 0, false, 0, 0.5},
        {-6.0206, 0, false, 0, 0.25},
        {0, -6.0206, false, 0, 0.25},
        {-6.0206, -6.0206, false, 6.0206, 0.25},
        {0, -INFINITY, false, 0, 0.0},
        {0, 0, true, 0, 0.0},
        {0, 12, true, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "voice " << c.voice_db << " bus " << c.bus_db << " mute " << c.mute
                                        << " master " << c.master_db);
        EXPECT_NEAR(steady_level(c.voice_db, c.bus_db, c.mute, c.master_db), c.expected, 1e-4);
    }
}

TEST(AudioMixerTest, UnmutingRestoresTheLevelWithoutClicks) {
    AudioMixer mixer;
    int sfx = mixer.add_bus("SFX");
    mixer.play(constant_stream(MIX_RATE), {.bus = "SFX"});
    mixer.set_bus_mute(sfx, true);
    // Mixing while muted lets the gain settle at zero, so the unmute below has silence to ramp up
    // from.
    mixer.mix(1024);
    mixer.set_bus_mute(sfx, false);
    std::vector<float> out = mixer.mix(MIX_BLOCK_FRAMES * 2);
    // The gain ramps up across the first block instead of jumping.
    EXPECT_LT(out[0], 0.01f);
    // Halfway through the block the ramp has reached half gain, 0.5 * 0.5 = 0.25; ten frames into
    // the next block the gain is full.
    EXPECT_NEAR(out[2 * (MIX_BLOCK_FRAMES / 2)], 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(out[2 * (MIX_BLOCK_FRAMES + 10)], 0.5f);
}

TEST(AudioMixerTest, BusesSendThroughTheirParents) {
    AudioMixer mixer;
    int group = mixer.add_bus("Group");
    int leaf = mixer.add_bus("Leaf", "Group");
    // Indices follow the order of adding: master 0, "Group" 1, "Leaf" 2.
    ASSERT_EQ(leaf, 2);
    mixer.play(constant_stream(MIX_RATE), {.bus = "Leaf"});
    mixer.set_bus_volume_db(group, -6.0206);
    EXPECT_NEAR(rms_left(mixer.mix(2048), MIX_BLOCK_FRAMES), 0.25, 1e-4);
    mixer.set_bus_mute(group, true);
    // Muting the parent silences the leaf as well. The level is exactly zero only after the first
    // block, which carries the ramp down.
    EXPECT_EQ(rms_left(mixer.mix(2048), MIX_BLOCK_FRAMES), 0.0);
}

// A bus can send only to one with a lower index, which rules out loops without searching the
// routes. A refused send leaves the old one in place, and a refused add returns -1 and adds
// nothing, so the count stays at the master, "A" and "B".
TEST(AudioMixerTest, RefusesRoutesThatCouldLoop) {
    AudioMixer mixer;
    int a = mixer.add_bus("A");
    mixer.add_bus("B", "A");
    mixer.set_bus_send(a, "B");  // B comes after A: refused
    EXPECT_EQ(mixer.get_bus_send(a), "Master");
    EXPECT_EQ(mixer.add_bus("A"), -1);
    EXPECT_EQ(mixer.add_bus("C", "Nowhere"), -1);
    EXPECT_EQ(mixer.get_bus_count(), 3);
}

TEST(AudioMixerTest, UnknownBusPlaysOnMaster) {
    AudioMixer mixer;
    AudioVoiceId v = mixer.play(constant_stream(MIX_RATE), {.bus = "Nope"});
    EXPECT_TRUE(mixer.is_voice_active(v));
    // No block is skipped here: a new voice starts at its full gain, without a ramp.
    EXPECT_NEAR(rms_left(mixer.mix(2048)), 0.5, 1e-6);
}

TEST(AudioMixerTest, BadIndicesAreReportedAndIgnored) {
    AudioMixer mixer;
    mixer.set_bus_volume_db(5, -10);
    mixer.set_bus_mute(-1, true);
    mixer.remove_bus_effect(0, 0);
    mixer.set_bus_effect_enabled(0, 3, false);
    EXPECT_EQ(mixer.get_bus_effect(0, 0), nullptr);
    // Reading a bus that does not exist gives 0 dB, not the -10 that was refused above.
    EXPECT_EQ(mixer.get_bus_volume_db(5), 0.0);
    EXPECT_FALSE(mixer.play(nullptr).is_valid());
    // Neither this id nor the next came from play, so both calls must do nothing.
    mixer.stop(AudioVoiceId{});
    mixer.set_voice_volume_db(AudioVoiceId{3, 7}, 0);
    EXPECT_EQ(mixer.get_bus_count(), 1);
}

TEST(AudioMixerTest, OneShotEndsWithFinishedAfterItsLengthOnTheNullDevice) {
    AudioMixer mixer;
    AudioOutputNull device(mixer);
    // Half a second: exactly 30 frame steps of 1/60 s.
    AudioVoiceId v = mixer.play(constant_stream(MIX_RATE / 2));
    // Each step mixes 44,100 / 60 = 735 frames, and 30 * 735 = 22,050 is the whole stream. After
    // 29 steps one step's worth is left, so the voice must still be active.
    for (int frame = 1; frame < 30; ++frame) {
        device.advance(1.0 / 60.0);
        ASSERT_TRUE(mixer.take_finished_voices().empty()) << "frame " << frame;
        ASSERT_TRUE(mixer.is_voice_active(v));
    }
    EXPECT_NEAR(mixer.get_voice_playback_position(v), 29.0 / 60.0, 1e-9);
    device.advance(1.0 / 60.0);
    EXPECT_EQ(mixer.take_finished_voices(), std::vector<AudioVoiceId>{v});
    EXPECT_FALSE(mixer.is_voice_active(v));
    EXPECT_EQ(device.get_mixed_frames(), MIX_RATE / 2);
    // Taking the finished voices empties the list, so each end is reported once.
    EXPECT_TRUE(mixer.take_finished_voices().empty());
}

TEST(AudioMixerTest, LengthAtTheMixRateFollowsSourceRateAndPitch) {
    struct Case {
        int rate;
        double pitch;
        int64_t source_frames;
        int64_t expected_output_frames;
    };
    // Expected length is source_frames * 44,100 / (rate * pitch): 1,000 frames at 22,050 Hz last
    // 2,000 output frames, and at pitch 2 a 44,100 Hz stream lasts 500.
    const Case cases[] = {
        {44100, 1.0, 1000, 1000},
        {22050, 1.0, 1000, 2000},
        {44100, 2.0, 1000, 500},
        {44100, 0.5, 1000, 2000},
        {88200, 1.0, 1000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz at pitch " << c.pitch);
        AudioMixer mixer;
        AudioVoiceId v = mixer.play(constant_stream(c.source_frames, 0.5f, c.rate), {.pitch_scale = c.pitch});
        int64_t frames = 0;
        // Mixing one frame at a time makes the count exact; the cap ends the loop if the voice
        // never does.
        while (mixer.is_voice_active(v) && frames < 100000) {
            mixer.mix(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.expected_output_frames);
    }
}

TEST(AudioMixerTest, ResamplingKeepsTheTonesPitch) {
    // A 1 kHz tone recorded at 22,050 Hz must still cross zero 2,000 times a second.
    AudioMixer mixer;
    // The stream is 1.5 s long so that it cannot run out within the second mixed. Ignoring the
    // source rate would play it an octave too high.
    mixer.play(sine_stream(1000.0, 1.5, 0.5, 22050));
    std::vector<float> out = mixer.mix(MIX_RATE);
    int crossings = 0;
    // Compares the signs of neighbouring left samples. The tolerance of 2 below allows for
    // crossings that fall at the ends of the second.
    for (size_t i = 2; i < out.size(); i += 2) crossings += (out[i - 2] < 0) != (out[i] < 0);
    EXPECT_NEAR(crossings, 2000, 2);
}

TEST(AudioMixerTest, PlaysFromAPositionAndReportsIt) {
    AudioMixer mixer;
    AudioVoiceId v = mixer.play(constant_stream(MIX_RATE), {.from_position = 0.75});
    EXPECT_DOUBLE_EQ(mixer.get_voice_playback_position(v), 0.75);
    mixer.mix(MIX_RATE / 10);
    EXPECT_NEAR(mixer.get_voice_playback_position(v), 0.85, 1e-9);
    // Only 0.15 s is left at this point, so a quarter of a second runs past the end.
    mixer.mix(MIX_RATE / 4);
    EXPECT_FALSE(mixer.is_voice_active(v));
    // Starting at or past the end finishes at the next mix.
    AudioVoiceId late = mixer.play(constant_stream(100), {.from_position = 5.0});
    mixer.mix(1);
    // The first voice's end was never taken and is still in the list, so the late one is looked
    // for at the back.
    EXPECT_EQ(mixer.take_finished_voices().back(), late);
}

TEST(AudioMixerTest, PausedVoiceHoldsItsPositionAndIsSilent) {
    AudioMixer mixer;
    AudioVoiceId v = mixer.play(constant_stream(MIX_RATE));
    mixer.mix(4410);
    mixer.set_voice_paused(v, true);
    // A full second, as long as the stream itself: a pause that let time run would end the voice.
    // The exact zero also shows that pausing has no fade-out.
    EXPECT_EQ(rms_left(mixer.mix(44100)), 0.0);
    EXPECT_NEAR(mixer.get_voice_playback_position(v), 0.1, 1e-9);
    EXPECT_TRUE(mixer.is_voice_active(v));
    mixer.set_voice_paused(v, false);
    mixer.mix(4410);
    EXPECT_NEAR(mixer.get_voice_playback_position(v), 0.2, 1e-9);
}

// Stopping a voice is not the same as its end: it leaves no entry among the finished voices, even
// after mixing well past its length.
TEST(AudioMixerTest, StoppedVoiceIsGoneAndNeverFinishes) {
    AudioMixer mixer;
    AudioVoiceId v = mixer.play(constant_stream(100));
    mixer.stop(v);
    mixer.mix(1000);
    EXPECT_FALSE(mixer.is_voice_active(v));
    EXPECT_TRUE(mixer.take_finished_voices().empty());
    EXPECT_EQ(mixer.get_active_voice_count(), 0);
    // The slot is reused with a new generation; the old id stays dead.
    AudioVoiceId w = mixer.play(constant_stream(100));
    EXPECT_EQ(w.slot, v.slot);
    EXPECT_FALSE(mixer.is_voice_active(v));
    EXPECT_TRUE(mixer.is_voice_active(w));
}

TEST(AudioMixerTest, LoopingStreamWrapsAtItsLoopPointsAndNeverFinishes) {
    AudioMixer mixer;
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 1000.0f;
    auto stream = AudioStreamWAV::from_samples(MIX_RATE, 1, ramp);
    stream->set_loop(true);
    // The loop end is exclusive: frame 599 is the last one heard before the jump back to 200, so a
    // pass is 400 frames long and the samples from 600 on are never played.
    stream->set_loop_begin(200);
    stream->set_loop_end(600);
    AudioVoiceId v = mixer.play(stream);
    std::vector<float> out = mixer.mix(1400);
    EXPECT_FLOAT_EQ(out[2 * 599], 0.599f);
    EXPECT_FLOAT_EQ(out[2 * 600], 0.2f);
    EXPECT_FLOAT_EQ(out[2 * 1000], 0.2f);
    EXPECT_TRUE(mixer.is_voice_active(v));
    // 1,400 frames are the first 600 and two full passes of 400, which leaves the voice at frame
    // 200 again.
    EXPECT_NEAR(mixer.get_voice_playback_position(v), 200.0 / MIX_RATE, 1e-9);
    EXPECT_TRUE(mixer.take_finished_voices().empty());
}

TEST(AudioMixerTest, RefusesVoicesBeyondTheLimit) {
    AudioMixer mixer;
    auto s = constant_stream(10);
    for (int i = 0; i < MAX_VOICES; ++i) ASSERT_TRUE(mixer.play(s).is_valid());
    EXPECT_FALSE(mixer.play(s).is_valid());
    // Twenty frames outlast the 10-frame streams, so all the voices end together and their slots
    // can take new ones.
    mixer.mix(20);
    EXPECT_EQ(mixer.take_finished_voices().size(), size_t(MAX_VOICES));
    EXPECT_TRUE(mixer.play(s).is_valid());
}

TEST(AudioMixerTest, PanLeavesTheNearSideAtFullLevel) {
    struct Case {
        double pan, left, right;
    };
    // Panning only turns down the far side, in proportion: at -0.5 the right is 0.5 * (1 - 0.5) =
    // 0.25 while the left stays at 0.5.
    for (const Case& c : {Case{0.0, 0.5, 0.5}, Case{1.0, 0.0, 0.5}, Case{-0.5, 0.5, 0.25}}) {
        AudioMixer mixer;
        mixer.play(constant_stream(MIX_RATE), {.pan = c.pan});
        std::vector<float> out = mixer.mix(16);
        // Samples 20 and 21 are the left and right of frame 10.
        EXPECT_FLOAT_EQ(out[20], float(c.left)) << "pan " << c.pan;
        EXPECT_FLOAT_EQ(out[21], float(c.right)) << "pan " << c.pan;
    }
}

TEST(AudioMixerTest, PositionalSoundIsQuieterWithDistance) {
    // Infinity lets the first distance pass; each later one must be strictly quieter than the one
    // before, so only the last distance may be silent.
    double last = INFINITY;
    for (double distance : {0.0, 100.0, 400.0, 900.0, 1000.0}) {
        AudioMixer mixer;
        // The mixer is given a finished gain and knows nothing of distance: here 1, 0.9, 0.6, 0.1
        // and 0 in turn.
        double gain = distance_attenuation(distance, 1000.0, 1.0);
        mixer.play(sine_stream(440, 1.0), {.attenuation = gain});
        double level = rms_left(mixer.mix(8192));
        EXPECT_LT(level, last) << distance << " px";
        last = level;
    }
    EXPECT_EQ(last, 0.0);  // at the hearing distance nothing is heard
}

// The values fit (1 - distance / max distance) raised to the exponent: at 50 of 100, 0.5 with
// exponent 1 and 0.25 with exponent 2. Past the maximum the gain stays at zero instead of going
// negative.
TEST(AudioMixerTest, DistanceAttenuationCurve) {
    EXPECT_DOUBLE_EQ(distance_attenuation(0, 100, 1), 1.0);
    EXPECT_DOUBLE_EQ(distance_attenuation(50, 100, 1), 0.5);
    EXPECT_DOUBLE_EQ(distance_attenuation(50, 100, 2), 0.25);
    EXPECT_NEAR(distance_attenuation(50, 100, 0.75), std::pow(0.5, 0.75), 1e-12);
    EXPECT_DOUBLE_EQ(distance_attenuation(150, 100, 1), 0.0);
    // A maximum distance of zero gives silence, not a division by zero.
    EXPECT_DOUBLE_EQ(distance_attenuation(10, 0, 1), 0.0);
}

}  // namespace
}  // namespace pello

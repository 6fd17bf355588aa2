// Sound effects and music: the same parameters always give the same bytes, the WAV header
// describes the samples that follow it, a music loop's tails wrap to its start, and music
// encoded as Ogg Vorbis decodes back to itself.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/audio/audio_stream_playback.h"
#include "tools/content/music_score.h"
#include "tools/content/ogg_encoder.h"
#include "tools/content/score_synth.h"
#include "tools/content/sfx_params.h"
#include "tools/content/sfx_synth.h"
#include "tools/content/wav_encoder.h"

namespace pello {
namespace {

// Exercises every stage of the synth at once: layers, noise, filters, slides, vibrato,
// arpeggio, duty sweep and repeat.
const char* BUSY_SOUND =
    "wave square\nduty 0.3\nduty_sweep -0.5\nfreq 600\nslide 2\ndelta_slide -8\narp_semitones 5\n"
    "arp_time 0.05\nvibrato_depth 0.5\nvibrato_speed 12\nrepeat 0.09\nlowpass 3000\nlowpass_sweep -1\n"
    "resonance 0.5\nhighpass 100\nsustain 0.1\ndecay 0.15\npunch 0.3\n"
    "layer\nwave noise\nfreq 4000\nseed 9\ndelay 0.05\nsustain 0.05\ndecay 0.1\n";

SfxParams params_of(const std::string& text) {
    SfxParams p;
    SourceError error;
    EXPECT_TRUE(p.parse(text, "t.sfx", error)) << error.text();
    return p;
}

uint32_t u32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}
uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

TEST(SfxSynth, SameParametersGiveTheSameBytes) {
    const std::string a = WavEncoder::encode(SfxSynth::render(params_of(BUSY_SOUND)));
    const std::string b = WavEncoder::encode(SfxSynth::render(params_of(BUSY_SOUND)));
    EXPECT_EQ(a, b);
    // The noise layer really depends on its seed (so the equality above means something).
    std::string reseeded = BUSY_SOUND;
    reseeded.replace(reseeded.find("seed 9"), 6, "seed 8");
    EXPECT_NE(a, WavEncoder::encode(SfxSynth::render(params_of(reseeded))));
}

TEST(SfxSynth, WavHeaderDescribesTheSamples) {
    const std::vector<float> samples = SfxSynth::render(params_of(BUSY_SOUND));
    // The noise layer starts at 0.05 s and lasts 0.15 s; the square layer lasts 0.25 s.
    EXPECT_EQ(samples.size(), static_cast<size_t>(std::ceil(0.25 * 44100)));
    const std::string wav = WavEncoder::encode(samples);
    ASSERT_EQ(wav.size(), 44 + samples.size() * 2);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(wav, 16), 16u);       // fmt chunk size
    EXPECT_EQ(u16(wav, 20), 1);         // PCM
    EXPECT_EQ(u16(wav, 22), 1);         // mono
    EXPECT_EQ(u32(wav, 24), 44100u);    // sample rate
    EXPECT_EQ(u32(wav, 28), 88200u);    // bytes per second
    EXPECT_EQ(u16(wav, 32), 2);         // block align
    EXPECT_EQ(u16(wav, 34), 16);        // bits per sample
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32(wav, 40), samples.size() * 2);
}

TEST(WavEncoder, ClipsAndRoundsToSixteenBits) {
    const std::string wav = WavEncoder::encode({0.0f, 1.0f, -1.0f, 2.5f, -7.0f, 0.5f});
    const int16_t expected[] = {0, 32767, -32767, 32767, -32767, 16384};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int16_t>(u16(wav, 44 + 2 * i)), expected[i]) << i;
}

TEST(SfxSynth, FallingPitchStopsAtItsLimit) {
    // One octave down per 0.1 s from 800 Hz passes 400 Hz at 0.1 s: the rest is silence.
    const std::vector<float> s = SfxSynth::render(params_of("wave sine\nfreq 800\nslide -10\nfreq_limit 400\nsustain 0.5\n"));
    float late = 0;
    for (size_t i = static_cast<size_t>(0.12 * 44100); i < s.size(); ++i) late = std::max(late, std::fabs(s[i]));
    EXPECT_EQ(late, 0.0f);
    float early = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.09 * 44100); ++i) early = std::max(early, std::fabs(s[i]));
    EXPECT_GT(early, 0.3f);
}

TEST(ScoreSynth, LoopLengthFollowsTheGridAndTailsWrapToTheStart) {
    MusicScore score;
    SourceError error;
    // 120 bpm, 4 steps a beat: 8 steps = 1 s. The only note starts on the last step and rings
    // for half a second past the end of the loop.
    ASSERT_TRUE(score.parse("tempo 120\nsteps_per_beat 4\ninstrument bell\nwave sine\ndecay 0.5\n"
                            "track t bell\n| . . . . . . . A4 |\n",
                            "t.score", error))
        << error.text();
    const std::vector<float> s = ScoreSynth::render(score);
    ASSERT_EQ(s.size(), 44100u);
    float head = 0;
    for (size_t i = 0; i < 4410; ++i) head = std::max(head, std::fabs(s[i]));
    EXPECT_GT(head, 0.05f);  // the tail of the last note sounds at the start of the loop
    float middle = 0;
    for (size_t i = 25000; i < 38000; ++i) middle = std::max(middle, std::fabs(s[i]));
    EXPECT_EQ(middle, 0.0f);
}

TEST(MusicScore, HeldNotesAndRepeatedPatterns) {
    MusicScore score;
    SourceError error;
    ASSERT_TRUE(score.parse("instrument a\ninstrument d\nfreq 100\n"
                            "track tune a\n| C4 - - . | Eb5 - F#3 . |\n"
                            "track drums d\n| x . |\n",
                            "t.score", error))
        << error.text();
    const ScoreTrack& tune = score.tracks[0];
    ASSERT_EQ(tune.notes.size(), 3u);
    EXPECT_EQ(tune.notes[0].length, 3);
    EXPECT_EQ(tune.notes[1].step, 4);
    EXPECT_EQ(tune.notes[1].length, 2);
    EXPECT_NEAR(tune.notes[1].freq, 622.25, 0.01);
    EXPECT_NEAR(tune.notes[2].freq, 185.00, 0.01);
    EXPECT_EQ(score.tracks[1].notes[0].freq, 0);  // "x": the instrument's own pitch
    EXPECT_EQ(score.loop_steps(), 8);             // the drums repeat to fill it
}

TEST(OggEncoder, MusicDecodesBackToItsLengthAndTune) {
    // One second of a 440 Hz tone, as a score renders it: mono at the mix rate.
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * float(std::sin(2 * 3.14159265358979 * 440 * double(i) / 44100));
    std::string error;
    const std::string ogg = OggEncoder::encode(tone, 1, 44100, &error);
    ASSERT_FALSE(ogg.empty()) << error;
    EXPECT_LT(ogg.size(), tone.size() * 2 / 5) << "smaller than a fifth of the 16-bit PCM";
    EXPECT_EQ(OggEncoder::encode(tone, 1, 44100, &error), ogg) << "the same samples give the same bytes";

    auto stream = AudioStreamOggVorbis::load_from_memory(ogg, "tone.ogg", &error);
    ASSERT_TRUE(stream) << error;
    EXPECT_EQ(stream->get_channels(), 1);
    EXPECT_EQ(stream->get_length_frames(), int64_t(tone.size()));
    auto playback = stream->instantiate_playback();
    playback->start(0);
    std::vector<float> stereo(tone.size() * 2);
    ASSERT_EQ(playback->render(stereo.data(), int(tone.size()), 1.0), int(tone.size()));
    double err = 0, energy = 0;
    for (size_t i = 0; i < tone.size(); ++i) {
        err += (stereo[2 * i] - tone[i]) * (stereo[2 * i] - tone[i]);
        energy += tone[i] * tone[i];
    }
    EXPECT_LT(err / energy, 0.01) << "the decoded tone is the tone (under -20 dB of error)";
}

TEST(OggEncoder, RefusesChannelCountsVorbisCannotHold) {
    std::string error;
    EXPECT_TRUE(OggEncoder::encode(std::vector<float>(300), 3, 44100, &error).empty());
    EXPECT_NE(error.find("3 channels"), std::string::npos) << error;
}

}  // namespace
}  // namespace pello

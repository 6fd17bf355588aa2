/*
 * Feeds WAV and Ogg Vorbis bytes, built in memory by test helpers, to the two stream loaders and
 * checks samples, lengths, loop points and error texts. Broken inputs are made from good ones by
 * patching a byte or cutting the end off. A failed load returns null and fills the error string
 * with the file's name and a message, which the tables of corrupt files search for. Some tests
 * also play a stream through a mixer to check what a listener would get: both sides filled, the
 * right duration, and a loop that goes on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/io/file_access.h"
#include "tests/audio/audio_test_util.h"
#include "tests/audio/ogg_test_writer.h"

namespace pello {
namespace {

using test::wav_bytes;

// 16-bit samples are signed and divided by 32768, so 16384 becomes 0.5. 8-bit samples are unsigned
// with 128 as zero, so 192 becomes (192 - 128) / 128 = 0.5. Stereo values stay interleaved.
TEST(AudioStreamWAVTest, DecodesPcmOfEachWidthAndLayout) {
    struct Case {
        int channels, bits;
        std::vector<int> raw;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {1, 16, {0, 16384, -32768, 32767}, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
        {2, 16, {16384, -16384, 0, 8192}, {0.5f, -0.5f, 0.0f, 0.25f}},
        {1, 8, {128, 255, 0, 192}, {0.0f, 127 / 128.0f, -1.0f, 0.5f}},
        {2, 8, {128, 0, 64, 255, 128}, {0.0f, -1.0f, -0.5f, 127 / 128.0f}},  // odd data size: padded, last byte dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        std::string error;
        auto s = AudioStreamWAV::load_from_memory(wav_bytes(c.channels, c.bits, 22050, c.raw), "mem.wav", &error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->get_channels(), c.channels);
        EXPECT_EQ(s->get_source_rate(), 22050);
        // Exact comparison works because dividing these small integers by a power of two loses
        // nothing in a float.
        EXPECT_EQ(s->get_samples(), c.expected);
        // The expected list counts samples, not frames: four stereo samples are two frames.
        EXPECT_EQ(s->get_length_frames(), int64_t(c.expected.size()) / c.channels);
        EXPECT_FALSE(s->has_loop());
    }
}

// The file is written at MIX_RATE so that no resampling changes the values. Two mono frames come
// out as four equal samples, left and right for each frame.
TEST(AudioStreamWAVTest, MonoPlaysOnBothSides) {
    AudioMixer mixer;
    mixer.play(AudioStreamWAV::load_from_memory(wav_bytes(1, 16, MIX_RATE, {16384, 16384}), "m.wav"));
    std::vector<float> out = mixer.mix(2);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
}

// The end stored in a smpl chunk is the last frame played, while get_loop_end() is one past it, so
// 49 is read as 50.
TEST(AudioStreamWAVTest, ReadsTheFirstSampleLoop) {
    auto s = AudioStreamWAV::load_from_memory(wav_bytes(1, 16, 44100, std::vector<int>(100, 0), test::smpl_chunk(10, 49)),
                                              "loop.wav");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->has_loop());
    EXPECT_EQ(s->get_loop_begin(), 10);
    EXPECT_EQ(s->get_loop_end(), 50);
    // A loop outside the data is dropped, the sound still loads.
    auto bad = AudioStreamWAV::load_from_memory(wav_bytes(1, 16, 44100, std::vector<int>(100, 0), test::smpl_chunk(10, 500)),
                                                "badloop.wav");
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->has_loop());
}

TEST(AudioStreamWAVTest, CorruptFilesGiveOneErrorNamingTheFile) {
    // The offsets patched below fit the plain 44-byte header: the fmt fields start at byte 20 and
    // the data chunk at byte 36. Fields are little-endian with a zero high byte, so changing the
    // low byte sets the whole value.
    std::string good = wav_bytes(1, 16, 44100, {1, 2, 3, 4});
    std::string wide = wav_bytes(1, 16, 44100, {1, 2});
    // The block align still fits the old width, and likewise the old channel count in the next
    // case. The error must nevertheless name the field that was changed.
    wide[34] = 24;  // bits per sample
    std::string surround = wav_bytes(1, 16, 44100, {1, 2});
    surround[22] = 6;  // channels
    std::string float_format = good;
    float_format[20] = 3;
    // Ends right after the fmt chunk, so the walk over the chunks finds no data.
    std::string no_data = good.substr(0, 36);
    // The chunk still claims 8 bytes of samples but only 5 are left.
    std::string truncated = good.substr(0, good.size() - 3);
    // The length is passed explicitly because the bytes contain zeros, at which a plain literal
    // would end.
    std::string no_fmt("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20);
    std::string bad_align = good;
    // Mono 16-bit needs a block align of 2.
    bad_align[32] = 4;
    struct Case {
        std::string bytes, message;
    };
    const Case cases[] = {
        {"", "not a WAV file"},
        {"RIFF....WAVX", "not a WAV file"},
        {"OggS and then some bytes", "not a WAV file"},
        {wide, "24 bits per sample"},
        {surround, "6 channels"},
        {float_format, "format 3 is not PCM"},
        {no_data, "no \"data\" chunk"},
        {truncated, "\"data\" chunk at byte 36 runs past the end"},
        {no_fmt, "no \"fmt \" chunk"},
        {bad_align, "block align 4"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioStreamWAV::load_from_memory(c.bytes, "res://sfx/broken.wav", &error), nullptr) << c.message;
        // Searches for the name with its colon and space, so the path must introduce the message
        // and not merely appear somewhere in it.
        EXPECT_NE(error.find("res://sfx/broken.wav: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A file that can't be opened follows the same contract as a corrupt one: null, with the path in
// the error.
TEST(AudioStreamWAVTest, MissingFileNamesThePath) {
    std::string error;
    EXPECT_EQ(AudioStreamWAV::load("res://no/such/sound.wav", &error), nullptr);
    EXPECT_NE(error.find("res://no/such/sound.wav"), std::string::npos) << error;
}

TEST(AudioStreamWAVTest, LoadsFromDisk) {
    std::filesystem::create_directories(PELLO_TEST_TMP);
    std::string path = std::string(PELLO_TEST_TMP) + "/tone.wav";
    ASSERT_TRUE(write_file_atomic(path, wav_bytes(2, 16, 48000, {100, -100, 200, -200})));
    auto s = AudioStreamWAV::load(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->get_length_frames(), 2);
    // The stream keeps the path exactly as it was passed in.
    EXPECT_EQ(s->get_path(), path);
}

TEST(AudioStreamOggVorbisTest, DecodesAGeneratedFile) {
    struct Case {
        int channels, rate;
        uint32_t frames;
    };
    // Forty packets decode to 39 * 128 = 4992 frames, more than either case needs. The granule
    // position on the last page cuts that down to the exact length.
    for (const Case& c : {Case{1, 22050, 4000}, Case{2, 44100, 1000}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
        std::string error;
        auto s = AudioStreamOggVorbis::load_from_memory(test::ogg_vorbis_silence(c.channels, c.rate, 40, c.frames),
                                                        "gen.ogg", &error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->get_channels(), c.channels);
        EXPECT_EQ(s->get_source_rate(), c.rate);
        EXPECT_EQ(s->get_length_frames(), c.frames);
        // Played through the mixer it lasts its length at the mix rate and is silent.
        AudioMixer mixer;
        AudioVoiceId v = mixer.play(s);
        int64_t mixed = 0;
        double level = 0.0;
        // The limit ends the loop if the voice never finishes, so that a fault fails the test and
        // doesn't hang it.
        while (mixer.is_voice_active(v) && mixed < 100000) {
            level = std::max(level, test::peak(mixer.mix(100)));
            mixed += 100;
        }
        // The length is converted from the file's rate to the mix rate. Mixing goes in steps of
        // 100 frames, so the count can overshoot by up to that much.
        EXPECT_NEAR(double(mixed), double(c.frames) * MIX_RATE / c.rate, 100.0);
        EXPECT_EQ(level, 0.0);
    }
}

// Tag names match in either case. LOOPLENGTH counts from the start, so 100 and 200 give an end of
// 300, while LOOPEND is the end itself. A start alone loops to the end of the 2000 frames. A range
// past the end or a value that isn't a number leaves the sound without a loop.
TEST(AudioStreamOggVorbisTest, LoopCommentsSetTheLoop) {
    struct Case {
        std::vector<std::string> comments;
        bool loop;
        int64_t begin, end;
    };
    const Case cases[] = {
        {{"LOOPSTART=100", "LOOPLENGTH=200"}, true, 100, 300},
        {{"loopstart=50", "LOOPEND=1000"}, true, 50, 1000},
        {{"LOOPSTART=0"}, true, 0, 2000},
        {{"LOOPSTART=1500", "LOOPEND=9000"}, false, 0, 0},  // past the end: ignored
        {{"LOOPSTART=abc"}, false, 0, 0},
        {{"TITLE=tune"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto s = AudioStreamOggVorbis::load_from_memory(test::ogg_vorbis_silence(1, 44100, 20, 2000, c.comments), "l.ogg");
        ASSERT_TRUE(s);
        // The first comment labels a failure, so every case needs at least one.
        EXPECT_EQ(s->has_loop(), c.loop) << c.comments[0];
        if (!c.loop) continue;
        EXPECT_EQ(s->get_loop_begin(), c.begin) << c.comments[0];
        EXPECT_EQ(s->get_loop_end(), c.end) << c.comments[0];
    }
}

TEST(AudioStreamOggVorbisTest, LoopingOggKeepsPlaying) {
    auto s = AudioStreamOggVorbis::load_from_memory(
        test::ogg_vorbis_silence(1, 44100, 20, 2000, {"LOOPSTART=500", "LOOPEND=1500"}), "l.ogg");
    ASSERT_TRUE(s);
    AudioMixer mixer;
    AudioVoiceId v = mixer.play(s);
    // Long enough to go round several times. If the mix rate were also 44100, 1500 frames would
    // reach the loop end and the other 3500 would run through the 1000-frame loop three and a half
    // times.
    mixer.mix(5000);
    EXPECT_TRUE(mixer.is_voice_active(v));
    // The position is in seconds, so multiplying by the file's rate gives source frames. It must
    // lie inside the loop, with the end excluded.
    double pos = mixer.get_voice_playback_position(v) * 44100;
    EXPECT_GE(pos, 500);
    EXPECT_LT(pos, 1500);
}

TEST(AudioStreamOggVorbisTest, CorruptFilesGiveOneErrorNamingTheFile) {
    std::string good = test::ogg_vorbis_silence(2, 44100, 10, 1000);
    std::string bad_setup = good;
    // The codebook sync pattern of the setup header.
    size_t sync = bad_setup.find("BCV");
    // Stops the test if the writer no longer produces the pattern, as indexing with npos would be
    // out of range.
    ASSERT_NE(sync, std::string::npos);
    bad_setup[sync] = 'X';
    struct Case {
        std::string bytes, message;
    };
    // The cut at 40 bytes falls inside the first page, which is 58 bytes long. Patching the sync
    // pattern also makes the page checksum wrong, so that case requires only the file name and
    // leaves the reason open.
    const Case cases[] = {
        {"", "res://music/broken.ogg: "},
        {"RIFF1234WAVEfmt ", "not an Ogg file"},
        {good.substr(0, 40), "res://music/broken.ogg: "},
        {bad_setup, "res://music/broken.ogg: "},
        {std::string(300, 'x'), "not an Ogg file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioStreamOggVorbis::load_from_memory(c.bytes, "res://music/broken.ogg", &error), nullptr);
        EXPECT_NE(error.find("res://music/broken.ogg: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // Loading from a path has to report a missing file in the same way as the memory loader
    // reports bad bytes.
    EXPECT_EQ(AudioStreamOggVorbis::load("res://no/such/song.ogg", &error), nullptr);
    EXPECT_NE(error.find("res://no/such/song.ogg"), std::string::npos) << error;
}

}  // namespace
}  // namespace pello

/*
 * Runs audio player nodes inside a scene tree, one frame at a time, and checks what the nodes
 * report, what the mixer still holds and which samples the null output captured. A typical test
 * puts a generated stream in the shared resource cache, gives its path to a player under the
 * current scene, plays it and steps frames. Time moves by frame steps and, in one test, by
 * advancing the device directly, so lengths and positions can be checked as frame counts. The last
 * test needs no tree: it loads real WAV and Ogg files through a cache of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_output_null.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_player_2d.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "tests/audio/audio_test_util.h"
#include "tests/audio/ogg_test_writer.h"

namespace pello {
namespace {

// Stream lengths are written as parts of MIX_RATE, so they convert to whole frames: MIX_RATE / 2
// is half a second or 30 frames, MIX_RATE / 10 is 6 frames.
constexpr double FRAME = 1.0 / 60.0;

// A sound put straight into the game's resource cache under `path`.
std::string cached_sound(const std::string& path, std::shared_ptr<AudioStream> stream) {
    // The test needs no file on disk, because the stream is found by its path in the cache.
    // Returning the path lets the call stand inside set_stream_path(): the argument is evaluated
    // first, so the entry exists before the setter runs.
    auto res = std::make_shared<AudioStreamResource>();
    res->set_stream(std::move(stream));
    ResourceCache::get().add(path, res);
    return path;
}

// Each test gets a fresh tree, since gtest builds a new fixture every time. The resource cache is
// global and outlives it, so entries such as long.wav are added again by later tests.
struct AudioPlayerTest : testing::Test {
    SceneTree tree;
    // Borrowed pointer: the tree owns the node.
    Node* scene = nullptr;

    // Runs before every test, so register_audio_types() has to bear repeated calls. It comes first
    // because a test may create a player by class name.
    void SetUp() override {
        register_audio_types();
        scene = tree.set_current_scene(std::make_unique<Node>());
    }
    AudioService& audio() { return tree.service<AudioService>(); }
    // The cast is to a reference, so it throws std::bad_cast if the service runs on any output
    // other than the null one.
    AudioOutputNull& device() { return dynamic_cast<AudioOutputNull&>(audio().get_output()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.frame_step(FRAME);
    }
};

// The stream lasts 30 frames. After 29 nothing may have been sent, the 30th must send the signal
// once, and five more frames show that it isn't repeated.
TEST_F(AudioPlayerTest, OneShotSendsFinishedAfterItsLength) {
    auto* p = scene->add_child(std::make_unique<AudioStreamPlayer>());
    p->set_stream_path(cached_sound("res://test/audio/half_second.wav", test::constant_stream(MIX_RATE / 2)));
    int finished = 0;
    p->connect("finished", nullptr, [&](const Array&) { ++finished; });
    p->play();
    EXPECT_TRUE(p->is_playing());
    frames(29);
    EXPECT_EQ(finished, 0);
    EXPECT_NEAR(p->get_playback_position(), 29 * FRAME, 1e-9);
    frames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p->is_playing());
    frames(5);
    EXPECT_EQ(finished, 1);
}

// The sound lasts 6 frames. It is restarted after 3 and stopped 2 frames later at about 0.083 s,
// so neither voice reaches its end by itself. The ten frames after that would bring out a late
// signal from either voice.
TEST_F(AudioPlayerTest, StopAndRestartNeverSendFinished) {
    auto* p = scene->add_child(std::make_unique<AudioStreamPlayer>());
    p->set_stream_path(cached_sound("res://test/audio/tenth.wav", test::constant_stream(MIX_RATE / 10)));
    int finished = 0;
    p->connect("finished", nullptr, [&](const Array&) { ++finished; });
    p->play();
    frames(3);
    p->play(0.05);  // restarts: the first voice is gone without "finished"
    EXPECT_NEAR(p->get_playback_position(), 0.05, 1e-9);
    frames(2);
    p->stop();
    frames(10);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(audio().get_mixer().get_active_voice_count(), 0);
}

TEST_F(AudioPlayerTest, SettingsMadeJustAfterTheSoundEndedInTheMixerAreQuiet) {
    // The mixer ends a voice on its own side; the player hears of it at the next frame.
    auto* p = scene->add_child(std::make_unique<AudioStreamPlayer>());
    p->set_stream_path(cached_sound("res://test/audio/ending.wav", test::constant_stream(MIX_RATE / 10)));
    p->play();
    frames(1);
    // One frame plus 0.2 s is well past the 0.1 s length, so the voice is gone while the player
    // hasn't yet been told.
    device().advance(0.2);  // the sound plays out in the mixer, no frame has run since
    // Created after the sound has ended, so that it counts only errors raised by the setters
    // below.
    LogCapture log;
    p->set_volume_db(-6);
    p->set_pitch_scale(1.5);
    p->set_bus("Master");
    p->set_stream_paused(false);
    EXPECT_EQ(log.error_count(), 0) << "a sound that ended between two frames is no fault";
    EXPECT_DOUBLE_EQ(p->get_volume_db(), -6) << "kept for the next play";
}

// Sets everything through named properties with Variant values, as opposed to the typed setters
// used in the other tests.
TEST_F(AudioPlayerTest, PropertiesFromAScene) {
    cached_sound("res://test/audio/loop.wav", test::constant_stream(MIX_RATE));
    std::unique_ptr<Object> made = ClassDB::instantiate("AudioStreamPlayer");
    ASSERT_TRUE(made);
    auto* p = dynamic_cast<AudioStreamPlayer*>(made.get());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->set("stream", Variant("res://test/audio/loop.wav")));
    EXPECT_TRUE(p->set("volume_db", Variant(-6.0206)));
    EXPECT_TRUE(p->set("bus", Variant("SFX")));
    EXPECT_TRUE(p->set("autoplay", Variant(true)));
    // Ownership passes from the Object pointer to a new pointer of the derived type. No statement
    // that can return early may come between the two lines, or the player would leak.
    made.release();
    scene->add_child(std::unique_ptr<AudioStreamPlayer>(p));
    EXPECT_TRUE(p->is_playing());  // autoplay on entering
    device().set_capture(true);
    frames(6);
    // -6.0206 dB is a factor of 0.5 and the constant stream has level 0.5, which gives 0.25. This
    // holds only while the SFX bus passes sound at unchanged level.
    EXPECT_NEAR(test::rms_left(device().captured(), MIX_BLOCK_FRAMES), 0.25, 1e-3);
    p->set("stream_paused", Variant(true));
    // Cleared after pausing, so the peak covers only paused frames and can be compared with
    // exactly zero.
    device().clear_captured();
    frames(2);
    EXPECT_EQ(test::peak(device().captured()), 0.0);
    // A paused player still counts as playing.
    EXPECT_TRUE(p->is_playing());
}

TEST_F(AudioPlayerTest, MissingFileGivesOneErrorAndSilence) {
    // The capture starts before the path is set, so the one allowed error may come from the
    // setter, from play() or from a frame, but not from more than one of them.
    LogCapture log;
    auto* p = scene->add_child(std::make_unique<AudioStreamPlayer>());
    p->set_stream_path("res://no/such/sound.wav");
    p->play();
    frames(3);
    EXPECT_EQ(log.error_count(), 1);
    EXPECT_TRUE(log.contains("res://no/such/sound.wav"));
    EXPECT_FALSE(p->is_playing());
}

TEST_F(AudioPlayerTest, CorruptFileGivesOneErrorNamingIt) {
    std::filesystem::create_directories(PELLO_TEST_TMP);
    std::string path = std::string(PELLO_TEST_TMP) + "/corrupt.ogg";
    // The text begins with the Ogg page marker but is only 21 bytes long, less than the 27 bytes
    // of a page header.
    ASSERT_TRUE(write_file_atomic(path, "OggS but nothing more"));
    LogCapture log;
    auto* p = scene->add_child(std::make_unique<AudioStreamPlayer>());
    p->set_stream_path(path);
    p->play();
    frames(1);
    EXPECT_EQ(log.error_count(), 1);
    EXPECT_TRUE(log.contains(path));
}

// The sound is five seconds long, so within these few frames its voice can only disappear because
// the player was freed. The check asks the mixer, as p is no longer valid by then.
TEST_F(AudioPlayerTest, FreedPlayerStopsItsSound) {
    auto* p = scene->add_child(std::make_unique<AudioStreamPlayer>());
    p->set_stream_path(cached_sound("res://test/audio/long.wav", test::constant_stream(MIX_RATE * 5)));
    p->play();
    frames(1);
    p->queue_free();
    frames(2);
    EXPECT_EQ(audio().get_mixer().get_active_voice_count(), 0);
}

// Moving a node takes it out of its parent and adds it to another, which must not stop or restart
// the voice: one frame before and three after give a position of 4 frames.
TEST_F(AudioPlayerTest, ReparentedPlayerPlaysOn) {
    Node* other = scene->add_child(std::make_unique<Node>());
    auto* p = scene->add_child(std::make_unique<AudioStreamPlayer>());
    p->set_stream_path(cached_sound("res://test/audio/long.wav", test::constant_stream(MIX_RATE * 5)));
    p->play();
    frames(1);
    p->reparent(other);
    frames(3);
    EXPECT_EQ(p->get_parent(), other);
    EXPECT_TRUE(p->is_playing());
    EXPECT_NEAR(p->get_playback_position(), 4 * FRAME, 1e-9);
}

// play() is called while the player is outside any tree. The request and its start position must
// be kept until entry: 1.0 s plus 6 frames is 1.1 s.
TEST_F(AudioPlayerTest, PlayBeforeEnteringStartsOnEntry) {
    auto owned = std::make_unique<AudioStreamPlayer>();
    owned->set_stream_path(cached_sound("res://test/audio/long.wav", test::constant_stream(MIX_RATE * 5)));
    owned->play(1.0);
    AudioStreamPlayer* p = scene->add_child(std::move(owned));
    frames(6);
    EXPECT_NEAR(p->get_playback_position(), 1.1, 1e-9);
}

// Level heard from a positional player `distance` pixels right of the listener.
double positional_level(SceneTree& tree, Node* scene, double distance, double attenuation) {
    AudioService& audio = tree.service<AudioService>();
    audio.set_listener_source([] { return std::optional<Vector2>(Vector2(1000, 500)); });
    auto* p = scene->add_child(std::make_unique<AudioStreamPlayer2D>());
    p->set_stream_path(cached_sound("res://test/audio/tone.wav", test::sine_stream(440, 5.0)));
    p->set_max_distance(1000);
    p->set_attenuation(attenuation);
    p->set_position(Vector2(1000 + distance, 500));
    auto& device = dynamic_cast<AudioOutputNull&>(audio.get_output());
    device.set_capture(true);
    device.clear_captured();
    p->play();
    for (int i = 0; i < 6; ++i) tree.frame_step(FRAME);
    // The player is removed and one more frame is run so that the next call doesn't hear it.
    // Capture is still on during that frame, so the result is good for comparing calls with each
    // other, not as an absolute level.
    p->queue_free();
    tree.frame_step(FRAME);
    // Both sides together, since the pan moves level from one to the other.
    double sum = 0.0;
    for (float v : device.captured()) sum += double(v) * v;
    return std::sqrt(sum / double(device.captured().size()));
}

// With a maximum distance of 1000, the first three players are in range and the one at 1200 is
// outside. Its exact zero also shows that no earlier player is still sounding.
TEST_F(AudioPlayerTest, PositionalSoundIsQuieterWithDistance) {
    double near = positional_level(tree, scene, 50, 1.0);
    double mid = positional_level(tree, scene, 400, 1.0);
    double far = positional_level(tree, scene, 900, 1.0);
    double beyond = positional_level(tree, scene, 1200, 1.0);
    EXPECT_GT(near, mid);
    EXPECT_GT(mid, far);
    EXPECT_GT(far, 0.0);
    EXPECT_EQ(beyond, 0.0);
    // A steeper falloff is quieter at the same distance.
    EXPECT_LT(positional_level(tree, scene, 400, 2.0), mid);
}

TEST_F(AudioPlayerTest, PositionalSoundFollowsTheListenerAndLeansToItsSide) {
    AudioService& a = audio();
    Vector2 listener(0, 0);
    // Captured by reference, so assigning to the local below moves the listener without setting a
    // new source.
    a.set_listener_source([&] { return std::optional<Vector2>(listener); });
    auto* p = scene->add_child(std::make_unique<AudioStreamPlayer2D>());
    p->set_stream_path(cached_sound("res://test/audio/dc.wav", test::constant_stream(MIX_RATE * 5)));
    p->set_max_distance(1000);
    p->set_position(Vector2(500, 0));
    p->play();
    device().set_capture(true);
    frames(2);
    // Has to stay a reference: the checks after the later frames read the end of the same, longer
    // buffer. Samples are interleaved, so the last two are the newest left and right.
    const std::vector<float>& c = device().captured();
    float left = c[c.size() - 2], right = c[c.size() - 1];
    EXPECT_NEAR(right, 0.25f, 1e-4);  // half the level at half the distance
    EXPECT_NEAR(left, 0.125f, 1e-4);  // far side at half
    // The listener walks up to the sound: full level, centred.
    listener = Vector2(500, 0);
    frames(3);
    EXPECT_NEAR(c[c.size() - 2], 0.5f, 1e-4);
    EXPECT_NEAR(c[c.size() - 1], 0.5f, 1e-4);
}

// The test sets up no layout itself. Both names come from the game's data and are compared
// exactly, so renaming a bus there breaks this test.
TEST_F(AudioPlayerTest, MixerLayoutComesFromTheGameData) {
    AudioMixer& m = audio().get_mixer();
    EXPECT_EQ(m.get_bus_name(1), "~Water Verb:");
    EXPECT_GE(m.get_bus_index("SFX Clear In Water"), 0);
}

TEST(AudioLoaderTest, CacheLoadsWavAndOggFiles) {
    ResourceCache cache;
    register_audio_loaders(cache);
    std::filesystem::create_directories(PELLO_TEST_TMP);
    std::string wav = std::string(PELLO_TEST_TMP) + "/l.wav";
    std::string ogg = std::string(PELLO_TEST_TMP) + "/l.ogg";
    ASSERT_TRUE(write_file_atomic(wav, test::wav_bytes(1, 16, 44100, {1, 2, 3})));
    // The first Vorbis packet yields no samples, so ten packets give 9 * 128 = 1152, enough to
    // cover the 1000 frames.
    ASSERT_TRUE(write_file_atomic(ogg, test::ogg_vorbis_silence(2, 44100, 10, 1000)));
    auto w = cache.load_as<AudioStreamResource>(wav);
    auto o = cache.load_as<AudioStreamResource>(ogg);
    ASSERT_TRUE(w && o);
    EXPECT_EQ(w->get_stream()->get_length_frames(), 3);
    EXPECT_GT(o->get_stream()->get_length_frames(), 0);
    // Compares pointers: a second load must hand back the same object, not an equal copy.
    EXPECT_EQ(cache.load_as<AudioStreamResource>(wav), w);  // loaded once
}

}  // namespace
}  // namespace pello

/*
 * Loads the game's bus layout and small inline ones, and checks what AudioBusLayout and AudioMixer
 * make of them. Some tests hold the real layout file to what the game relies on: fixed indices for
 * the water buses, names for the others, and which sounds the underwater filter reaches. The rest
 * parse JSON text or load a path, then check the settings read, the error messages, and what a
 * load does to buses and voices already in the mixer. Every mixer is local to one test or helper
 * call, so a changed effect cannot leak into another check.
 */
#include "engine/audio/audio_bus_layout.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_effect_low_pass.h"
#include "engine/audio/audio_effect_reverb.h"
#include "engine/audio/audio_mixer.h"
#include "tests/audio/audio_test_util.h"

namespace pello {
namespace {

constexpr const char* GAME_LAYOUT = "res://project/audio_buses.json";

TEST(AudioBusLayoutTest, GameLayoutHasTheBusesTheGameUses) {
    AudioMixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.load_layout(GAME_LAYOUT, &error)) << error;
    EXPECT_EQ(mixer.get_bus_name(0), "Master");
    // Fixed indices the game addresses directly: the water reverb and low-pass.
    EXPECT_EQ(mixer.get_bus_name(1), "~Water Verb:");
    // An ASSERT, because get_bus_effect gives null for a missing effect and the next line
    // dereferences it.
    ASSERT_GE(mixer.get_bus_effect_count(1), 1);
    EXPECT_EQ(mixer.get_bus_effect(1, 0)->get_kind(), "reverb");
    ASSERT_GE(mixer.get_bus_effect_count(2), 1);
    EXPECT_EQ(mixer.get_bus_effect(2, 0)->get_kind(), "low_pass");
    // Both water effects start switched off.
    EXPECT_FALSE(mixer.is_bus_effect_enabled(1, 0));
    EXPECT_FALSE(mixer.is_bus_effect_enabled(2, 0));
    // These buses are looked up by name only, so they may move within the layout, unlike buses 1
    // and 2.
    for (const char* name : {"SFX", "Music", "SFX Clear In Water"}) EXPECT_GE(mixer.get_bus_index(name), 0) << name;
}

// Level of a 10 kHz tone on `bus` of the game layout with the underwater muffle fully on.
double underwater_level(const std::string& bus) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.load_layout(GAME_LAYOUT));
    // The cast is unchecked: it holds only while effect 0 of bus 2 is a low-pass, as the test
    // above requires. The layout starts that effect switched off, so the cut-off alone would
    // change nothing until the next line enables it.
    std::static_pointer_cast<AudioEffectLowPass>(mixer.get_bus_effect(2, 0))->set_cutoff_hz(2000);
    mixer.set_bus_effect_enabled(2, 0, true);
    mixer.play(test::sine_stream(10000, 0.5), {.bus = bus});
    return test::rms_left(mixer.mix(8192), 2048);
}

TEST(AudioBusLayoutTest, EffectsAndMusicAreMuffledUnderwaterButClearSoundsAreNot) {
    // RMS of a sine of amplitude 0.5: 0.5 / sqrt(2) is about 0.354, so a muffled tone must stay
    // below about 0.035, 20 dB down.
    double open = 0.5 / std::sqrt(2.0);
    EXPECT_LT(underwater_level("SFX"), open * 0.1);
    EXPECT_LT(underwater_level("Music"), open * 0.1);
    // Staying at the open level means this bus reaches the output by a route that misses the
    // filter on bus 2.
    EXPECT_NEAR(underwater_level("SFX Clear In Water"), open, 0.01);
}

// Bus 0 is called "Out" here: the first bus is the master whatever its name, and "A" sends to it
// by that name. Effects keep the order of the JSON array.
TEST(AudioBusLayoutTest, ReadsBusSettings) {
    auto layout = AudioBusLayout::parse(Json::parse(R"({"buses": [
        {"name": "Out", "volume_db": -3},
        {"name": "A", "send": "Out", "mute": true,
         "effects": [{"kind": "low_pass", "cutoff_hz": 500, "resonance": 2, "enabled": false},
                     {"kind": "reverb", "wet": 0.3, "room_size": 0.1}]}]})"),
                                        "t.json");
    ASSERT_TRUE(layout);
    AudioMixer mixer;
    mixer.set_layout(*layout);
    EXPECT_EQ(mixer.get_bus_volume_db(0), -3.0);
    EXPECT_TRUE(mixer.is_bus_mute(1));
    EXPECT_EQ(mixer.get_bus_send(1), "Out");
    auto lp = std::dynamic_pointer_cast<AudioEffectLowPass>(mixer.get_bus_effect(1, 0));
    ASSERT_TRUE(lp);
    EXPECT_EQ(lp->get_cutoff_hz(), 500.0);
    EXPECT_EQ(lp->get_resonance(), 2.0);
    EXPECT_FALSE(mixer.is_bus_effect_enabled(1, 0));
    auto verb = std::dynamic_pointer_cast<AudioEffectReverb>(mixer.get_bus_effect(1, 1));
    ASSERT_TRUE(verb);
    EXPECT_DOUBLE_EQ(verb->get_wet(), 0.3);
    // The reverb has no "enabled" key, which counts as on.
    EXPECT_TRUE(mixer.is_bus_effect_enabled(1, 1));
}

TEST(AudioBusLayoutTest, BadLayoutsNameTheFileAndTheBus) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A bus may send only to one listed before it, so "A" at index 1 can send neither to "B" at
    // index 2 nor to itself.
    const Case cases[] = {
        {R"([])", "needs {\"buses\""},
        {R"({"buses": []})", "needs {\"buses\""},
        {R"({"buses": [{"volume_db": 0}]})", "bus 0: needs a \"name\""},
        {R"({"buses": [{"name": "M", "send": "X"}]})", "master bus (the first) has no \"send\""},
        {R"({"buses": [{"name": "Master"}, {"name": "A", "send": "B"}, {"name": "B"}]})",
         "bus 1 (\"A\"): sends to \"B\", which is not a bus before it"},
        {R"({"buses": [{"name": "Master"}, {"name": "A", "send": "A"}]})", "sends to \"A\""},
        {R"({"buses": [{"name": "Master"}, {"name": "Master"}]})", "already used"},
        {R"({"buses": [{"name": "Master", "volume": 3}]})", "unknown key \"volume\""},
        {R"({"buses": [{"name": "Master", "mute": 1}]})", "\"mute\" must be true or false"},
        {R"({"buses": [{"name": "Master", "effects": [{"kind": "chorus"}]}]})", "effect 0: unknown kind \"chorus\""},
        {R"({"buses": [{"name": "Master", "effects": [{"kind": "reverb", "cutoff_hz": 3}]}]})",
         "unknown key \"cutoff_hz\" for a reverb"},
        {R"({"buses": [{"name": "Master", "effects": [{"kind": "low_pass", "cutoff_hz": "high"}]}]})",
         "\"cutoff_hz\" must be a number"},
        {R"({"buses": [{"name": "Master", "effects": [{}]}]})", "needs \"kind\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioBusLayout::parse(Json::parse(c.json), "res://project/bad.json", &error)) << c.json;
        // rfind from position 0 can match only at the start, so this checks that the message
        // begins with the path given to parse.
        EXPECT_EQ(error.rfind("res://project/bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AudioBusLayoutTest, FailedLoadKeepsTheCurrentBuses) {
    AudioMixer mixer;
    mixer.add_bus("SFX");
    std::string error;
    EXPECT_FALSE(mixer.load_layout("res://project/no_such_layout.json", &error));
    EXPECT_NE(error.find("no_such_layout.json"), std::string::npos) << error;
    // Two buses: the master that a new mixer starts with, and "SFX".
    EXPECT_EQ(mixer.get_bus_count(), 2);
    EXPECT_EQ(mixer.get_bus_index("SFX"), 1);
}

// A playing voice finds its bus again by name, so it carries on even if "SFX" has another index in
// the new layout. The level of 0.5 also needs the new route from "SFX" to the master to add no net
// gain.
TEST(AudioBusLayoutTest, VoicesKeepTheirBusByNameAcrossALayoutChange) {
    AudioMixer mixer;
    int old_sfx = mixer.add_bus("SFX");
    mixer.set_bus_mute(old_sfx, true);
    AudioVoiceId v = mixer.play(test::constant_stream(MIX_RATE), {.bus = "SFX"});
    ASSERT_TRUE(mixer.load_layout(GAME_LAYOUT));
    EXPECT_TRUE(mixer.is_voice_active(v));
    // The new "SFX" is not muted, so the voice is heard again.
    EXPECT_NEAR(test::rms_left(mixer.mix(4096), 1024), 0.5, 1e-4);
}

}  // namespace
}  // namespace pello

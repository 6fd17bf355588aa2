// The underwater reverb and low-pass fade the player's frame step drives.

#include <gtest/gtest.h>

#include "engine/audio/audio_effect_low_pass.h"
#include "engine/audio/audio_effect_reverb.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_service.h"
#include "game/classes/water/underwater_fade.h"

namespace pello {
namespace {

// The fade is linear over ten frames, from 20500 Hz and no reverb to 2000 Hz and 0.25 wet. Five
// frames in is halfway: 20500 - 18500 / 2 = 11250 Hz and 0.125. Thirty frames in gives the same as
// ten, and three in with twenty out ends at exactly zero, so both ends clamp.
TEST(UnderwaterFade, FadesInOverTenFramesAndOutAgain) {
    struct Case {
        double frames_in, frames_out;
        int cutoff;
        double wet;
    } cases[] = {
        {0, 0, 20500, 0}, {5, 0, 11250, 0.125}, {10, 0, 2000, 0.25}, {30, 0, 2000, 0.25},
        {10, 5, 11250, 0.125}, {10, 10, 20500, 0}, {3, 20, 20500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames_in << " in, " << c.frames_out << " out");
        UnderwaterFade fade;
        for (double f = 0; f < c.frames_in; ++f) fade.advance(true, 1);
        for (double f = 0; f < c.frames_out; ++f) fade.advance(false, 1);
        EXPECT_EQ(fade.cutoff_hz(), c.cutoff);
        EXPECT_DOUBLE_EQ(fade.wet_level(), c.wet);
        EXPECT_EQ(fade.effects_enabled(), c.wet > 0);
    }
}

TEST(UnderwaterFade, AppliesToTheProjectsWaterBuses) {
    AudioMixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.load_layout(AudioService::LAYOUT_PATH, &error)) << error;
    UnderwaterFade fade;
    // One advance of 5 must equal five advances of 1, hence the halfway figures below.
    fade.advance(true, 5);
    EXPECT_TRUE(fade.apply(mixer));
    // The layout is expected to hold the reverb in slot 0 of bus 1 and the low-pass in slot 0 of
    // bus 2. The casts give null for another effect type.
    auto reverb = std::dynamic_pointer_cast<AudioEffectReverb>(mixer.get_bus_effect(1, 0));
    auto lpf = std::dynamic_pointer_cast<AudioEffectLowPass>(mixer.get_bus_effect(2, 0));
    ASSERT_TRUE(reverb && lpf);
    EXPECT_DOUBLE_EQ(reverb->get_wet(), 0.125);
    EXPECT_DOUBLE_EQ(lpf->get_cutoff_hz(), 11250);
    EXPECT_TRUE(mixer.is_bus_effect_enabled(1, 0));
    EXPECT_TRUE(mixer.is_bus_effect_enabled(2, 0));

    // Back at zero, apply must switch both effects off as well as set their values.
    fade.advance(false, 5);
    fade.apply(mixer);
    EXPECT_FALSE(mixer.is_bus_effect_enabled(1, 0));
    EXPECT_FALSE(mixer.is_bus_effect_enabled(2, 0));

    AudioMixer bare;  // Master alone
    // With no water buses to write to, apply reports false.
    EXPECT_FALSE(fade.apply(bare));
}

}  // namespace
}  // namespace pello

// The compiled sprite descriptions: the hero and the pack carry every animation the sprites
// ask for, and a bad description is refused with a message naming the file and the entry.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/platform/register_engine_types.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/misc/character_sprite_sheet.h"
#include "game/classes/player/aquapak_sprite.h"

namespace pello {
namespace {

// Loads the hero's sheet and compares it with a table of needed animations, then loads the pack's
// sheet and asks it for each pose the sprite's own lookup can return for the listed animations.
TEST(CharacterSpriteSheet, HeroHasEveryAnimationTheSpriteSelects) {
    register_engine_types();
    std::string error;
    auto hero = CharacterSpriteSheet::load(CharacterSpriteSheet::HERO, &error);
    ASSERT_TRUE(hero) << error;
    // Frame counts the sprite's rules rely on: quarter turns of the flip, the footstep
    // frames of the walks, and one pack pose per spin frame.
    const std::pair<const char*, int> needed[] = {
        {"walk_neutral", 7}, {"walk_loop", 5}, {"land", 1}, {"landed", 1}, {"back", 1}, {"fall", 1},
        {"jump_a_start", 1}, {"jump_a_trans", 1}, {"jump_b_start", 1}, {"jump_b_trans", 1},
        {"jump_double_start", 1}, {"jump_double_trans", 1}, {"jump_static", 1}, {"flip", 4},
        {"stomp_high", 1}, {"stomp_low", 1}, {"dive_start", 1}, {"dive_air", 1}, {"dive_ground", 2},
        {"dive_reset", 2}, {"crouch_start", 1}, {"crouch_end", 1}, {"hurt_start", 1}, {"hurt_loop", 1},
        {"pound_fall", 1}, {"pound_land", 1}, {"spin_start", 4}, {"spin_fast", 16}, {"spin_slow", 8},
        {"spin_water", 1}, {"swim_stroke", 1}, {"swim_idle", 1},
    };
    // The table holds minimums, so extra frames pass. The flip is compared exactly afterwards:
    // four quarter turns make one full turn, and a fifth frame would satisfy this loop but spoil
    // the turn.
    for (const auto& [name, frames] : needed) {
        EXPECT_GE(hero->get_frame_count(name), frames) << name;
    }
    EXPECT_EQ(hero->get_frame_count("flip"), 4);
    // Right counts do not prove that the picture itself was loaded, so the first flip frame must
    // carry a real texture.
    EXPECT_FALSE(hero->get_frame("flip", 0)->texture->is_placeholder());

    auto pack = CharacterSpriteSheet::load(CharacterSpriteSheet::AQUAPAK, &error);
    ASSERT_TRUE(pack) << error;
    for (const char* anim : {"back", "walk_loop", "spin_start", "spin_fast", "spin_slow", "spin_water", "crouch_start",
                             "crouch_end", "dive_start", "dive_air", "dive_ground"}) {
        // Sixteen matches the longest entry in the table, spin_fast. Shorter animations are thus
        // asked about high frame numbers too, such as frame 15 of dive_start, and the lookup must
        // still give a suffix the pack has.
        for (int frame = 0; frame < 16; ++frame) {
            const std::string name = "hover_" + std::string(AquapakSprite::pose_for(anim, frame).suffix);
            EXPECT_TRUE(pack->has_animation(name)) << name << " for " << anim;
        }
    }
}

// Feeds each faulty text to the parser and expects no sheet, plus a message holding both the full
// path and the fragment paired with that text.
TEST(CharacterSpriteSheet, BadDescriptionsAreRefusedWithTheirPlace) {
    register_engine_types();
    // The cases run from a wrong outer type through missing keys to bad values inside one frame,
    // such as a rectangle of width 0. The last text breaks off in the middle, so its message must
    // give the line, 1, after the file name.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "must be an object"},
        {R"({"animations": {}})", "\"atlas\""},
        {R"({"atlas": "x.png"})", "\"animations\""},
        {R"({"atlas": "x.png", "animations": {"walk": {"frames": []}}})", "animation \"walk\""},
        {R"({"atlas": "x.png", "animations": {"walk": {"frames": [{"rect": [0, 0, 0, 4]}]}}})", "frame 0"},
        {R"({"atlas": "x.png", "animations": {"walk": {"speed": -1, "frames": [{"rect": [0, 0, 4, 4]}]}}})",
         "\"speed\""},
        {R"({"atlas": "x.png", "animations": {"walk": {"frames": [{"rect": [0, 0, 4, 4], "offset": "no"}]}}})",
         "\"offset\""},
        {R"({"atlas": )", "bad.frames.json:1:"},
    };
    for (const auto& [text, place] : cases) {
        SCOPED_TRACE(text);
        LogCapture quiet;
        // A fresh string for each case keeps the message of an earlier one from satisfying the
        // checks.
        std::string error;
        EXPECT_FALSE(CharacterSpriteSheet::parse(text, "res://tests/bad.frames.json", &error));
        EXPECT_NE(error.find("res://tests/bad.frames.json"), std::string::npos) << error;
        EXPECT_NE(error.find(place), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace pello

// The game's own art and sound sources: the names and frame counts that the character
// sprite and the water-pack sprite select by, and the sound bank's files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/content/art_document.h"

namespace pello {
namespace {

namespace fs = std::filesystem;

const fs::path DATA = PELLO_DATA_DIR;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Frame counts by animation name.
std::map<std::string, size_t> animations_of(const std::string& sprite) {
    Palette palette;
    SourceError error;
    EXPECT_TRUE(palette.parse(slurp(DATA / "art/palette.txt"), "palette.txt", error)) << error.text();
    ArtDocument doc;
    const fs::path path = DATA / "classes/player/sprites" / sprite;
    EXPECT_TRUE(doc.parse(slurp(path), path.string(), palette, error)) << error.text();
    std::map<std::string, size_t> counts;
    for (const auto& a : doc.animations()) counts[a.name] = a.frames.size();
    return counts;
}

TEST(GameContent, HeroHasEveryAnimationWithTheFramesTheSpriteLogicUses) {
    const auto hero = animations_of("pello.art");
    const std::vector<std::string> names = {
        "walk_neutral", "walk_loop", "land", "landed", "back", "fall", "jump_a_start", "jump_a_trans",
        "jump_b_start", "jump_b_trans", "jump_double_start", "jump_double_trans", "jump_static", "flip",
        "stomp_high", "stomp_low", "dive_start", "dive_air", "dive_ground", "dive_reset", "crouch_start",
        "crouch_end", "hurt_start", "hurt_loop", "pound_fall", "pound_land", "spin_start", "spin_fast",
        "spin_slow", "spin_water", "swim_stroke", "swim_idle"};
    for (const auto& name : names) EXPECT_TRUE(hero.count(name)) << name;

    // Footsteps on frames 2 and 6 and 1 and 4; a walk resuming shows frame 1; the flip has one
    // frame per quarter turn; the spins match the pack's per-frame pose lists; a slide at rest
    // and a dive reset show frame 1.
    const std::map<std::string, size_t> at_least = {{"walk_neutral", 7}, {"walk_loop", 5}, {"dive_ground", 2},
                                                    {"dive_reset", 2}};
    for (const auto& [name, frames] : at_least) EXPECT_GE(hero.at(name), frames) << name;
    const std::map<std::string, size_t> exactly = {{"flip", 4}, {"spin_start", 4}, {"spin_fast", 16}, {"spin_slow", 8}};
    for (const auto& [name, frames] : exactly) EXPECT_EQ(hero.at(name), frames) << name;
}

TEST(GameContent, WaterPackHasEveryPoseAndFollowsTheFramesItSyncsTo) {
    const auto pack = animations_of("aquapak.art");
    for (const char* suffix : {"f", "fr", "r", "br", "b", "bl", "l", "fl", "spin_smear", "crouch_start", "crouch_end"})
        EXPECT_TRUE(pack.count(std::string("hover_") + suffix)) << suffix;

    // Synced poses show the hero's frame index, so the pack needs at least as many frames.
    const auto hero = animations_of("pello.art");
    const std::vector<std::pair<std::string, std::string>> synced = {
        {"crouch_start", "hover_crouch_start"}, {"crouch_end", "hover_crouch_end"}, {"dive_start", "hover_fr"},
        {"dive_air", "hover_fr"}, {"dive_ground", "hover_fr"}};
    for (const auto& [hero_anim, pack_anim] : synced)
        EXPECT_GE(pack.at(pack_anim), hero.at(hero_anim)) << hero_anim << " -> " << pack_anim;
}

TEST(GameContent, SoundBankHasEveryFile) {
    std::vector<std::string> files;
    const std::map<std::string, int> steps = {{"grass", 4}, {"generic", 14}, {"metal", 10},
                                              {"snow", 5},  {"cloud", 2},    {"ice", 2}};
    for (const auto& [group, count] : steps)
        for (int i = 0; i < count; ++i) files.push_back("step/" + group + "/step_" + group + "_" + std::to_string(i));
    const std::map<std::string, int> voice = {{"jump_single", 2}, {"jump_double", 3}, {"jump_triple", 8}, {"dive", 4}};
    for (const auto& [folder, count] : voice)
        for (int i = 0; i < count; ++i) files.push_back("pello/" + folder + "/" + folder + "_" + std::to_string(i));
    for (const char* kind : {"grass", "snow", "cloud", "sand", "generic"}) files.push_back(std::string("pound/pound_") + kind);
    for (const char* name : {"spin_air_1", "spin_air_2", "spin_air_3", "spin_water_1", "spin_water_end", "pound_spin",
                             "switch", "hover", "hover_loop"})
        files.push_back(name);
    for (const auto& f : files) EXPECT_TRUE(fs::exists(DATA / "classes/player/sfx" / (f + ".sfx"))) << f;

    for (const char* name : {"coin", "confirm", "back", "next", "start"})
        EXPECT_TRUE(fs::exists(DATA / "classes/global/sfx" / (std::string(name) + ".sfx"))) << name;
}

}  // namespace
}  // namespace pello

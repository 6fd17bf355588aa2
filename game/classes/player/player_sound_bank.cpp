/*
 * Holds the player's table of sounds, built on the first lookup and reused by later ones. An entry
 * joins a kind and a group to full resource paths, which numbered() spells out for files that end
 * in a count. A lookup scans the table until both keys match, and a separate function turns the
 * kind into the name of the node that plays it.
 */
#include "game/classes/player/player_sound_bank.h"

#include <algorithm>

namespace pello {

namespace {

constexpr const char* SFX = "res://classes/player/sfx/";
constexpr const char* EXT = ".wav";

// `first` is the number of the first file and `count` how many follow from it: a stem of
// "spin_air" with 3 and 1 gives spin_air_1.wav to spin_air_3.wav.
std::vector<std::string> numbered(const std::string& folder, const std::string& stem, int count, int first = 0) {
    std::vector<std::string> files;
    for (int i = first; i < first + count; ++i) files.push_back(SFX + folder + stem + "_" + std::to_string(i) + EXT);
    return files;
}

std::vector<SoundGroup> make_bank() {
    std::vector<SoundGroup> bank;
    auto step = [&](const std::string& group, int count) {
        bank.push_back({"step", group, numbered("step/" + group + "/", "step_" + group, count)});
    };
    step("grass", 4);
    step("generic", 14);
    step("metal", 10);
    step("snow", 5);
    step("cloud", 2);
    step("ice", 2);
    // Sand and wood have no steps of their own yet.
    bank.push_back({"step", "sand", numbered("step/generic/", "step_generic", 1)});
    bank.push_back({"step", "wood", numbered("step/generic/", "step_generic", 1)});

    bank.push_back({"voice", "jump1", numbered("pello/jump_single/", "jump_single", 2)});
    bank.push_back({"voice", "jump2", numbered("pello/jump_double/", "jump_double", 3)});
    bank.push_back({"voice", "jump3", numbered("pello/jump_triple/", "jump_triple", 8)});
    bank.push_back({"voice", "dive", numbered("pello/dive/", "dive", 4)});

    for (const char* g : {"grass", "snow", "cloud", "sand"}) {
        bank.push_back({"pound", g, {std::string(SFX) + "pound/pound_" + g + EXT}});
    }
    // These four share one file but keep an entry each, so a lookup by terrain name finds a group.
    for (const char* g : {"generic", "metal", "ice", "wood"}) {
        bank.push_back({"pound", g, {std::string(SFX) + "pound/pound_generic" + EXT}});
    }

    bank.push_back({"spin", "air", numbered("", "spin_air", 3, 1)});
    bank.push_back({"spin", "water", numbered("", "spin_water", 1, 1)});
    bank.push_back({"spin_end", "water", {std::string(SFX) + "spin_water_end" + EXT}});
    return bank;
}

}  // namespace

const SoundGroup* find_sound_group(std::string_view kind, std::string_view group) {
    // The table is not changed after it is built, so the pointers handed out stay valid.
    static const std::vector<SoundGroup> bank = make_bank();
    auto it = std::find_if(bank.begin(), bank.end(), [&](const SoundGroup& g) { return g.kind == kind && g.group == group; });
    return it == bank.end() ? nullptr : &*it;
}

std::string_view sound_player_for(std::string_view kind) {
    if (kind == "voice") return "Voice";
    if (kind == "step") return "Step";
    if (kind == "pound") return "Thud";
    // Both "spin" and "spin_end" end here, as does an unknown kind.
    return "SpinSFX";
}

}  // namespace pello

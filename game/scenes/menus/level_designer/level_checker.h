#pragma once
// LevelChecker: finds the mistakes that make a level unplayable or unfinishable. It warns
// and never blocks: the designer runs it on demand and before saving, `pello level check`
// on a file.
//
// What it finds:
//   - no player start;
//   - nothing to finish (no shine and no timer end);
//   - a door or pipe that leads to a room that does not exist, or whose target point lies
//     inside solid terrain;
//   - an item standing inside solid terrain;
//   - a camera area that does not contain the player start;
//   - a pickup or shine that no jump can reach (LevelReach plays the player's jumps from
//     every standable surface; a ReachCache kept between checks spares it the work where
//     nothing changed).

#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "game/scenes/menus/level_designer/level_model.h"

namespace pello {

class ReachCache;

struct LevelProblem {
    std::string message;
    // The item it is about (its index among the level's items), -1 for the level as a whole.
    int item = -1;
    Vector2 at;
    // A pickup or shine that no jump reaches (the overlay marks these apart).
    bool out_of_reach = false;
};

class LevelChecker {
public:
    // Catalogue names the checker knows by their role.
    static constexpr const char* START_NAME = "PlayerStart";
    static constexpr const char* FINISH_NAMES[] = {"Shine", "TimerEnd"};

    static std::vector<LevelProblem> check(const LevelModel& level, ReachCache* reach_cache = nullptr);
    // Whether a point lies inside any solid terrain polygon of the level.
    static bool inside_terrain(const LevelModel& level, Vector2 point);
};

}  // namespace pello

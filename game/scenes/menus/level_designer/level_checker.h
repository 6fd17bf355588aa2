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
//   - a camera area that does not contain the player start.
// Whether each pickup can be reached by a jump is not judged yet.

#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "game/scenes/menus/level_designer/level_model.h"

namespace pello {

struct LevelProblem {
    std::string message;
    // The item it is about (its index among the level's items), -1 for the level as a whole.
    int item = -1;
    Vector2 at;
};

class LevelChecker {
public:
    // Catalogue names the checker knows by their role.
    static constexpr const char* START_NAME = "PlayerStart";
    static constexpr const char* FINISH_NAMES[] = {"Shine", "TimerEnd"};

    static std::vector<LevelProblem> check(const LevelModel& level);
    // Whether a point lies inside any solid terrain polygon of the level.
    static bool inside_terrain(const LevelModel& level, Vector2 point);
};

}  // namespace pello

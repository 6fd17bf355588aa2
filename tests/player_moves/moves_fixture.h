#pragma once
// Helpers shared by the move tests: a game run with its player, and measures of a motion.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "tests/game/game_run.h"

namespace pello::testing {

// A run of one of the move test rooms (data/tests/player_moves/NAME) with its player.
struct MovesRun : GameRun {
    explicit MovesRun(std::string_view room) : GameRun(std::string("tests/player_moves/") + std::string(room)) {
        p = player();
        EXPECT_TRUE(p) << room;
    }
    Vector2 pos() const { return p->get_global_position(); }
    // Steps until the body stands on the floor (at most `limit` steps).
    void settle(int limit = 60) {
        for (int i = 0; i < limit && !(p->grounded && p->is_on_floor()); ++i) step();
    }
    // Steps until the body starts falling again; the height it rose above `from_y`.
    double rise_from(double from_y, int limit = 200) {
        double top = pos().y;
        for (int i = 0; i < limit; ++i) {
            step();
            top = std::min(top, pos().y);
            if (p->vel.y > 0) break;
        }
        return from_y - top;
    }
    PlayerCharacter* p = nullptr;
};

}  // namespace pello::testing

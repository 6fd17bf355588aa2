// Two shines off the main paths, each played from a sensible start in its room as a player
// would: the fortress gallery's shine, reached by riding a floor of the wheel over its hub and
// jumping across to the gallery, and the shore's deep-water shine on the pillar at the bottom of
// the lake, reached by swimming out from the pier and sinking onto it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/render_server.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/solid/moving_platform/moving_platform.h"
#include "game/classes/solid/moving_platform/moving_platform_pivot.h"
#include "tests/rooms2/steering.h"

namespace pello {
namespace {

using testing::GameRun;
using testing::saved_shines;
using testing::steer_to;

constexpr const char* HALL = "scenes/levels/fortress_1/fortress_1_2";
constexpr const char* SHORE = "scenes/levels/lake_1/lake_1_1";

Shine* shine_in(GameRun& run, const char* name) {
    return dynamic_cast<Shine*>(run.tree.get_current_scene()->get_node_or_null(name));
}

bool alive(GameRun& run) { return run.player() && run.player()->health.hp > 0; }

void hold(GameRun& run, const char* action, bool held) {
    if (held) {
        run.press(action);
    } else {
        run.release(action);
    }
}

// The shine collected is the game's only one, and the progress file already holds it.
void expect_saved_alone(GameRun& run, const char* course, const char* room, const char* node) {
    ProgressKeeper* keeper = ProgressKeeper::of(*run.tree.get_root());
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->progress().shine_total(), 1);
    EXPECT_EQ(saved_shines(course), std::vector<std::string>{std::string(room) + ":" + node});
}

TEST(OffPathPlaythrough, TheGalleryShineIsReachedByRidingTheWheelOverItsHub) {
    GameRun run(HALL);
    run.tree.service<RenderServer>().set_window_size({640, 360});
    Shine* shine = shine_in(run, "ShineGallery");
    auto* wheel = dynamic_cast<MovingPlatformPivot*>(run.tree.get_current_scene()->get_node_or_null("PlatformWheel"));
    ASSERT_TRUE(shine && wheel);

    // From the end of the hall's floor onto the bracket beside the wheel.
    ASSERT_TRUE(steer_to(run, 690));
    ASSERT_TRUE(steer_to(run, 740, {{680, 700}}));
    // Wait for a floor rising past the bracket, hop onto it, ride it over the hub, and jump
    // across to the gallery as it comes down the far side.
    enum { WAIT, HOP, RIDE, LEAP } phase = WAIT;
    int held = 0;
    for (int steps = 0; steps < 900 && shine->play_time == 0 && alive(run); ++steps) {
        PlayerCharacter* p = run.player();
        const Vector2 at = p->get_global_position();
        if (held > 0 && --held == 0) run.release("jump");
        if (phase == WAIT) {
            for (MovingPlatform* m : wheel->get_platforms()) {
                const Vector2 m_at = m->get_global_position();
                if (m_at.x < 830 && m_at.y > 118 && m_at.y < 124) phase = HOP;
            }
            if (phase == HOP) {
                run.press("right");
                run.press("jump");
                held = 10;
            }
        } else if (phase == HOP) {
            if (at.x > 790) run.release("right");
            if (p->is_on_floor() && at.x > 760) phase = RIDE;
        } else if (phase == RIDE) {
            if (at.x > 880 && at.y < -20) {
                run.press("right");
                run.press("jump");
                held = 14;
                phase = LEAP;
            }
        }
        run.step();
    }
    ASSERT_GT(shine->play_time, 0) << "the gallery is not reached; the player is at "
                                   << run.player()->get_global_position().x << ", "
                                   << run.player()->get_global_position().y;
    expect_saved_alone(run, "fortress_1", HALL, "ShineGallery");
}

TEST(OffPathPlaythrough, TheDeepShineIsReachedBySwimmingOutFromThePierAndSinking) {
    GameRun run(SHORE);
    run.tree.service<RenderServer>().set_window_size({640, 360});
    Shine* shine = shine_in(run, "ShineDeep");
    ASSERT_TRUE(shine);

    ASSERT_TRUE(steer_to(run, 1060));
    for (int steps = 0; steps < 1800 && shine->play_time == 0 && alive(run); ++steps) {
        // Out over the pillar while sinking slowly, then straight down onto it.
        const double x = run.player()->get_global_position().x;
        const bool over = std::abs(x - 1340) < 12;
        hold(run, "left", !over && x > 1340);
        hold(run, "right", !over && x < 1340);
        hold(run, "down", over);
        run.step();
    }
    ASSERT_GT(shine->play_time, 0) << "the pillar is not reached; the player is at "
                                   << run.player()->get_global_position().x << ", "
                                   << run.player()->get_global_position().y;
    expect_saved_alone(run, "lake_1", SHORE, "ShineDeep");
}

}  // namespace
}  // namespace pello

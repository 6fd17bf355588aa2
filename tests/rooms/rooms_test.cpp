// The tutorial rooms played headless, stepped as the game steps: they load with the parts the
// game looks for, the player starts on the ground, a run through the first room ends in the
// second behind the sweep, and every warp zone lands the player on solid ground, clear of the
// target room's own zones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/render/render_server.h"
#include "game/classes/global/warp.h"
#include "game/classes/player/player_camera.h"
#include "game/classes/zone/camera_area.h"
#include "game/classes/zone/warp_zone.h"
#include "game/scenes/levels/tutorial_1/clouds_lower.h"
#include "game/scenes/levels/tutorial_1/clouds_upper.h"
#include "game/scenes/levels/tutorial_1/hills.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

constexpr const char* ROOM_1 = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* ROOM_2 = "scenes/levels/tutorial_1/tutorial_1_2";

std::vector<WarpZone*> warp_zones(const GameRun& run) {
    std::vector<WarpZone*> zones;
    for (Node* child : run.tree.get_current_scene()->get_children())
        if (auto* zone = dynamic_cast<WarpZone*>(child)) zones.push_back(zone);
    return zones;
}

Warp& sweep(GameRun& run) { return *dynamic_cast<Warp*>(run.singleton().get_node_or_null("Warp")); }

TEST(TutorialRooms, HaveThePartsTheGameLooksFor) {
    for (const char* room : {ROOM_1, ROOM_2}) {
        SCOPED_TRACE(room);
        GameRun run(room);
        Node* main = run.tree.get_current_scene();
        ASSERT_TRUE(main);
        EXPECT_EQ(main->get_name(), "Main");
        EXPECT_TRUE(run.player());
        EXPECT_TRUE(dynamic_cast<CameraArea*>(main->get_node_or_null("CameraArea")));
        EXPECT_TRUE(dynamic_cast<PlayerCamera*>(main->get_node_or_null("Player/Camera")));
        EXPECT_TRUE(dynamic_cast<CloudsLower*>(main->get_node_or_null("Backdrop/clouds_lower")));
        EXPECT_TRUE(dynamic_cast<CloudsUpper*>(main->get_node_or_null("Backdrop/clouds_upper")));
        EXPECT_TRUE(dynamic_cast<Hills*>(main->get_node_or_null("Backdrop/hills")));
        for (const char* layer : {"Backdrop/clouds_lower", "Backdrop/clouds_upper", "Backdrop/hills"}) {
            auto* backdrop = dynamic_cast<BackdropLayer*>(main->get_node_or_null(layer));
            ASSERT_TRUE(backdrop) << layer;
            EXPECT_GT(backdrop->texture_width(), 0) << layer << ": its picture was built and loaded";
        }
        EXPECT_FALSE(warp_zones(run).empty()) << "every room has a way on";
    }
}

TEST(TutorialRooms, PlayerStartsStandingOnTheGround) {
    struct Case {
        const char* room;
        Vector2 start;
    } cases[] = {{ROOM_1, {110, 153}}, {ROOM_2, {64, 153}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        GameRun run(c.room);
        ASSERT_TRUE(run.player());
        EXPECT_EQ(run.player()->get_global_position(), c.start);
        run.step(30);
        EXPECT_TRUE(run.player()->is_on_floor());
        EXPECT_NEAR(run.player()->get_global_position().y, c.start.y, 0.5) << "it neither falls nor sinks";
    }
}

// Holds right through the first room and uses each move where the room asks for it: chains
// of jumps before the three ledges (single, double, triple), strokes in the pool, and a
// jump stretched by a dive over the gap too wide to jump.
class CourseRunner {
public:
    explicit CourseRunner(GameRun& run) : run_(run) {}

    // Steps until the scene is no longer `room` or `limit` steps have passed; returns the steps made.
    int run_until_left(const std::string& room, int limit) {
        run_.press("right");
        int steps = 0;
        while (steps < limit && run_.tree.current_scene_path() == room) {
            decide();
            run_.step();
            ++steps;
        }
        return steps;
    }
    double furthest_x() const { return furthest_x_; }

private:
    struct Zone {
        double from, to;
    };
    void decide() {
        PlayerCharacter* p = run_.player();
        if (!p) return;
        const double x = p->get_global_position().x;
        furthest_x_ = std::max(furthest_x_, x);
        if (jump_held_ > 0 && --jump_held_ == 0) run_.release("jump");
        if (p->swim.swimming) {
            // A stroke every 12 steps.
            if (++stroke_clock_ % 12 == 0) tap("jump", 4);
            return;
        }
        if (dive_held_ > 0 && --dive_held_ == 0) run_.release("dive");
        if (!p->is_on_floor()) {
            if (x >= DIVE_AT && !dived_) {
                run_.press("dive");
                dive_held_ = 2;
                dived_ = true;
            }
            return;
        }
        if (jump_held_ > 0) return;
        for (const Zone& z : JUMP_ZONES)
            if (x >= z.from && x < z.to) tap("jump", 14);
    }
    void tap(const char* action, int steps) {
        run_.press(action);
        if (std::string(action) == "jump") jump_held_ = steps;
    }

    // Each landing inside a zone jumps again, so the chain grows: one jump for the 48-pixel
    // ledge, two for the 88-pixel one, three for the 108-pixel one.
    static constexpr Zone JUMP_ZONES[] = {{540, 600}, {700, 960}, {1060, 1500}, {2178, 2186}};
    // Mid-jump over the gap (2180 to 2385).
    static constexpr double DIVE_AT = 2210;

    GameRun& run_;
    int jump_held_ = 0;
    int dive_held_ = 0;
    int stroke_clock_ = 0;
    bool dived_ = false;
    double furthest_x_ = 0;
};

TEST(TutorialRooms, RunningThroughTheFirstRoomSweepsIntoTheSecond) {
    GameRun run(ROOM_1);
    run.tree.service<RenderServer>().set_window_size({640, 360});
    CourseRunner runner(run);
    const int steps = runner.run_until_left(ROOM_1, 60 * 60);
    ASSERT_EQ(run.tree.current_scene_path(), ROOM_2)
        << "stuck after " << steps << " steps, furthest x " << runner.furthest_x();
    EXPECT_EQ(sweep(run).enter, -1) << "the new room opens behind the sweep";
    ASSERT_TRUE(run.player());
    run.release("right");
    run.release("jump");
    run.release("dive");
    run.step(Warp::PHASE_STEPS);
    EXPECT_EQ(sweep(run).enter, 0);
    EXPECT_TRUE(run.player()->is_on_floor());
}

// Each zone: walking into it changes to its scene with the player standing at its spawn
// location, not inside any zone there (which would send it straight back).
TEST(TutorialRooms, EveryWarpZoneLandsOnGroundClearOfTheTargetsZones) {
    struct Case {
        const char* room;
        const char* zone;
        Vector2 approach;  // on the ground, short of the zone
        const char* walk;
    } cases[] = {
        {ROOM_1, "WarpRight", {2650, 153}, "right"},
        {ROOM_2, "WarpLeft", {64, 153}, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.zone);
        GameRun run(c.room);
        auto* zone = dynamic_cast<WarpZone*>(run.tree.get_current_scene()->get_node_or_null(c.zone));
        ASSERT_TRUE(zone);
        const std::string target = zone->scene_path;
        const Vector2 spawn = zone->spawn_location;
        run.player()->set_global_position(c.approach);
        run.press(c.walk);
        int steps = 0;
        while (steps < 400 && run.tree.current_scene_path() == c.room) {
            run.step();
            ++steps;
        }
        ASSERT_EQ(run.tree.current_scene_path(), target);
        run.release(c.walk);
        run.step(Warp::PHASE_STEPS + 30);
        ASSERT_TRUE(run.player());
        EXPECT_TRUE(run.player()->is_on_floor());
        EXPECT_NEAR(run.player()->get_global_position().x, spawn.x, 1);
        EXPECT_NEAR(run.player()->get_global_position().y, spawn.y, 1);
        EXPECT_EQ(run.tree.current_scene_path(), target) << "not sent on again";
        for (WarpZone* other : warp_zones(run)) {
            const Vector2 d = (run.player()->get_global_position() - other->get_global_position()).abs();
            EXPECT_FALSE(d.x < other->get_size().x + 6 && d.y < other->get_size().y + 16)
                << "spawned inside " << other->get_name();
        }
    }
}

}  // namespace
}  // namespace pello

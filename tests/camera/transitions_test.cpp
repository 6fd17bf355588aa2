// The sweep and the star iris through whole game steps: when the scene changes, what the
// screen shows on the way, and how they carry on into the new scene.

#include <gtest/gtest.h>

#include "engine/render/polygon_2d.h"
#include "engine/render/render_server.h"
#include "game/classes/global/warp.h"
#include "game/classes/global/window_warp.h"
#include "game/classes/zone/camera_area.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// Differs from the scenes the tests start in, so the current scene path shows the step on which
// the change happens.
constexpr const char* TARGET = "tests/camera/no_area";

// Both transition nodes hang below the singleton and not the scene, so a reference taken before a
// scene change is still good after it.
Warp& sweep(GameRun& run) { return *dynamic_cast<Warp*>(run.singleton().get_node_or_null("Warp")); }
WindowWarp& iris(GameRun& run) { return *dynamic_cast<WindowWarp*>(run.singleton().get_node_or_null("WindowWarp")); }

TEST(Sweep, RightSweepCoversFromTheLeftChangesOnStep44AndUncoversToTheRight) {
    GameRun run("tests/camera/area");
    // At the base size the window scale is 1, which makes the edge move 20 pixels a frame.
    run.tree.service<RenderServer>().set_window_size({640, 360});
    run.step();
    Warp& w = sweep(run);
    // A value the new scene's player would not have by itself, so finding it again after the
    // change shows that it was carried over.
    run.player()->health.hp = 5;
    w.warp(Vector2(1, 0), Vector2(300, -1), TARGET);
    EXPECT_EQ(w.curve_top, Vector2(0, 0));
    EXPECT_EQ(w.curve_bottom, Vector2(0, 360));
    auto* area = dynamic_cast<CameraArea*>(run.tree.get_current_scene()->get_node_or_null("CameraArea"));
    EXPECT_TRUE(area->frozen) << "the camera stops following for the rest of the level";

    run.step(22);
    EXPECT_TRUE(w.is_visible());
    EXPECT_DOUBLE_EQ(w.curve_top.x, 440) << "20 pixels a frame";
    const std::vector<Vector2>& covering = w.get_polygon_node()->get_polygon();
    // The first and last points of the polygon are the screen corners on the filled side: the left
    // ones while covering, the right ones while uncovering.
    EXPECT_EQ(covering.front(), Vector2(0, 0)) << "filled behind the edge";
    EXPECT_EQ(covering.back(), Vector2(0, 360));

    // At 20 pixels a frame the edge has gone 43 * 20 = 860, well past the 640 wide screen, and the
    // old scene must still be there.
    run.step(21);
    EXPECT_EQ(run.tree.current_scene_path(), "tests/camera/area") << "still covering after 43 steps";
    run.step();
    EXPECT_EQ(run.tree.current_scene_path(), TARGET) << "changed on the 44th step";
    // enter is -1 while the new scene is being uncovered and 0 once the transition is over.
    EXPECT_EQ(w.enter, -1);
    ASSERT_TRUE(run.player());
    EXPECT_EQ(run.player()->get_global_position().x, 300);
    EXPECT_EQ(run.player()->health.hp, 5) << "the level's player was handed to warp_to";
    // Read again after the change, since the shape is now filled from the other side.
    const std::vector<Vector2>& uncovering = w.get_polygon_node()->get_polygon();
    EXPECT_EQ(uncovering.front(), Vector2(640, 0)) << "filled ahead of the edge";
    // The step that changes the scene also moves the restarted edge once, from 0 to 20.
    EXPECT_DOUBLE_EQ(w.curve_top.x, 20) << "the edge starts again from the left";

    run.step(43);
    EXPECT_TRUE(w.is_visible());
    run.step();
    EXPECT_EQ(w.enter, 0);
    EXPECT_FALSE(w.is_visible());
}

TEST(Sweep, EdgeStartsOnTheSideItLeavesAndMovesWithTheWindowScale) {
    struct Case {
        Vector2i window;
        Vector2 dir;
        Vector2 start_top;
        Vector2 per_frame;
    };
    // The edge starts on the side opposite to its direction: going left it begins at x 640, going
    // up at y 360. In the 1280 x 720 window the scale is 2, so 20 pixels a frame become 40.
    for (Case c : {Case{{640, 360}, {-1, 0}, {640, 0}, {-20, 0}}, Case{{640, 360}, {0, 1}, {0, 0}, {0, 20}},
                   Case{{640, 360}, {0, -1}, {0, 360}, {0, -20}}, Case{{1280, 720}, {1, 0}, {0, 0}, {40, 0}}}) {
        GameRun run("tests/camera/menu");
        run.tree.service<RenderServer>().set_window_size(c.window);
        Warp& w = sweep(run);
        w.warp(c.dir, Vector2(0, 0), TARGET);
        EXPECT_EQ(w.curve_top, c.start_top) << c.dir.x << "," << c.dir.y;
        run.step();
        EXPECT_EQ(w.curve_top, c.start_top + c.per_frame) << c.dir.x << "," << c.dir.y;
    }
}

TEST(Sweep, NewSweepDuringUncoveringContinuesTheStepCount) {
    GameRun run("tests/camera/menu");
    Warp& w = sweep(run);
    w.warp(Vector2(1, 0), Vector2(0, 0), TARGET);
    // The full 44 covering steps and 30 of the uncovering ones. The count goes on from 30, so the
    // second change comes 14 steps after the new call, not 44.
    run.step(44 + 30);
    ASSERT_EQ(w.enter, -1);
    w.warp(Vector2(1, 0), Vector2(0, 0), "tests/camera/menu");
    run.step(13);
    EXPECT_EQ(run.tree.current_scene_path(), TARGET);
    run.step();
    EXPECT_EQ(run.tree.current_scene_path(), "tests/camera/menu") << "44 steps counted across both phases";
}

TEST(Iris, ChangesTheSceneOnItsTwentyFifthFrameWithTheCoverOpaque) {
    GameRun run("tests/camera/area");
    WindowWarp& ww = iris(run);
    ww.warp(Variant(Vector2(300, -1)), TARGET);
    run.step(24);
    EXPECT_EQ(run.tree.current_scene_path(), "tests/camera/area");
    // Closing adds 1/25 a frame: 24 / 25 = 0.96, one frame short of the change.
    EXPECT_NEAR(ww.progress, 0.96, 1e-9);
    EXPECT_TRUE(ww.is_visible());
    run.step();
    EXPECT_EQ(run.tree.current_scene_path(), TARGET);
    // The cover has to be opaque on this very frame, or the swap of scenes would be seen.
    EXPECT_EQ(ww.get_cover_opacity(), 1);
    EXPECT_EQ(ww.enter, -1);
    ASSERT_TRUE(run.player());
    EXPECT_EQ(run.player()->get_global_position().x, 300);

    run.step(15);
    EXPECT_TRUE(ww.is_visible()) << "opening takes 15 frames, then one more to see it has ended";
    // The opacity is one frame behind the progress: after 15 opening steps it still shows 14 / 15,
    // and the step after that hides the cover.
    EXPECT_NEAR(ww.get_cover_opacity(), 1 - 14.0 / 15, 1e-6);
    run.step();
    EXPECT_EQ(ww.enter, 0);
    EXPECT_FALSE(ww.is_visible());
    EXPECT_FALSE(ww.get_cover()->is_visible());
}

TEST(Iris, StarShrinksAndTurnsWhileClosing) {
    const Vector2 size(640, 360);
    const std::vector<Vector2> open = WindowWarp::star_points(size, 1.5, 0);
    // With a width of 640 a unit is 106.67, three of them are 320, and times 1.5 that is 480. The
    // left point lies at 320 - 480 = -160, outside the screen.
    EXPECT_EQ(open[0], Vector2(320 - 1.5 * 320, 180)) << "three units of a sixth of the width, times 1.5";
    const std::vector<Vector2> turned = WindowWarp::star_points(size, 1, 1);
    // The left point turned 45 degrees clockwise on screen (y down) ends up upper left.
    EXPECT_NEAR(turned[0].x, 320 - 320 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(turned[0].y, 180 - 320 * std::sqrt(0.5), 1e-9);
}

TEST(Iris, WorksWithoutAPlayerAndKeepsTheCarriedState) {
    GameRun run("tests/camera/menu");
    InterSceneData carried;
    carried.hp = 3;
    // With no player in the menu to take a state from, this one must come through the change
    // untouched.
    run.singleton().warp_data = carried;
    // Five closing frames in place of the usual 25, so the scene changes on the fifth step.
    iris(run).warp(Variant(), TARGET, 5, 5);
    run.step(5);
    EXPECT_EQ(run.tree.current_scene_path(), TARGET);
    ASSERT_TRUE(run.player());
    EXPECT_EQ(run.player()->health.hp, 3) << "warp_to got no player, so the carried state reached the new one";
    EXPECT_EQ(run.player()->get_global_position(), Vector2(300, -1)) << "no location: the scene's own place";
}

TEST(Iris, NewIrisDuringOpeningClosesFromThatProgress) {
    GameRun run("tests/camera/menu");
    WindowWarp& ww = iris(run);
    ww.warp(Variant(), TARGET);
    run.step(25 + 5);
    ASSERT_EQ(ww.enter, -1);
    const double opened = ww.progress;
    ASSERT_NEAR(opened, 5.0 / 15, 1e-9);
    ww.warp(Variant(), "tests/camera/menu");
    run.step();
    // The new closing goes on from the opened third: 0.3333 + 0.04 = 0.3733. Starting from 0 would
    // make the star jump.
    EXPECT_NEAR(ww.progress, opened + 1.0 / 25, 1e-9);
}

TEST(Iris, StopsWhilePausedUnlessSetToKeepRunning) {
    GameRun run("tests/camera/menu");
    WindowWarp& ww = iris(run);
    ww.warp(Variant(), TARGET);
    // Paused after the call but before its first step, so progress must stay at 0.
    run.tree.set_paused(true);
    run.step(3);
    EXPECT_EQ(ww.progress, 0);
    // The tree is still paused here; only the node's own mode lets it run. The three paused steps
    // are not made up for, so progress is 3 / 25 = 0.12.
    ww.set_pause_mode(Node::PAUSE_MODE_PROCESS);
    run.step(3);
    EXPECT_NEAR(ww.progress, 3.0 / 25, 1e-9);
}

}  // namespace
}  // namespace pello

// The player camera through whole game steps: the zoom levels and keys, the eased
// transition, the window scale, and the first frame that starts on the player.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_loader.h"
#include "engine/render/render_server.h"
#include "game/classes/player/player_camera.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// Gives null when the node is missing or is no PlayerCamera. The player is dereferenced unchecked,
// so the scene must contain one.
PlayerCamera* camera_of(GameRun& run) { return dynamic_cast<PlayerCamera*>(run.player()->get_node_or_null("Camera")); }

// A press is seen by the next frame; the key is let go after it.
void tap(GameRun& run, const char* action) {
    run.press(action);
    run.step();
    run.release(action);
}

TEST(PlayerCamera, ZoomKeysStepBetweenTheThreeLevels) {
    GameRun run("tests/camera/no_area");
    PlayerCamera* cam = camera_of(run);
    ASSERT_TRUE(cam);
    tap(run, "zoom-");
    EXPECT_EQ(cam->target_zoom, 1) << "zoom- at level 1 does nothing";
    EXPECT_FALSE(cam->rezooming);
    struct Case {
        const char* key;
        double target;
    };
    // The cases share one camera and build on each other: 1 to 0.5, on to 0.25, held there as the
    // closest level, then back to 0.5. Reordering them changes the expected targets.
    for (Case c : {Case{"zoom+", 0.5}, Case{"zoom+", 0.25}, Case{"zoom+", 0.25}, Case{"zoom-", 0.5}}) {
        tap(run, c.key);
        // Longer than the 30 steps a transition takes, so the zoom has landed exactly on its
        // level.
        run.step(40);
        EXPECT_EQ(cam->target_zoom, c.target) << c.key;
        EXPECT_EQ(cam->current_zoom, c.target) << c.key;
    }
    // 1280 x 720 is interface scale 2: the zoom value shows 640 x 360 world pixels at level 1.
    EXPECT_EQ(cam->get_zoom(), Vector2(0.25, 0.25)) << "level 0.5 on a window of scale 2";
}

TEST(PlayerCamera, TransitionCoversNinetySevenPercentAtHalfTime) {
    GameRun run("tests/camera/no_area");
    PlayerCamera* cam = camera_of(run);
    tap(run, "zoom+");  // the frame that reads the key starts the transition
    ASSERT_TRUE(cam->rezooming);
    run.step(15);  // 0.25 s
    // Half of the 0.5 s has passed, and the eased share is 1 - 2^-5 = 0.96875. From 1 towards 0.5
    // that gives 1 - 0.5 * 0.96875 = 0.515625.
    EXPECT_NEAR((1 - cam->current_zoom) / (1 - 0.5), 1 - std::pow(2.0, -5), 1e-9);
    EXPECT_NEAR(cam->current_zoom, 0.515625, 1e-9);
    EXPECT_NEAR(cam->get_zoom().x, 0.515625 / 2, 1e-9);
    run.step(15);  // 0.5 s
    // Compared exactly: the transition has to end on the target itself, not on the last eased
    // value near it.
    EXPECT_EQ(cam->current_zoom, 0.5);
    EXPECT_FALSE(cam->rezooming);
}

TEST(PlayerCamera, KeyDuringTransitionStartsFromThePartlyEasedValue) {
    GameRun run("tests/camera/no_area");
    PlayerCamera* cam = camera_of(run);
    tap(run, "zoom+");
    run.step(5);
    const double partway = cam->current_zoom;
    // The frame that reads this key first moves the old transition on by one step, which is why
    // prev_zoom ends up below the value noted above.
    tap(run, "zoom-");
    EXPECT_GT(cam->prev_zoom, 0.5);
    EXPECT_LT(cam->prev_zoom, partway) << "eased on by this frame, then the new transition starts";
    EXPECT_EQ(cam->current_zoom, cam->prev_zoom) << "no jump";
    EXPECT_EQ(cam->target_zoom, 1);
    run.step(30);
    EXPECT_EQ(cam->current_zoom, 1);
}

TEST(PlayerCamera, ZoomKeysAreIgnoredWhilePaused) {
    GameRun run("tests/camera/no_area");
    PlayerCamera* cam = camera_of(run);
    // Paused before the tap, so the one frame that sees the key down is already a paused one.
    run.tree.set_paused(true);
    tap(run, "zoom+");
    EXPECT_EQ(cam->target_zoom, 1);
    EXPECT_FALSE(cam->rezooming);
}

TEST(PlayerCamera, WindowSizeSetsTheScale) {
    struct Case {
        Vector2i window;
        double zoom;
    };
    // At level 1 the zoom is the base width over the window width: 640 / 640 = 1, 640 / 1280 =
    // 0.5, 640 / 1920 = 1/3.
    for (Case c : {Case{{640, 360}, 1}, Case{{1280, 720}, 0.5}, Case{{1920, 1080}, 1.0 / 3}}) {
        GameRun run("tests/camera/no_area");
        run.tree.service<RenderServer>().set_window_size(c.window);
        // The window changes after the scene is loaded; the camera takes up the new scale in a
        // step.
        run.step();
        EXPECT_DOUBLE_EQ(camera_of(run)->get_zoom().x, c.zoom) << c.window.x;
    }
}

TEST(PlayerCamera, FirstFrameStartsOnThePlayerThenSmooths) {
    GameRun run("tests/camera/no_area");
    PlayerCamera* cam = camera_of(run);
    run.step();
    EXPECT_TRUE(cam->is_current());
    EXPECT_NEAR(cam->get_camera_screen_center().x, run.player()->get_global_position().x, 1e-6)
        << "no glide in from the scene's origin";
    // Smoothing stays off for this one step so that the camera can jump to the player. The flag is
    // cleared in the same step, and the next one switches smoothing on.
    EXPECT_FALSE(cam->is_smoothing_enabled());
    EXPECT_FALSE(cam->first_frame);
    run.step();
    EXPECT_TRUE(cam->is_smoothing_enabled());
}

TEST(PlayerCamera, CameraOfAPlayerThatIsNotTheRoomsPlayerRemovesItself) {
    GameRun run("tests/camera/no_area");
    std::string error;
    std::unique_ptr<Node> other = load_scene("classes/player/player", ResourceCache::get(), &error);
    ASSERT_TRUE(other) << error;
    other->set_name("Preview");
    // The tree takes ownership here; the returned pointer is only for looking the node up again
    // after the step.
    Node* preview = run.tree.get_current_scene()->add_child(std::move(other));
    run.step();
    EXPECT_FALSE(preview->get_node_or_null("Camera"));
    EXPECT_TRUE(camera_of(run)->is_current());
}

}  // namespace
}  // namespace pello

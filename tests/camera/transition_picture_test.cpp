// What the transitions look like: the sweep and the iris drawn off-screen over a room, in
// screen coordinates whatever the camera does. Skipped (failed in CI) where no off-screen GL can be had.
// The pictures are left in the test scratch folder (sweep_half.png, iris_half.png).

#include <gtest/gtest.h>

#include "engine/io/file_access.h"
#include "engine/io/image.h"
#include "engine/render/render_server.h"
#include "engine/render/screenshot.h"
#include "game/classes/global/warp.h"
#include "game/classes/global/window_warp.h"
#include "tests/game/game_run.h"
#include "tests/render/require_gl.h"

namespace pello {
namespace {

using testing::GameRun;

constexpr Vector2i SIZE{640, 360};

bool capture(GameRun& run, const char* name, Image& image) {
    std::string error;
    if (!Screenshot::capture(run.tree, SIZE, image, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    if (make_dirs(PELLO_TEST_TMP)) image.save_png(std::string(PELLO_TEST_TMP) + "/" + name);
    return true;
}

bool dark(Color c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.25f; }

TEST(TransitionPicture, SweepHalfWayCoversTheLeftOfTheScreen) {
    PELLO_REQUIRE_OFFSCREEN_GL();
    GameRun run("tests/camera/area");
    run.tree.service<RenderServer>().set_window_size(SIZE);
    run.step(30);
    auto* w = dynamic_cast<Warp*>(run.singleton().get_node_or_null("Warp"));
    w->warp(Vector2(1, 0), Vector2(0, 0), "tests/camera/no_area");
    run.step(16);  // the edge is about half-way across
    Image image;
    ASSERT_TRUE(capture(run, "sweep_half.png", image));
    EXPECT_TRUE(dark(image.get_pixel(40, 180)));
    EXPECT_TRUE(dark(image.get_pixel(40, 10)));
    EXPECT_FALSE(dark(image.get_pixel(600, 180))) << "the room still shows ahead of the edge";
}

TEST(TransitionPicture, IrisHalfClosedShowsTheRoomThroughTheStar) {
    PELLO_REQUIRE_OFFSCREEN_GL();
    GameRun run("tests/camera/area");
    run.tree.service<RenderServer>().set_window_size(SIZE);
    run.step(30);
    auto* ww = dynamic_cast<WindowWarp*>(run.singleton().get_node_or_null("WindowWarp"));
    ww->warp(Variant(), "tests/camera/no_area");
    run.step(12);
    Image image;
    ASSERT_TRUE(capture(run, "iris_half.png", image));
    EXPECT_TRUE(dark(image.get_pixel(5, 5))) << "outside the star";
    EXPECT_FALSE(dark(image.get_pixel(320, 180))) << "the centre of the star is open, the room dimmed";
}

}  // namespace
}  // namespace pello

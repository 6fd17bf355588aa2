// The test scene in a real SDL window with a GL 3.3 context, read back from the window's
// own framebuffer. Run under Xvfb by run_under_xvfb.sh (see CMakeLists.txt); without a
// display it skips.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render_server.h"
#include "tests/render/require_gl.h"
#include "tests/render/test_scene.h"

namespace pello {
namespace {

// Draws the shared test scene through the GL backend of a real window and checks the same probes
// as the off-screen test. The window comes first, then the backend, which is handed to the
// RenderServer before any frame runs. After the iterations one frame is drawn, read back, swapped
// and saved.
TEST(RenderWindow, TestSceneInARealWindow) {
    if (!std::getenv("DISPLAY")) PELLO_SKIP_UNLESS_REQUIRED("no DISPLAY: run through run_under_xvfb.sh");
    WindowSettings settings;
    settings.size = testing::SCENE_SIZE;
    settings.vsync = false;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::create(settings, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->get_window_size(), testing::SCENE_SIZE);

    SceneTree tree;
    RenderServer& render = tree.service<RenderServer>();
    auto backend = std::make_unique<GlRenderBackend>();
    ASSERT_TRUE(backend->ok()) << backend->error();
    render.set_backend(std::move(backend));
    render.set_window_control(window.get());
    EXPECT_EQ(render.get_window_size(), testing::SCENE_SIZE);

    tree.set_current_scene(testing::build_test_scene());
    for (int i = 0; i < testing::SCENE_FRAMES; ++i) tree.iteration(1.0 / 60);
    render.draw_frame();
    Image image;
    ASSERT_TRUE(render.read_frame(image, error)) << error;
    // Swapping comes after the read, since GL leaves the back buffer's contents undefined once it
    // has been swapped.
    window->swap();
    EXPECT_EQ(testing::check_probes(image, testing::scene_probes()), "");
    ASSERT_TRUE(make_dirs(PELLO_TEST_TMP));
    EXPECT_TRUE(image.save_png(std::string(PELLO_TEST_TMP) + "/render_window.png"));

    // The scene goes while the backend still exists, then the server lets go of the window
    // pointer, and the backend shuts down while the window is still alive.
    tree.set_current_scene(std::make_unique<Node>());
    render.set_window_control(nullptr);
    render.shutdown_backend();
}

}  // namespace
}  // namespace pello

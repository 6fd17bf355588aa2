// The pixel-art picture: how large it is drawn for a window and a camera, where it lands in
// the window, how pointer positions come back through the bars, and that drawing into the
// small picture shows an art pixel as whole window pixels.

#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/render/camera_2d.h"
#include "engine/render/color_rect.h"
#include "engine/render/egl_offscreen_context.h"
#include "engine/render/pixel_presentation.h"
#include "engine/render/render_server.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "tests/render/render_test_util.h"

namespace pello {
namespace {

// Checks how a small fixed-size picture is fitted into a window, first as arithmetic and then in
// drawn pixels. The PixelPresentation tests call plan() and compare its sizes, its placement and
// its conversions between window and view, and need no GL. The PixelPicture tests configure a
// tree's RenderServer, capture a frame and look at the result, and skip when no off-screen context
// can be made. The tests share only this base size and the context check.
constexpr Vector2i BASE{640, 360};

TEST(PixelPresentation, ViewPictureAndPlacementForAWindow) {
    struct Case {
        const char* what;
        Vector2i window;
        // Zoom decides how many world pixels the picture must hold. In a 1920 wide view, 2/3 shows
        // 1280, twice the base; 0.5 shows 960, one and a half times, and goes up to 1280; 1/6
        // shows 320 but keeps the base 640; 4 would need 7680 and stops at the view's 1920.
        double zoom;  // the camera's, 0 for none
        // Set when there is no scaled picture: the window is smaller than the base, or the base is
        // empty. In the table's direct case, view, picture and placement all equal the window
        // size.
        bool direct;
        // The base times a whole factor where one fits well: 2560 x 1080 allows 4 across but 3
        // down, so 3 wins and the view is 1920 x 1080. For 1000 x 800 the fit is 1.5625, and the
        // view stays at the base size.
        Vector2i view;
        Vector2i picture;
        // Whole window pixels, centred. For 1000 x 800 the fitted height is 360 x 1.5625 = 562.5,
        // expected as 563, and the bar above it as 118.
        PixelRect placement;
    };
    // clang-format off
    const Case cases[] = {
        {"the base size itself", {640, 360}, 0, false, {640, 360}, {640, 360}, {{0, 0}, {640, 360}}},
        {"1080p: three times, drawn at the base size", {1920, 1080}, 1.0 / 3, false, {1920, 1080}, {640, 360}, {{0, 0}, {1920, 1080}}},
        {"21:9: bars left and right", {2560, 1080}, 1.0 / 3, false, {1920, 1080}, {640, 360}, {{320, 0}, {1920, 1080}}},
        {"16:10: bars above and below", {1280, 800}, 0.5, false, {1280, 720}, {640, 360}, {{0, 40}, {1280, 720}}},
        {"far from a whole multiple: stretched to the fit", {1000, 800}, 1, false, {640, 360}, {640, 360}, {{0, 118}, {1000, 563}}},
        {"zoomed out twice: twice the pixels", {1920, 1080}, 2.0 / 3, false, {1920, 1080}, {1280, 720}, {{0, 0}, {1920, 1080}}},
        {"half way through a zoom: the next whole factor", {1920, 1080}, 0.5, false, {1920, 1080}, {1280, 720}, {{0, 0}, {1920, 1080}}},
        {"zoomed in: the base size is enough", {1920, 1080}, 1.0 / 6, false, {1920, 1080}, {640, 360}, {{0, 0}, {1920, 1080}}},
        {"zoomed far out: never more than the view", {1920, 1080}, 4, false, {1920, 1080}, {1920, 1080}, {{0, 0}, {1920, 1080}}},
        {"smaller than the base: drawn as it is", {600, 300}, 0, true, {600, 300}, {600, 300}, {{0, 0}, {600, 300}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelPresentation p = PixelPresentation::plan(c.window, BASE, c.zoom);
        EXPECT_EQ(p.direct, c.direct);
        EXPECT_EQ(p.view, c.view);
        EXPECT_EQ(p.picture, c.picture);
        EXPECT_EQ(p.placement, c.placement);
    }
    EXPECT_TRUE(PixelPresentation::plan({1920, 1080}, {}, 0).direct) << "no base: no picture";
}

TEST(PixelPresentation, WindowPositionsComeBackThroughTheBars) {
    const PixelPresentation wide = PixelPresentation::plan({2560, 1080}, BASE);
    EXPECT_EQ(wide.window_to_view({320, 0}), Vector2(0, 0));
    EXPECT_EQ(wide.window_to_view({2240, 1080}), Vector2(1920, 1080));
    // View pixels per window pixel: 1 here, because the 1920 x 1080 view is shown unscaled between
    // the bars, and 640 / 1000 = 0.64 for the stretched window below.
    EXPECT_EQ(wide.window_to_view_scale(), 1);
    const PixelPresentation stretched = PixelPresentation::plan({1000, 800}, BASE);
    // This point is the middle of the placed picture, 118 + 563 / 2 down, so it must map to the
    // middle of the 640 x 360 view.
    EXPECT_NEAR(stretched.window_to_view({500, 118 + 281.5}).x, 320, 1e-9);
    EXPECT_NEAR(stretched.window_to_view({500, 118 + 281.5}).y, 180, 1e-9);
    EXPECT_NEAR(stretched.window_to_view_scale(), 0.64, 1e-12);
    // And back out to the window, where the probe and the window tests click.
    EXPECT_EQ(wide.view_to_window({0, 0}), Vector2(320, 0));
    EXPECT_EQ(wide.view_to_window({1920, 1080}), Vector2(2240, 1080));
    EXPECT_NEAR(stretched.view_to_window({320, 180}).y, 118 + 281.5, 1e-9);
}

// Only asks whether a context can be made and keeps none; on failure the reason is left in why for
// the skip message.
bool have_offscreen_gl(std::string& why) { return EglOffscreenContext::create(why) != nullptr; }

TEST(PixelPicture, AnArtPixelIsWholeWindowPixelsAndTheBarsAreBlack) {
    std::string why;
    if (!have_offscreen_gl(why)) GTEST_SKIP() << "no off-screen GL: " << why;
    SceneTree tree;
    RenderServer& render = tree.service<RenderServer>();
    render.set_pixel_base(BASE);
    render.set_window_size({2560, 1080});
    // Blue sets the picture's empty area apart from the black bars, so the two cannot be confused
    // in the checks below.
    render.set_clear_color(Color(0, 0, 1, 1));
    Node* scene = tree.set_current_scene(std::make_unique<Node>());
    // A world pixel at (10, 5) under a camera showing the base size of the world.
    auto* camera = scene->add_child<Camera2D>();
    camera->set_anchor_mode(Camera2D::ANCHOR_FIXED_TOP_LEFT);
    // One third of the 1920 x 1080 view is 640 x 360 world pixels, so one world pixel covers 3 x 3
    // window pixels.
    camera->set_zoom(Vector2(1.0 / 3, 1.0 / 3));
    camera->make_current();
    auto* dot = scene->add_child<ColorRect>();
    dot->set_color(Color(1, 1, 1, 1));
    dot->set_position(Vector2(10, 5));
    dot->set_size(Vector2(1, 1));
    tree.iteration(1.0 / 60);

    Image shot;
    std::string error;
    ASSERT_TRUE(Screenshot::capture(tree, {2560, 1080}, shot, error)) << error;
    EXPECT_EQ(render.get_presentation().picture, BASE);
    EXPECT_EQ(shot.get_pixel(100, 500), Color(0, 0, 0, 1)) << "left bar";
    EXPECT_EQ(shot.get_pixel(2500, 500), Color(0, 0, 0, 1)) << "right bar";
    // The dot at (10, 5) lands on x 320 + 30 to 320 + 32 and y 15 to 17. The loops also cover a
    // border one pixel wide around it, so blurred or shifted edges would fail.
    for (int y = 14; y <= 18; ++y)
        for (int x = 320 + 29; x <= 320 + 33; ++x) {
            const bool inside = x >= 320 + 30 && x < 320 + 33 && y >= 15 && y < 18;
            EXPECT_EQ(shot.get_pixel(x, y), inside ? Color(1, 1, 1, 1) : Color(0, 0, 1, 1)) << x << "," << y;
        }
}

TEST(PixelPicture, UploadedFileTexturesGiveTheirPixelsBackAndReadThemAgain) {
    std::string why;
    if (!have_offscreen_gl(why)) GTEST_SKIP() << "no off-screen GL: " << why;
    ASSERT_TRUE(make_dirs(PELLO_TEST_TMP));
    const std::string path = std::string(PELLO_TEST_TMP) + "/released.png";
    Image checker = *testing::checker_texture(Color(1, 0, 0, 1), Color(0, 1, 0, 1), 4, 2)->get_image();
    ASSERT_TRUE(checker.save_png(path));
    auto from_file = Texture::from_image(std::make_shared<Image>(checker));
    // The path to the saved PNG is what lets this texture drop its pixels and read them again; the
    // in-memory texture has none and must keep its own.
    from_file->set_path(path);
    auto in_memory = testing::solid_texture(Color(1, 1, 0, 1));

    SceneTree tree;
    RenderServer& render = tree.service<RenderServer>();
    render.set_release_uploaded_images(true);
    Node* scene = tree.set_current_scene(std::make_unique<Node>());
    // Both textures need a sprite, since it is drawing them that brings about the upload after
    // which pixels may be released.
    for (const auto& texture : {from_file, in_memory}) scene->add_child<Sprite>()->set_texture(texture);
    tree.iteration(1.0 / 60);
    Image shot;
    std::string error;
    ASSERT_TRUE(Screenshot::capture(tree, {64, 64}, shot, error)) << error;

    // The release is checked before get_image() is called, because that call is what brings the
    // pixels back from the file.
    EXPECT_TRUE(from_file->is_image_released());
    EXPECT_FALSE(in_memory->is_image_released()) << "nowhere to read it again";
    EXPECT_EQ(from_file->get_size(), Vector2(8, 8)) << "the size stays";
    ASSERT_TRUE(from_file->get_image());
    EXPECT_EQ(*from_file->get_image(), checker);
}

}  // namespace
}  // namespace pello

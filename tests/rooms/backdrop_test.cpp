// The tutorial backdrop layers in a bare tree: a level root `Main`, a stand-in camera and one
// layer with a plain picture, stepped one frame at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"
#include "engine/io/image.h"
#include "engine/render/render_server.h"
#include "game/scenes/levels/tutorial_1/clouds_lower.h"
#include "game/scenes/levels/tutorial_1/clouds_upper.h"
#include "game/scenes/levels/tutorial_1/hills.h"

namespace pello {
namespace {

// Steps bare backdrop layers frame by frame and compares their margins, scale, drift and draw
// commands with worked-out numbers. A fixture test adds its layer first, then moves the camera or
// resizes the window, and checks the result only after a further frame. Tables of cases run on one
// layer in a row, so a case starts from the state the previous one left. The hills' target height
// is a static function of camera height and scale, so it is also checked without a tree.
constexpr double FRAME = 1.0 / 60;

class BackdropTest : public ::testing::Test {
protected:
    // A 100 x 40 picture, a window of 640 x 360, and no camera yet.
    template <class T>
    T* add_layer() {
        tree.service<RenderServer>().set_window_size({640, 360});
        main = tree.set_current_scene(std::make_unique<Node2D>());
        main->set_name("Main");
        auto layer = std::make_unique<T>();
        layer->set_texture(Texture::from_image(std::make_shared<Image>(100, 40)));
        // The tree takes ownership here; the returned pointer is borrowed and valid only while the
        // layer stays in the tree.
        return main->add_child(std::move(layer));
    }
    // The camera is found anywhere under Main, here inside a stand-in player.
    Node2D* add_camera(Vector2 position) {
        auto* holder = main->add_child(std::make_unique<Node2D>());
        holder->set_name("Player");
        auto* camera = holder->add_child(std::make_unique<Node2D>());
        camera->set_name("Camera");
        camera->set_global_position(position);
        return camera;
    }
    void window(int w, int h) { tree.service<RenderServer>().set_window_size({w, h}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.frame_step(FRAME);
    }

    SceneTree tree;
    // Borrowed from the tree and null until add_layer runs, so add_camera must come after it.
    Node* main = nullptr;
};

TEST_F(BackdropTest, LayerRepeatsSidewaysShowsOnceDownwardAndStretchesItsBottomRow) {
    auto* layer = add_layer<BackdropLayer>();
    // With these anchors at 0 the right and bottom margins are plain pixel positions: the layer is
    // 250 by 130, and the 100-pixel picture needs columns of 100, 100 and 50. The last column
    // shows half the picture, hence u ending at 0.5. The stretched row samples only the last of 40
    // rows, v from 39/40 to 1.
    layer->anchor_right = 0;
    layer->anchor_bottom = 0;
    layer->margin_right = 250;
    layer->margin_bottom = 130;
    layer->fill_below = true;
    frames(1);
    const std::vector<DrawCommand>& commands = layer->get_draw_commands();
    // Must stop the test on a mismatch, because the loop below indexes the six expected entries by
    // command number.
    ASSERT_EQ(commands.size(), 6u) << "three columns, each the picture and the stretched row";
    struct Expected {
        Vector2 top_left, bottom_right, uv_top_left, uv_bottom_right;
    } expected[] = {
        {{0, 0}, {100, 40}, {0, 0}, {1, 1}},       {{0, 40}, {100, 130}, {0, 39.0 / 40}, {1, 1}},
        {{100, 0}, {200, 40}, {0, 0}, {1, 1}},     {{100, 40}, {200, 130}, {0, 39.0 / 40}, {1, 1}},
        {{200, 0}, {250, 40}, {0, 0}, {0.5, 1}},   {{200, 40}, {250, 130}, {0, 39.0 / 40}, {0.5, 1}},
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<DrawVertex>& v = commands[i].vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[0].position, expected[i].top_left);
        EXPECT_EQ(v[2].position, expected[i].bottom_right);
        EXPECT_NEAR(v[0].uv.y, expected[i].uv_top_left.y, 1e-9);
        EXPECT_NEAR(v[2].uv.x, expected[i].uv_bottom_right.x, 1e-9);
        EXPECT_NEAR(v[2].uv.y, expected[i].uv_bottom_right.y, 1e-9);
    }

    layer->fill_below = false;
    layer->margin_bottom = 30;  // shorter than the picture: its lower rows are cut off
    layer->update();
    frames(1);
    ASSERT_EQ(layer->get_draw_commands().size(), 3u);
    EXPECT_EQ(layer->get_draw_commands()[0].vertices[2].position, Vector2(100, 30));
    // 30 of the picture's 40 rows are shown, so v ends at 30/40 = 0.75: the picture is cropped,
    // not squeezed.
    EXPECT_NEAR(layer->get_draw_commands()[0].vertices[2].uv.y, 0.75, 1e-9);
}

TEST_F(BackdropTest, LowerCloudsFollowTheWindowScaleAboutTheirMiddleRow) {
    auto* clouds = add_layer<CloudsLower>();
    clouds->anchor_top = clouds->anchor_bottom = 0.3;
    clouds->margin_top = -46;
    clouds->margin_bottom = 47;
    struct Case {
        Vector2i window;
        // The last two windows share a height and differ by 10 pixels in width, which pins the
        // switch from scale 2 to 3 between 1350 and 1360. Ending on 2 also shows that the scale
        // comes down again.
        double scale;
    } cases[] = {{{640, 360}, 1}, {{1920, 1080}, 3}, {{1360, 720}, 3}, {{1350, 720}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.x);
        window(c.window.x, c.window.y);
        frames(1);
        EXPECT_EQ(clouds->get_scale(), Vector2(c.scale, c.scale));
        // Row 46 stays where anchor and margin put the layer's top, plus 46.
        const double middle = 0.3 * c.window.y - 46 + CloudsLower::PIVOT_Y;
        EXPECT_NEAR(clouds->get_global_transform().xform(Vector2(0, 46)).y, middle, 1e-9);
    }
}

TEST_F(BackdropTest, UpperCloudsWaitForTheCameraThenDriftLeftAndWrap) {
    auto* clouds = add_layer<CloudsUpper>();
    // An arbitrary mark: if the layer wrote its margin without a camera, the 7 would be gone.
    clouds->margin_left = 7;
    frames(3);
    EXPECT_EQ(clouds->drift, 0) << "nothing moves before there is a camera";
    EXPECT_EQ(clouds->margin_left, 7);

    add_camera({0, 0});
    frames(1);
    EXPECT_DOUBLE_EQ(clouds->drift, 0.125);
    EXPECT_DOUBLE_EQ(clouds->margin_left, -0.125 - 100);
    // 800 frames of 0.125 make exactly 100, since 0.125 adds up without rounding in binary. The
    // remainder is then 0 and the margin is back at -100; one more frame gives -100.125, not
    // -200.125.
    frames(799);  // drift 100: one picture width
    EXPECT_DOUBLE_EQ(clouds->margin_left, -100);
    frames(1);
    EXPECT_DOUBLE_EQ(clouds->margin_left, -100.125) << "wrapped by one picture width";
}

TEST_F(BackdropTest, UpperCloudsSinkOnlyWhileTheCameraIsAboveTheOrigin) {
    auto* clouds = add_layer<CloudsUpper>();
    Node2D* camera = add_camera({0, 0});
    struct Case {
        double camera_y, top;
    } cases[] = {{0, -50}, {400, -50}, {-500, -40}, {-2500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera_y);
        camera->set_global_position({0, c.camera_y});
        frames(1);
        EXPECT_DOUBLE_EQ(clouds->margin_top, c.top);
        EXPECT_DOUBLE_EQ(clouds->margin_bottom, -50);
    }
}

TEST_F(BackdropTest, UpperCloudsUseLastFramesScaleForTheirMargins) {
    auto* clouds = add_layer<CloudsUpper>();
    add_camera({0, 0});
    frames(1);
    window(1920, 1080);
    frames(1);
    EXPECT_DOUBLE_EQ(clouds->margin_top, -50) << "worked out with the old scale 1";
    EXPECT_DOUBLE_EQ(clouds->drift, 0.125 + 0.375) << "the drift uses the new scale";
    EXPECT_EQ(clouds->get_scale(), Vector2(3, 3)) << "the new scale is set last";
    frames(1);
    EXPECT_DOUBLE_EQ(clouds->margin_top, -150);
    // Drift is now 0.5 + 0.375 = 0.875, and both the wrap width and the extra picture to the left
    // are 100 * 3, giving -300.875.
    EXPECT_DOUBLE_EQ(clouds->margin_left, -std::fmod(0.875, 300.0) - 300);
}

TEST_F(BackdropTest, HillsScrollByATwentiethOfTheCameraWithTheRemaindersSign) {
    auto* hills = add_layer<Hills>();
    Node2D* camera = add_camera({0, 0});
    struct Case {
        double camera_x, left;
    } cases[] = {{0, -100}, {200, -110}, {-200, -90}, {2100, -105}, {-2100, -95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera_x);
        camera->set_global_position({c.camera_x, 0});
        frames(1);
        EXPECT_DOUBLE_EQ(hills->margin_left, c.left);
    }
}

TEST_F(BackdropTest, HillsEaseSmallHeightChangesAndJumpLargeOnes) {
    auto* hills = add_layer<Hills>();
    Node2D* camera = add_camera({0, 0});
    // Rest at scale 1 is -218.6, so 123 is over 340 pixels away, well past the 50 within which the
    // layer eases.
    hills->margin_top = 123;
    frames(1);
    const double rest = Hills::target_top(0, 1);
    EXPECT_DOUBLE_EQ(hills->margin_top, rest) << "far from its target it starts there";

    // At scale 1 the target moves a fifth of the camera: 250 pixels is 50, still eased.
    camera->set_global_position({0, -250});
    frames(1);
    // The target rises from -218.6 to -168.6, exactly 50 away, so one frame covers 5% of the gap,
    // 2.5 pixels. This holds the limit itself on the easing side.
    EXPECT_DOUBLE_EQ(hills->margin_top, rest + 50 * 0.05);
    // From rest again, 255 pixels is more than 50 away: taken at once.
    camera->set_global_position({0, 0});
    // The eased frame left the margin 2.5 pixels above rest. Without this reset the next target,
    // -167.6, would be only 48.5 away and would be eased instead of jumped to.
    hills->margin_top = rest;
    camera->set_global_position({0, -255});
    frames(1);
    EXPECT_DOUBLE_EQ(hills->margin_top, Hills::target_top(-255, 1));
}

TEST(HillsTarget, RestsByScaleAndNeverRisesAboveTheLimit) {
    struct Case {
        double camera_y, s1, top;
    } cases[] = {
        {0, 1, -343.0 / 5 - 150},
        {-500, 1, 157.0 / 5 - 150},
        {5000, 1, -343},       // far below: held at the limit
        {0, 3, -343},          // at scale 3 the rest height is past the limit
        {-6000, 3, 5657.0 / 15 - 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera_y);
        EXPECT_NEAR(Hills::target_top(c.camera_y, c.s1), c.top, 1e-9);
    }
}

}  // namespace
}  // namespace pello

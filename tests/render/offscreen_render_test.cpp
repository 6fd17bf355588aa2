// The test scene and the lights drawn with the real GL backend into an off-screen target.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/render/canvas_draw.h"
#include "engine/render/color_rect.h"
#include "engine/render/light_2d.h"
#include "engine/render/render_server.h"
#include "engine/render/screenshot.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"
#include "engine/render/sprite.h"
#include "engine/render/viewport.h"
#include "engine/render/viewport_texture.h"
#include "tests/render/render_test_util.h"
#include "tests/render/require_gl.h"
#include "tests/render/test_scene.h"

namespace pello {
namespace {

// Builds small scenes, draws them through Screenshot::capture and compares chosen pixels with
// expected colours. Every test starts with the GL check, so where no off-screen context can be
// made it ends before any scene is built. Each test owns its SceneTree, fills it, captures into an
// Image and hands that to check_probes, where an empty string means that all probes matched. A
// tree can be captured again after a node has changed, which is how the moving mask is tested.
TEST(OffscreenRender, TestSceneMatchesItsProbesAndIsWrittenAsPng) {
    PELLO_REQUIRE_OFFSCREEN_GL();
    SceneTree tree;
    tree.set_current_scene(testing::build_test_scene());
    for (int i = 0; i < testing::SCENE_FRAMES; ++i) tree.iteration(1.0 / 60);
    Image image;
    std::string error;
    ASSERT_TRUE(Screenshot::capture(tree, testing::SCENE_SIZE, image, error)) << error;
    EXPECT_EQ(testing::check_probes(image, testing::scene_probes()), "");
    ASSERT_TRUE(make_dirs(PELLO_TEST_TMP));
    std::string path = std::string(PELLO_TEST_TMP) + "/render_offscreen.png";
    ASSERT_TRUE(render_screenshot(tree, path, testing::SCENE_SIZE, error)) << error;
    Image back;
    ASSERT_TRUE(back.load_png(path));
    // Exact equality can be asked for because no iteration runs between the two pictures, so the
    // animation stands on the same frame, and PNG keeps pixels without loss.
    EXPECT_EQ(back, image);
}

// An additive light brightens only what lies under it; a mask light shows its items only
// through its texture, and moving it moves the window (the water meter's moving mask).
TEST(OffscreenRender, AdditiveAndMaskLights) {
    PELLO_REQUIRE_OFFSCREEN_GL();
    SceneTree tree;
    Node* scene = tree.set_current_scene(std::make_unique<Node>());
    auto* lit = scene->add_child<ColorRect>();
    lit->set_color({0.5f, 0.5f, 0.5f, 1});
    lit->set_size({100, 20});
    auto* sweep = scene->add_child<Light2D>();
    // White light on the 0.5 grey bar gives 0.5 + 0.5 x 1 = 1, so the lit probe expects pure
    // white.
    sweep->set_texture(testing::solid_texture({1, 1, 1, 1}, 20, 20));
    sweep->set_position({30, 10});  // covers x 20..40

    auto* masked = scene->add_child<ColorRect>();
    masked->set_color({0, 1, 0, 1});
    masked->set_position({0, 40});
    masked->set_size({100, 20});
    // The mask light's item cull mask below has the same value; that match is what puts this bar
    // under the mask. The two values have to change together.
    masked->set_light_mask(2);
    auto* mask = scene->add_child<Light2D>();
    mask->set_mode(Light2D::MODE_MASK);
    mask->set_item_cull_mask(2);
    mask->set_texture(testing::solid_texture({1, 1, 1, 1}, 10, 20));
    mask->set_position({75, 50});  // window x 70..80

    Image image;
    std::string error;
    ASSERT_TRUE(Screenshot::capture(tree, {100, 60}, image, error)) << error;
    // Where the mask hides the green bar, the clear colour must show through, not black or a
    // darkened green.
    Color bg{0.3f, 0.3f, 0.3f, 1};
    std::vector<testing::Probe> probes{
        {{30, 10}, {1, 1, 1, 1}, "under the additive light: base + base x light"},
        {{60, 10}, {0.5f, 0.5f, 0.5f, 1}, "beside the light: as drawn"},
        {{75, 50}, {0, 1, 0, 1}, "inside the mask"},
        {{50, 50}, bg, "outside the mask: hidden"},
    };
    EXPECT_EQ(testing::check_probes(image, probes), "");

    // Only the light moves, and no iteration runs before the next capture. The window is now x
    // 20..30, so (25, 50) turns green and (75, 50), inside it before, falls back to the
    // background.
    mask->set_position({25, 50});
    ASSERT_TRUE(Screenshot::capture(tree, {100, 60}, image, error)) << error;
    probes = {{{25, 50}, {0, 1, 0, 1}, "the mask moved here"}, {{75, 50}, bg, "and left here"}};
    EXPECT_EQ(testing::check_probes(image, probes), "");
}

// A view draws its own subtree into a texture; a shader material on a screen-sized sprite
// samples it by name, as the spray and water renderers do.
TEST(OffscreenRender, ShaderSamplesARenderToTextureView) {
    PELLO_REQUIRE_OFFSCREEN_GL();
    SceneTree tree;
    Node* scene = tree.set_current_scene(std::make_unique<Node>());
    auto* view = scene->add_child<Viewport>();
    view->set_size({16, 16});
    auto* inside = view->add_child<ColorRect>();
    inside->set_color({0, 0, 1, 1});
    inside->set_size({8, 16});  // left half blue, right half transparent

    auto shader = std::make_shared<Shader>();
    // The view's alpha picks the colour: with strength 1, alpha 1 gives mix factor 1 and the
    // view's blue, while alpha 0 gives factor 0 and plain red. Red therefore proves that the
    // shader ran and found the view transparent there.
    shader->set_code("uniform sampler2D view_picture;\nuniform float strength;\n"
                     "void fragment() { vec4 v = texture(view_picture, UV); COLOR = mix(vec4(1.0, 0.0, 0.0, 1.0), v, v.a * strength); }\n");
    auto material = std::make_shared<ShaderMaterial>();
    material->set_shader(shader);
    // The parameter name has to equal the sampler's name in the shader code; that is the only link
    // between the view's texture and the uniform.
    material->set_shader_param("view_picture", Variant(static_cast<const Object*>(view->get_texture().get())));
    material->set_shader_param("strength", 1.0);
    auto* screen = scene->add_child<Sprite>();
    screen->set_texture(testing::solid_texture({1, 1, 1, 1}, 16, 16));
    screen->set_centered(false);
    // With its origin at the top-left corner, the 16 x 16 sprite grows to 64 x 64 and fills the
    // capture, so UV runs once across the picture. The view's blue half ends at x 32: the probe at
    // 10 lies inside it, the one at 50 beyond it.
    screen->set_scale({4, 4});
    screen->set_material(material);

    Image image;
    std::string error;
    ASSERT_TRUE(Screenshot::capture(tree, {64, 64}, image, error)) << error;
    std::vector<testing::Probe> probes{{{10, 30}, {0, 0, 1, 1}, "the view's blue half"},
                                       {{50, 30}, {1, 0, 0, 1}, "the shader's red where the view is empty"}};
    EXPECT_EQ(testing::check_probes(image, probes), "");
}

// Broken shaders draw their items plain, with one error naming the file.
TEST(OffscreenRender, BrokenShadersFallBackToPlainWithOneError) {
    PELLO_REQUIRE_OFFSCREEN_GL();
    LogCapture log;
    auto missing = std::static_pointer_cast<Shader>(Shader::load("res://shaders/no_such_shader.glsl", nullptr));
    EXPECT_TRUE(missing->is_broken());
    EXPECT_TRUE(log.contains("no_such_shader.glsl"));
    auto corrupt = std::make_shared<Shader>();
    corrupt->set_code("void fragment() { COLOR = undefined_thing; }");
    // The code is set from a string, so this path is what gives the error message a file name to
    // show.
    corrupt->set_path("res://tests/render/corrupt.glsl");

    SceneTree tree;
    Node* scene = tree.set_current_scene(std::make_unique<Node>());
    int x = 0;
    for (auto& shader : {missing, corrupt}) {
        auto material = std::make_shared<ShaderMaterial>();
        material->set_shader(shader);
        auto* r = scene->add_child<ColorRect>();
        r->set_color({0, 1, 0, 1});
        r->set_position({real_t(x), 0});
        r->set_size({10, 10});
        r->set_material(material);
        x += 10;
    }
    // Drops the load error of the missing shader, which was checked above. The count after the
    // capture then covers drawing alone: one error for the corrupt shader, and no second one for
    // the missing file.
    log.clear();
    Image image;
    std::string error;
    ASSERT_TRUE(Screenshot::capture(tree, {20, 10}, image, error)) << error;
    EXPECT_EQ(log.error_count(), 1);
    EXPECT_TRUE(log.contains("corrupt.glsl"));
    EXPECT_EQ(testing::check_probes(image, {{{5, 5}, {0, 1, 0, 1}, "missing shader: plain"},
                                            {{15, 5}, {0, 1, 0, 1}, "corrupt shader: plain"}}),
              "");
}

}  // namespace
}  // namespace pello

#include "engine/render/canvas_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/color_rect.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/render_server.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"
#include "engine/render/sprite.h"
#include "tests/render/render_test_util.h"

namespace pello {
namespace {

using testing::quad_colors;
using testing::solid_texture;

const Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1}, WHITE{1, 1, 1, 1}, YELLOW{1, 1, 0, 1},
    MAGENTA{1, 0, 1, 1};

ColorRect* rect(Node* parent, Color color, Vector2 pos = {}, Vector2 size = {10, 10}) {
    auto* r = parent->add_child<ColorRect>();
    r->set_color(color);
    r->set_position(pos);
    r->set_size(size);
    return r;
}

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() { scene = tree.set_current_scene(std::make_unique<Node>()); }

    RenderList draw(Vector2i size = {1280, 720}) {
        RenderServer& server = tree.service<RenderServer>();
        server.draw_frame(0, size);  // keeps stats honest and viewports drawn
        RenderList list;
        list.size = size;
        renderer.draw_view(tree.get_root(), &tree, nullptr, list);
        return list;
    }

    SceneTree tree;
    Node* scene;
    NullRenderBackend backend;
    RenderResources resources{&backend};
    CanvasRenderer renderer{&backend, &resources};
};

// Layers first (by number, the default layer being 0), then z, then tree order, with
// children marked "behind" drawn before their parent.
TEST_F(CanvasTest, DrawOrderFollowsLayersThenZThenTree) {
    rect(scene, RED);
    auto* back = scene->add_child<CanvasLayer>();
    back->set_layer(-1);
    rect(back, GREEN);
    rect(scene, BLUE)->set_z_index(-1);
    ColorRect* parent = rect(scene, YELLOW);
    rect(parent, WHITE)->set_draw_behind_parent(true);
    auto* front = scene->add_child<CanvasLayer>();
    front->set_layer(1);
    rect(front, MAGENTA);

    std::vector<Color> expected{GREEN, BLUE, RED, WHITE, YELLOW, MAGENTA};
    EXPECT_EQ(quad_colors(draw()), expected);
}

TEST_F(CanvasTest, ModulateReachesChildrenSelfModulateDoesNotAndPlainNodesCutTheChain) {
    ColorRect* parent = rect(scene, WHITE);
    parent->set_modulate({0.5f, 1, 1, 1});
    parent->set_self_modulate({1, 1, 0, 1});
    ColorRect* child = rect(parent, WHITE);
    child->set_modulate({1, 0.5f, 1, 1});
    Node* plain = child->add_child<Node>();
    rect(plain, WHITE);
    auto* hidden = rect(scene, WHITE);
    hidden->hide();
    rect(hidden, RED);  // hidden with its parent

    std::vector<Color> expected{{0.5f, 1, 0, 1}, {0.5f, 0.5f, 1, 1}, WHITE};
    EXPECT_EQ(quad_colors(draw()), expected);
}

// Sprites of four atlases in any order share one batch; a custom shader needs its own.
TEST_F(CanvasTest, SpritesOfFewTexturesBatchWhateverTheirOrder) {
    std::shared_ptr<Texture> atlases[4];
    for (int i = 0; i < 4; ++i) atlases[i] = solid_texture(Color(0.2f * i, 0, 0, 1));
    for (int i = 0; i < 1000; ++i) {
        auto sprite = std::make_unique<Sprite>();
        sprite->set_name("S" + std::to_string(i));  // distinct names keep adding cheap
        auto* s = scene->add_child(std::move(sprite));
        s->set_texture(atlases[(i * 7) % 4]);
        s->set_position({real_t(i % 40) * 8, real_t(i / 40) * 8});
    }
    auto* poly = scene->add_child<Polygon2D>();
    poly->set_polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}});
    poly->set_texture(atlases[2]);
    RenderList list = draw();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture_count, 4);
    EXPECT_EQ(list.batches[0].index_count, 1001u * 6);

    auto shader = std::make_shared<Shader>();
    shader->set_code("void fragment() {}");
    auto material = std::make_shared<ShaderMaterial>();
    material->set_shader(shader);
    dynamic_cast<CanvasItem*>(scene->get_child(500))->set_material(material);
    EXPECT_EQ(draw().batches.size(), 3u);  // before, the shaded sprite, after
}

TEST_F(CanvasTest, NineTexturesNeedASecondBatch) {
    for (int i = 0; i < 9; ++i) scene->add_child<Sprite>()->set_texture(solid_texture(WHITE));
    RenderList list = draw();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].texture_count, MAX_BATCH_TEXTURES);
}

// Zoom 0.5 shows half the window's size in canvas pixels around the camera: a 10 pixel
// square at the camera's position lands 20 pixels wide at the window's centre. Layers
// keep their own transform.
TEST_F(CanvasTest, CurrentCameraMapsTheDefaultLayerOnly) {
    rect(scene, RED, {100, 100});
    auto* hud = scene->add_child<CanvasLayer>();
    rect(hud, GREEN, {5, 5});
    auto* camera = scene->add_child<Camera2D>();
    camera->set_position({105, 105});
    camera->set_zoom({0.5, 0.5});
    camera->make_current();
    tree.frame_step(1.0 / 60);

    RenderList list = draw();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(list.vertices[0].x, 630);
    EXPECT_FLOAT_EQ(list.vertices[0].y, 350);
    EXPECT_FLOAT_EQ(list.vertices[2].x, 650);
    EXPECT_FLOAT_EQ(list.vertices[4].x, 5);  // the HUD layer ignores the camera
}

TEST_F(CanvasTest, CameraSmoothingGlidesAndLimitsHoldTheView) {
    auto* camera = scene->add_child<Camera2D>();
    camera->make_current();
    camera->set_smoothing_enabled(true);
    camera->set_smoothing_speed(5);
    tree.frame_step(1.0 / 60);  // first frame: on the camera at once
    EXPECT_EQ(camera->get_camera_screen_center(), Vector2(0, 0));
    camera->set_position({100, 0});
    tree.frame_step(0.1);  // half way: 5 per second for a tenth of a second
    EXPECT_NEAR(camera->get_camera_screen_center().x, 50, 1e-9);
    for (int i = 0; i < 200; ++i) tree.frame_step(1.0 / 60);
    EXPECT_NEAR(camera->get_camera_screen_center().x, 100, 1e-4);

    camera->set_limit_left(0);
    camera->set_limit_top(0);
    camera->set_limit_right(1000);
    camera->set_limit_bottom(400);
    camera->set_position({-500, 5000});
    camera->reset_smoothing();
    // The 1280 x 720 view is wider than the limits: left and top win.
    EXPECT_EQ(camera->get_camera_screen_center(), Vector2(640, 360));
}

class CountingItem : public CanvasItem {
public:
    int draws = 0;

protected:
    void _draw() override {
        ++draws;
        draw_rect({0, 0, 4, 4}, WHITE);
    }
};

TEST_F(CanvasTest, DrawRunsOnlyAfterUpdate) {
    auto* item = scene->add_child<CountingItem>();
    draw();
    draw();
    EXPECT_EQ(item->draws, 1);
    item->update();
    draw();
    EXPECT_EQ(item->draws, 2);
}

TEST_F(CanvasTest, StatsCountItemsAndCalls) {
    for (int i = 0; i < 5; ++i) rect(scene, RED);
    scene->add_child<Node2D>();  // draws nothing, counts nothing
    RenderServer& server = tree.service<RenderServer>();
    server.draw_frame(0, {640, 360});
    EXPECT_EQ(server.get_stats().draw_items, 5);
    EXPECT_EQ(server.get_stats().draw_calls, 1);
    EXPECT_EQ(server.get_stats().vertices, 20);
}

}  // namespace
}  // namespace pello

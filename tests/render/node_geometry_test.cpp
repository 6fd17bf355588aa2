// Geometry the drawable kinds record: what goes where, with which texture coordinates.

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/nine_patch_rect.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_rect.h"
#include "tests/render/render_test_util.h"

namespace pello {
namespace {

Rect2 bounds(const DrawCommand& cmd, bool uv = false) {
    Vector2 first = uv ? cmd.vertices[0].uv : cmd.vertices[0].position;
    Rect2 r{first, {}};
    for (const DrawVertex& v : cmd.vertices) r = r.expand(uv ? v.uv : v.position);
    return r;
}

TEST(NodeGeometry, SpriteFramesRegionsAndFlips) {
    auto sprite = std::make_unique<Sprite>();
    sprite->set_texture(testing::solid_texture({1, 1, 1, 1}, 64, 32));
    sprite->set_hframes(4);
    sprite->set_vframes(2);
    sprite->set_frame(5);  // second row, second column
    sprite->set_flip_h(true);
    const auto& cmds = sprite->get_draw_commands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(bounds(cmds[0]), Rect2(-8, -8, 16, 16));
    EXPECT_EQ(bounds(cmds[0], true), Rect2(0.25, 0.5, 0.25, 0.5));
    EXPECT_EQ(cmds[0].vertices[0].uv.x, 0.5);  // mirrored: the left edge samples the right
}

TEST(NodeGeometry, NinePatchKeepsCornersAndStretchesTheMiddle) {
    auto patch = std::make_unique<NinePatchRect>();
    patch->set_texture(testing::solid_texture({1, 1, 1, 1}, 12, 12));
    patch->set_margin_left(4);
    patch->set_margin_top(4);
    patch->set_margin_right(4);
    patch->set_margin_bottom(4);
    patch->set_size({100, 40});
    const auto& cmds = patch->get_draw_commands();
    ASSERT_EQ(cmds.size(), 9u);
    EXPECT_EQ(bounds(cmds[0]), Rect2(0, 0, 4, 4));     // top-left corner, pixel for pixel
    EXPECT_EQ(bounds(cmds[4]), Rect2(4, 4, 92, 32));   // the centre takes the rest
    EXPECT_EQ(bounds(cmds[8]), Rect2(96, 36, 4, 4));   // bottom-right corner
    patch->set_draw_center(false);
    EXPECT_EQ(patch->get_draw_commands().size(), 8u);
}

TEST(NodeGeometry, TiledTextureRectRunsCoordinatesPastOne) {
    auto rect = std::make_unique<TextureRect>();
    rect->set_texture(testing::solid_texture({1, 1, 1, 1}, 16, 8));
    rect->set_stretch_mode(TextureRect::STRETCH_TILE);
    rect->set_size({48, 16});
    EXPECT_EQ(bounds(rect->get_draw_commands()[0], true), Rect2(0, 0, 3, 2));
}

TEST(NodeGeometry, PolygonTextureOffsetScrollsItsCoordinates) {
    auto poly = std::make_unique<Polygon2D>();
    poly->set_texture(testing::solid_texture({1, 1, 1, 1}, 32, 32));
    poly->set_polygon({{0, 0}, {32, 0}, {32, 32}, {0, 32}});
    poly->set_texture_offset({16, 0});
    EXPECT_EQ(bounds(poly->get_draw_commands()[0], true), Rect2(0.5, 0, 1, 1));
}

// Particles born with world coordinates stay where they were born while the emitter moves.
TEST(NodeGeometry, WorldParticlesStayBehindAMovingEmitter) {
    SceneTree tree;
    Node* scene = tree.set_current_scene(std::make_unique<Node>());
    auto* dust = scene->add_child<CPUParticles2D>();
    dust->set_amount(1);
    dust->lifetime = 1;
    dust->gravity = {0, 0};
    dust->local_coords = false;
    dust->set_position({100, 0});
    dust->advance(0.01);
    dust->set_position({200, 0});
    dust->update();
    Rect2 drawn = bounds(dust->get_draw_commands()[0]);
    // Drawn in the emitter's space: the particle is 100 pixels behind it.
    EXPECT_NEAR(drawn.center().x, -100, 1e-9);
}

}  // namespace
}  // namespace pello

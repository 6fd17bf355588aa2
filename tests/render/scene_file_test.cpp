// The render node kinds from a scene file: registration, exported properties, resources by
// path and inline, and a missing atlas that shows the placeholder instead of failing.

#include <gtest/gtest.h>

#include "engine/core/texture.h"
#include "engine/core/log.h"
#include "engine/core/packed_scene.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/camera_2d.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/placeholder_texture.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_server.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"
#include "engine/render/sprite_frames.h"

namespace pello {
namespace {

TEST(RenderSceneFile, NodeKindsLoadWithTheirPropertiesAndRun) {
    register_core_types();
    register_render_types();
    ResourceCache::get().forget("res://tests/render/blink.frames");
    LogCapture log;
    std::string error;
    auto packed = PackedScene::load_file("res://tests/render/render_nodes.scene", ResourceCache::get(), &error);
    ASSERT_TRUE(packed) << error;
    // The one complaint: the animation's atlas is not there.
    EXPECT_EQ(log.error_count(), 1);
    EXPECT_TRUE(log.contains("missing_atlas.png"));

    SceneTree tree;
    Node* main = tree.set_current_scene(packed->instantiate(&error));
    ASSERT_TRUE(main) << error;

    auto* camera = main->get_node_as<Camera2D>("Camera");
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->is_current());
    EXPECT_EQ(camera->get_zoom(), Vector2(0.5, 0.5));
    EXPECT_EQ(camera->get_limit_left(), -100);

    auto* fill = main->get_node_as<Polygon2D>("Fill");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->get_polygon().size(), 4u);
    auto material = std::dynamic_pointer_cast<ShaderMaterial>(fill->get_material());
    ASSERT_TRUE(material);
    ASSERT_TRUE(material->get_shader());
    EXPECT_FALSE(material->get_shader()->is_broken());
    EXPECT_EQ(material->get_shader_param("flash_factor").as_real(), 0.5);

    auto* blink = main->get_node_as<AnimatedSprite>("Blink");
    ASSERT_TRUE(blink);
    EXPECT_TRUE(blink->get_sprite_frames()->get_frame("blink", 0)->texture->is_placeholder());

    auto* dust = main->get_node_as<CPUParticles2D>("Dust");
    ASSERT_TRUE(dust);
    for (int i = 0; i < 10; ++i) tree.iteration(1.0 / 60);
    EXPECT_EQ(blink->get_frame(), 1);  // a sixth of a second at 8 frames per second
    EXPECT_EQ(dust->get_alive_count(), 4);
    for (int i = 0; i < 30; ++i) tree.iteration(1.0 / 60);
    EXPECT_FALSE(dust->is_emitting());  // one cycle of half a second, then done
    EXPECT_EQ(dust->get_alive_count(), 0);

    RenderServer& render = tree.service<RenderServer>();
    render.draw_frame();
    EXPECT_EQ(render.get_stats().render_targets, 1);
    EXPECT_EQ(render.get_stats().draw_items, 5);  // fill, sprite, line, the view's drop, the cover
    EXPECT_EQ(log.error_count(), 1);
}

}  // namespace
}  // namespace pello

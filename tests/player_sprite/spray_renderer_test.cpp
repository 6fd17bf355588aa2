// The spray's off-screen view and its renderer: one of each per level, whatever the number
// of players, following the main view and covering the screen.

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/render_server.h"
#include "engine/render/shader_material.h"
#include "engine/render/viewport.h"
#include "engine/render/viewport_texture.h"
#include "game/classes/player/aquapak_spray_renderer.h"
#include "game/classes/player/aquapak_sprite.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// Only direct children are counted, and the reverse search pinned to position 0 is a starts-with
// test. A second copy under a name such as SprayViewport2 therefore counts as well and pushes the
// result above 1, where a lookup by exact name would miss it.
int count_children_named_like(const Node& parent, const std::string& prefix) {
    int n = 0;
    for (int i = 0; i < parent.get_child_count(); ++i) {
        if (parent.get_child(i)->get_name().rfind(prefix, 0) == 0) ++n;
    }
    return n;
}

TEST(AquapakSprayRenderer, OneViewAndOneRendererPerLevel) {
    GameRun run("tests/player_sprite/two_players");
    run.step();
    Node* main = run.tree.get_current_scene();
    ASSERT_TRUE(main);
    EXPECT_EQ(count_children_named_like(*main, "SprayViewport"), 1);
    EXPECT_EQ(count_children_named_like(*main, "SprayRenderTarget"), 1);
    for (const char* player : {"Player", "Player2"}) {
        SCOPED_TRACE(player);
        Node* p = main->get_node_or_null(player);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->get_node_or_null("SprayViewport"));
        EXPECT_FALSE(p->get_node_or_null("SprayRenderer"));
        // The cast gives null both when the node is absent and when it has another type, so the
        // assertion below covers both before the particles are touched.
        auto* pack = dynamic_cast<AquapakSprite*>(p->get_node_or_null("CharacterGroup/CharacterSprite/Aquapak"));
        ASSERT_TRUE(pack && pack->get_spray_particles()) << "the pack still reaches its particles";
        // This compares pointers, so the particles of both packs must hang directly under the same
        // node, the scene's one view.
        EXPECT_EQ(pack->get_spray_particles()->get_parent(), main->get_node_or_null("SprayViewport"));
    }
    auto* view = dynamic_cast<Viewport*>(main->get_node_or_null("SprayViewport"));
    auto* renderer = dynamic_cast<AquapakSprayRenderer*>(main->get_node_or_null("SprayRenderTarget"));
    ASSERT_TRUE(view && renderer);
    EXPECT_EQ(renderer->get_view(), view);
    // The loop found each pack's particles directly under this view, so two children leave room
    // for one node per player and nothing else.
    EXPECT_EQ(view->get_child_count(), 2);
}

TEST(AquapakSprayRenderer, CoversTheScreenAndFollowsTheCamera) {
    GameRun run("tests/player_sprite/ground");
    run.step(2);
    Node* main = run.tree.get_current_scene();
    auto* view = dynamic_cast<Viewport*>(main->get_node_or_null("SprayViewport"));
    auto* renderer = dynamic_cast<AquapakSprayRenderer*>(main->get_node_or_null("SprayRenderTarget"));
    ASSERT_TRUE(view && renderer && renderer->get_spray_material());
    // The material must sample the view's own texture object; an equal-looking copy would fail the
    // pointer comparison.
    const Variant texture = renderer->get_spray_material()->get_shader_param("viewport_texture");
    EXPECT_EQ(texture.as_object(), view->get_texture().get());
    Camera2D* camera = Camera2D::current_of(&run.tree, nullptr);
    ASSERT_TRUE(camera);

    // The window grows and then shrinks, so a size that is only ever raised, or taken once at the
    // start, fails here.
    for (Vector2i window : {Vector2i(1280, 720), Vector2i(1920, 1080), Vector2i(640, 360)}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        run.tree.service<RenderServer>().set_window_size(window);
        // The checks look only after two steps, which is the time the view and the sprite have to
        // take up a new size.
        run.step(2);
        EXPECT_EQ(view->get_size(), Vector2(window.x, window.y));
        EXPECT_EQ(renderer->get_texture()->get_size(), Vector2(window.x, window.y));
        const Transform2D canvas = camera->get_canvas_transform(Vector2(window.x, window.y));
        EXPECT_EQ(view->get_canvas_transform().origin, canvas.origin) << "the view shows the world as the screen does";
        EXPECT_EQ(view->get_canvas_transform().get_scale(), canvas.get_scale());
        // The sprite's centre lands on the middle of the screen, and its window-sized picture
        // spans exactly the window.
        const Vector2 centre = canvas.xform(renderer->get_global_position());
        // For the 1280 x 720 window the centre has to come out at (640, 360).
        EXPECT_NEAR(centre.x, window.x / 2.0, 1e-6);
        EXPECT_NEAR(centre.y, window.y / 2.0, 1e-6);
        // The sprite's scale undoes the canvas scale: where the canvas enlarges by 2, the sprite
        // must be at 0.5, so one texture pixel covers one screen pixel.
        EXPECT_NEAR(renderer->get_scale().x * canvas.get_scale().x, 1, 1e-9);
        EXPECT_NEAR(renderer->get_spray_material()->get_shader_param("zoom").as_real(), camera->get_zoom().x * 1.5,
                    1e-9);
    }
}

}  // namespace
}  // namespace pello

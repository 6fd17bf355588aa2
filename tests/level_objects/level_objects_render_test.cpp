// A small room with sloped grass and a pool, drawn with the real GL backend off screen. The
// picture is written to the test scratch folder (level_objects_room.png) for a look by eye.

#include <gtest/gtest.h>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/io/image.h"
#include "engine/render/camera_2d.h"
#include "engine/render/screenshot.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/classes/water/water_viewport.h"
#include "level_objects_fixture.h"
#include "tests/render/require_gl.h"

namespace pello {
namespace {

const Vector2i SIZE{640, 360};

class LevelObjectsRenderTest : public test::LevelObjectsTest {
protected:
    void SetUp() override { PELLO_REQUIRE_OFFSCREEN_GL(); }
};

template <class T>
T* instance(Node& parent, const char* scene) {
    std::string error;
    std::unique_ptr<Node> node = load_scene(scene, ResourceCache::get(), &error);
    EXPECT_TRUE(node) << error;
    T* typed = dynamic_cast<T*>(node.get());
    parent.add_child(std::move(node));
    return typed;
}

TEST_F(LevelObjectsRenderTest, RoomWithSlopesAndAPool) {
    SceneTree tree;
    auto main = std::make_unique<Node2D>();
    main->set_name("Main");
    Node2D* room = static_cast<Node2D*>(tree.set_current_scene(std::move(main)));

    auto* water = instance<WaterViewport>(*room, "classes/water/water_viewport");
    ASSERT_TRUE(water);
    auto* ground = instance<TerrainPolygon>(*room, "classes/solid/terrain/terrain_polygon");
    ASSERT_TRUE(ground);
    // A slope up, a plateau, a pit holding the pool, a ledge; the designer's closing repeat.
    ground->set_polygon({{-40, 250}, {140, 250}, {240, 190}, {330, 190}, {330, 300}, {520, 300}, {520, 210},
                         {680, 210}, {680, 400}, {-40, 400}, {-40, 250}});
    auto* island = instance<TerrainPolygon>(*room, "classes/solid/terrain/terrain_polygon_stone");
    ASSERT_TRUE(island);
    island->set_polygon({{60, 90}, {170, 90}, {150, 130}, {80, 130}, {60, 90}});

    // The pool is set up when it enters, so its outline is given before; move it in after.
    std::unique_ptr<Node> pool = room->remove_child(water);
    water->polygon = {{0, 0}, {190, 0}, {190, 80}, {0, 80}};
    water->set_position({330, 220});
    room->add_child(std::move(pool));

    auto camera = std::make_unique<Camera2D>();
    camera->set_position({320, 180});
    Camera2D* cam = room->add_child(std::move(camera));
    cam->make_current();

    for (int i = 0; i < 30; ++i) tree.iteration(1.0 / 60);
    Image image;
    std::string error;
    ASSERT_TRUE(Screenshot::capture(tree, SIZE, image, error)) << error;
    ASSERT_TRUE(make_dirs(PELLO_TEST_TMP));
    ASSERT_TRUE(image.save_png(std::string(PELLO_TEST_TMP) + "/level_objects_room.png", &error)) << error;

    auto not_magenta = [&](int x, int y) {
        Color c = image.get_pixel(x, y);
        return !(c.r > 0.9f && c.g < 0.1f && c.b > 0.9f);
    };
    // Deep in the fill, in the top band of the plateau, and in the pool.
    EXPECT_TRUE(not_magenta(100, 350));
    EXPECT_TRUE(not_magenta(280, 195));
    Color fill = image.get_pixel(100, 350);
    EXPECT_GT(fill.a, 0.99f);
    Color pool_pixel = image.get_pixel(420, 280);
    EXPECT_GT(pool_pixel.b, pool_pixel.r) << "the pool should look blue";
}

}  // namespace
}  // namespace pello

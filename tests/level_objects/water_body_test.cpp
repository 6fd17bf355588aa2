// A water body in a running tree: set-up, the detection area others see, impacts and splashes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/kinematic_body_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/shader.h"
#include "engine/render/shader_material.h"
#include "engine/render/viewport.h"
#include "game/classes/misc/mover.h"
#include "game/classes/water/water_detection_area.h"
#include "game/classes/water/water_viewport.h"
#include "level_objects_fixture.h"

namespace pello {

// A body that keeps its own velocity (pixels per step), which water reads, like the player.
class FallingBody : public KinematicBody2D, public Mover {
    PELLO_CLASS(FallingBody, KinematicBody2D)

public:
    static void bind(ClassBinder<FallingBody>& b) { b.field("vel", &FallingBody::vel); }
    Vector2 vel;
    Vector2 get_vel() const override { return vel; }
    void set_vel(Vector2 v) override { vel = v; }
};

namespace {

constexpr double FRAME = 1.0 / 60;

class WaterBodyTest : public test::LevelObjectsTest {
protected:
    // The tree owns the nodes once SetUp hands them over. The raw pointers below point into it and
    // must not be used after their node is freed.
    SceneTree tree;
    Node2D* main = nullptr;
    WaterViewport* water = nullptr;
    WaterDetectionArea* area = nullptr;

    // A 200 x 100 pool whose outline origin is at (100, 300).
    void SetUp() override {
        // The outline and position must be in place before the scene joins the tree, because the
        // water sizes its parts from them with no further call. The pointer to the water is taken
        // before ownership moves into the root.
        std::string error;
        std::unique_ptr<Node> node = load_scene("classes/water/water_viewport", ResourceCache::get(), &error);
        ASSERT_TRUE(node) << error;
        water = dynamic_cast<WaterViewport*>(node.get());
        ASSERT_TRUE(water);
        water->polygon = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
        water->set_position({100, 300});
        auto root = std::make_unique<Node2D>();
        root->set_name("Main");
        root->add_child(std::move(node));
        main = static_cast<Node2D*>(tree.set_current_scene(std::move(root)));
        area = water->get_detection_area();
        ASSERT_TRUE(area);
    }

    // Extents are half sizes, so the box is 12 x 29 and centred on the position: a body at y 290
    // reaches down to 304.5. The shape is attached before the body joins the tree, and the
    // returned pointer stays owned by the tree.
    FallingBody* add_body(Vector2 position, Vector2 vel) {
        auto body = std::make_unique<FallingBody>();
        body->vel = vel;
        body->set_position(position);
        auto shape = std::make_unique<CollisionShape2D>();
        auto rect = std::make_shared<RectangleShape2D>();
        rect->set_extents({6, 14.5});
        shape->set_shape(rect);
        body->add_child(std::move(shape));
        return main->add_child(std::move(body));
    }
    void frame() { tree.frame_step(FRAME); }
    // Tests look for the size prefix in this path and leave the rest of the file name open.
    std::string splash() const { return water->get_splash()->get_stream_path(); }
};

TEST_F(WaterBodyTest, SetUpSizesThePartsFromTheOutline) {
    // The node moves from the outline's origin to its centre: (100 + 200 / 2, 300 + 100 / 2). The
    // area is shifted back by the same half size, so its corner stays at global (100, 300).
    EXPECT_EQ(water->get_position(), Vector2(200, 350));
    EXPECT_EQ(area->get_position(), Vector2(-100, -50));
    EXPECT_EQ(area->top_left_corner, Vector2(100, 300));
    // The target is 150 taller than the pool. With the polygon starting 75 down, that leaves 75
    // free above the surface and 75 below the bottom.
    EXPECT_EQ(water->get_render_target()->get_size(), Vector2(200, 250));
    EXPECT_EQ(water->get_water_polygon()->get_position(), Vector2(0, 75));
    // Vertices sit 20 apart by default, so a 200 wide surface has 10 segments and 11 vertices.
    EXPECT_EQ(area->get_surface().get_surface().size(), 11u);
    EXPECT_EQ(water->get_water_polygon()->get_polygon(), area->get_surface().get_points());
    EXPECT_EQ(water->get_water_polygon()->get_color(), Color(0, 0.7f, 1, 1));
    // Each body has its own material, so one body's colour never tints another.
    auto material = water->get_water_material();
    ASSERT_TRUE(material);
    EXPECT_EQ(water->get_material(), material);
    EXPECT_EQ(material->get_shader_param("water_color").as_color(), Color(0, 0.7f, 1, 0.8f));
    EXPECT_EQ(material->get_shader_param("outline_texture_size").as_vector2(), Vector2(32, 12));
    ASSERT_TRUE(material->get_shader());
    EXPECT_FALSE(material->get_shader()->is_broken());
}

TEST_F(WaterBodyTest, WaterSensorsSeeTheDetectionArea) {
    auto sensor = std::make_unique<Area2D>();
    // The mask picks the layer the detection area sits on; without a match the sensor would report
    // nothing. Its position is (50, 20) inside the pool, so it overlaps from the first step.
    sensor->set_collision_mask(WaterDetectionArea::WATER_LAYER);
    sensor->set_position({150, 320});
    auto shape = std::make_unique<CollisionShape2D>();
    shape->set_shape(std::make_shared<RectangleShape2D>());
    sensor->add_child(std::move(shape));
    Area2D* check = main->add_child(std::move(sensor));
    int entered = 0;
    check->connect("area_entered", check, [&](const Array& args) {
        if (args[0].as_object() == area) ++entered;
    });
    tree.physics_step();
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(area->is_in_group("water"));
    // A size of one shows that the area is the group's sole member and that the viewport node
    // around it does not join as well.
    EXPECT_EQ(tree.get_nodes_in_group("water").size(), 1u);
}

TEST_F(WaterBodyTest, FallingInSplashesAndSendsTwoWaves) {
    frame();  // nothing splashes on the water's first frame
    add_body({150, 290}, {0, 12});
    // The body's lower edge at 304.5 is already past the surface at 300, so this step finds the
    // overlap and reports the impact.
    tree.physics_step();
    EXPECT_NE(splash().find("splash_big_"), std::string::npos) << splash();
    ASSERT_EQ(area->get_surface().waves.size(), 2u);
    for (const WaterWave& w : area->get_surface().waves) {
        // The speed is 128 * sqrt(3 * 12) / 2 = 384 pixels per second, and the height 16 *
        // sqrt(12) / 4, about 13.86.
        EXPECT_NEAR(w.speed, 128 * 3, 1e-9);
        EXPECT_NEAR(w.height, 16 * std::sqrt(12.0) / 4, 1e-9);
        // Where the body's box meets the water's: x 144 to 156 globally, 44 to 56 in the pool.
        EXPECT_GE(w.current_position.x, 44);
        EXPECT_LE(w.current_position.x, 56);
    }
    // The pitch is checked against a range because it may differ from splash to splash.
    double pitch = water->get_splash()->get_pitch_scale();
    EXPECT_GE(pitch, 0.6);
    EXPECT_LE(pitch, 1.4);
    // The sound comes from the body's own position, not from the point where it crosses the
    // surface.
    EXPECT_EQ(water->get_splash()->get_global_position(), Vector2(150, 290));
}

// A landing at v sends waves at 128 * sqrt(3 * v) / 2. Leaving halves v for the waves but not for
// the splash: sinking out at 12 gives the wave speed of a landing at 6, yet still the big splash.
// A body rising out makes neither.
TEST_F(WaterBodyTest, SplashSizeAndDirectionRules) {
    struct Case {
        const char* name;
        Vector2 vel;
        bool leaving;
        const char* splash;  // empty: no splash
        double wave_speed;
    } cases[] = {
        {"landing at 12", {0, 12}, false, "splash_big_", 128 * std::sqrt(36.0) / 2},
        {"landing at 6", {0, 6}, false, "splash_medium_", 128 * std::sqrt(18.0) / 2},
        {"landing at 3", {0, 3}, false, "splash_small_", 128 * std::sqrt(9.0) / 2},
        {"rising out", {0, -3}, true, "", 0},
        {"sinking out at 12", {0, 12}, true, "splash_big_", 128 * std::sqrt(18.0) / 2},
    };
    // The water ignores impacts during its first frame, so that frame is spent before the cases
    // run.
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one water body, so waves and the stream path of the previous case are
        // wiped; otherwise they could pass for this one's.
        area->get_surface().waves.clear();
        water->get_splash()->set_stream_path("");
        FallingBody* body = add_body({150, 320}, c.vel);
        area->handle_impact(body, c.leaving);
        if (c.splash[0] == 0) {
            EXPECT_EQ(splash(), "");
            EXPECT_TRUE(area->get_surface().waves.empty());
        } else {
            EXPECT_NE(splash().find(c.splash), std::string::npos) << splash();
            ASSERT_EQ(area->get_surface().waves.size(), 2u);
            EXPECT_NEAR(area->get_surface().waves[0].speed, c.wave_speed, 1e-9);
        }
        // The next case puts its body on the same spot, so the old one is queued for removal and
        // the tree stepped first.
        body->queue_free();
        tree.physics_step();
    }
}

TEST_F(WaterBodyTest, BodySinkingOutThroughTheBottomSplashesOnceItHasLeft) {
    frame();
    // Already below the water when its exit is reported.
    FallingBody* body = add_body({150, 430}, {0, 8});
    // The pool ends at y 400 and the body's top edge is at 415.5, so the boxes no longer overlap.
    // The impact must still find a point on the surface for its waves.
    area->handle_impact(body, true);
    ASSERT_EQ(area->get_surface().waves.size(), 2u);
    EXPECT_NE(splash().find("splash_medium_"), std::string::npos) << splash();
}

TEST_F(WaterBodyTest, OutlineCyclesFourPhasesEveryFifthOfASecond) {
    std::vector<int> phases;
    for (int f = 0; f < 60; ++f) {
        frame();
        // A fifth of a second is 12 frames, so the phase is read after frames 12, 24, 36, 48 and
        // 60. It wraps from 3 to 0 on the fourth reading.
        if (f % 12 == 11) phases.push_back(water->get_outline_phase());
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 0, 1}));
    // The shader must hold the same phase as the node, here the last one read.
    EXPECT_EQ(water->get_water_material()->get_shader_param("outline_phase").as_int(), 1);
}

TEST_F(WaterBodyTest, SurfaceMovesTheWaterShape) {
    for (int f = 0; f < 10; ++f) frame();
    const auto& shape = water->get_water_polygon()->get_polygon();
    double highest = 0;
    // Y grows downwards, so a raised vertex has a negative y. Starting from 0 means the check
    // passes only if some vertex stands above the rest line.
    for (Vector2 p : shape) highest = std::min(highest, p.y);
    EXPECT_LT(highest, 0);  // no camera: the whole surface ripples
    EXPECT_NEAR(area->get_surface().elapsed_time, 10 * FRAME, 1e-12);
}

}  // namespace
}  // namespace pello

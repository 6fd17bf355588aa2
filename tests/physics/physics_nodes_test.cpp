// The node kinds in a scene tree: bodies, areas and their notifications, rays, polygons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/circle_shape_2d.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/kinematic_body_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_cast_2d.h"
#include "engine/physics/rectangle_shape_2d.h"
#include "engine/physics/register_physics_types.h"
#include "engine/physics/static_body_2d.h"

namespace pello {
namespace {

// Runs physics nodes inside a live SceneTree and checks what game code would see: resting places,
// overlap notifications, ray hits and named properties. The tests hang bodies under the tree's
// root, mostly through this helper, move them or change a setting, and let physics_step bring the
// results up to date. Notifications are written down as short strings in one list, so a wrong
// order or a repeat fails a test just as a wrong name does. Callbacks write into the fixture's own
// members, which therefore have to outlive the tree.
template <class Body>
Body* add_box_body(Node* parent, Vector2 position, Vector2 extents, std::string name) {
    auto* body = parent->add_child<Body>();
    body->set_name(name);
    body->set_position(position);
    auto shape = std::make_shared<RectangleShape2D>();
    shape->set_extents(extents);
    // The template keyword is needed because the type of body depends on Body; without it the <
    // would be parsed as less-than.
    body->template add_child<CollisionShape2D>()->set_shape(shape);
    return body;
}

// Records the area's notifications as text, e.g. "+Walker" and "-Walker".
struct AreaLog {
    std::vector<std::string> lines;
    // The callbacks keep a pointer to this log, so it must not move or die while they are
    // connected. Bodies and areas go to the same list, which also shows their order relative to
    // each other.
    void watch(Area2D* area) {
        area->connect("body_entered", nullptr, [this](const Array& a) { lines.push_back("+" + name(a)); });
        area->connect("body_exited", nullptr, [this](const Array& a) { lines.push_back("-" + name(a)); });
        area->connect("area_entered", nullptr, [this](const Array& a) { lines.push_back("+" + name(a)); });
        area->connect("area_exited", nullptr, [this](const Array& a) { lines.push_back("-" + name(a)); });
    }
    // The first signal argument is the node that crossed. Anything that is not a Node becomes "?",
    // so the event still shows up in the list and fails the comparison.
    static std::string name(const Array& a) {
        auto* n = dynamic_cast<Node*>(a[0].as_object());
        return n ? n->get_name() : "?";
    }
};

class PhysicsNodes : public ::testing::Test {
protected:
    // Runs after the tree member is built but before the test body adds a physics node. It is
    // called once per test, so registering must stand being repeated in one process.
    void SetUp() override { register_physics_types(); }
    // Declared before the tree: areas still report exits while the tree is torn down.
    AreaLog log;
    // Callbacks write here too, so it has the same need to be destroyed after the tree.
    std::vector<std::string> seen;
    SceneTree tree;
    Node* root() { return tree.get_root(); }
};

// The ground's centre is at y = 50 with half height 50, so its top is y = 0. A body of half height
// 14.5 must come to rest with its centre at -14.5; it starts at -40, which leaves its feet 25.5 px
// to fall.
TEST_F(PhysicsNodes, KinematicBodyLandsOnAStaticBodyAndFollowsItsNode) {
    add_box_body<StaticBody2D>(root(), {0, 50}, {200, 50}, "Ground");
    auto* body = add_box_body<KinematicBody2D>(root(), {0, -40}, {6, 14.5}, "Player");
    for (int i = 0; i < 120 && !body->is_on_floor(); ++i) {
        // The snap is zero, so the floor is found by the downward motion itself and not by
        // snapping.
        body->move_and_slide_with_snap({0, 300}, {}, {0, -1}, true);
        tree.physics_step();
    }
    ASSERT_TRUE(body->is_on_floor());
    EXPECT_NEAR(body->get_position().y, -14.5, physics::DEFAULT_SAFE_MARGIN);
    EXPECT_EQ(body->get_floor_normal(), Vector2(0, -1));
    EXPECT_EQ(body->get_slide_collision(0).collider_id, root()->get_node(NodePath("Ground"))->get_instance_id().value);
}

// The zone covers x 90 to 110 and the walker is 5 wide on each side, so they overlap while its
// centre is between 85 and 115. Forty moves of 5 take it from 0 to 200, and the second pass brings
// it back, which makes one enter and one exit per pass.
TEST_F(PhysicsNodes, AreaReportsEachCrossingOnceInOrder) {
    auto* area = add_box_body<Area2D>(root(), {100, 0}, {10, 10}, "Zone");
    auto* walker = add_box_body<KinematicBody2D>(root(), {0, 0}, {5, 5}, "Walker");
    log.watch(area);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 40; ++i) {
            walker->translate({pass == 0 ? 5.0 : -5.0, 0});
            tree.physics_step();
            // Two ways of asking about the same overlap have to agree after every step.
            if (area->overlaps_body(walker)) {
                EXPECT_EQ(area->get_overlapping_bodies(), std::vector<CollisionObject2D*>{walker});
            }
        }
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"+Walker", "-Walker", "+Walker", "-Walker"}));
}

// A and B both overlap the coin at the first step, but A's callback turns monitoring off. A then
// gets its exit, and B, whose enter was not yet delivered, is not mentioned at all.
TEST_F(PhysicsNodes, DisablingMonitoringDuringANotificationTakesEffectAfterIt) {
    auto* coin = add_box_body<Area2D>(root(), {0, 0}, {10, 10}, "Coin");
    add_box_body<KinematicBody2D>(root(), {0, 0}, {5, 5}, "A");
    add_box_body<KinematicBody2D>(root(), {2, 0}, {5, 5}, "B");
    // The connection is kept so that it can be removed later; if it stayed, it would turn
    // monitoring off again as soon as it was turned back on.
    ConnectionId first = coin->connect("body_entered", nullptr, [this, coin](const Array& a) {
        seen.push_back("+" + AreaLog::name(a));
        coin->set_monitoring(false);
        // Still monitoring while this notification runs.
        seen.push_back(coin->is_monitoring() ? "on" : "off");
    });
    coin->connect("body_exited", nullptr, [this](const Array& a) { seen.push_back("-" + AreaLog::name(a)); });
    tree.physics_step();
    EXPECT_EQ(seen, (std::vector<std::string>{"+A", "on", "-A"}));
    EXPECT_FALSE(coin->is_monitoring());
    tree.physics_step();
    EXPECT_EQ(seen.size(), 3u);
    // Back on: both are noticed again at the next step.
    coin->disconnect("body_entered", first);
    seen.clear();
    log.watch(coin);
    coin->set_monitoring(true);
    tree.physics_step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"+A", "+B"}));
    // The body_exited callback is still connected to this list, so an empty list also shows that
    // no exit was sent on the way.
    EXPECT_TRUE(seen.empty());
}

TEST_F(PhysicsNodes, ABodyLeavingTheTreeIsReportedWhileItStillExists) {
    auto* area = add_box_body<Area2D>(root(), {0, 0}, {10, 10}, "Sensor");
    auto* box = add_box_body<KinematicBody2D>(root(), {0, 0}, {5, 5}, "Box");
    log.watch(area);
    tree.physics_step();
    box->queue_free();
    tree.physics_step();
    // The exit carries the name "Box", which the log reads from the node itself, so the node must
    // be alive when the callback runs.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"+Box", "-Box"}));
    EXPECT_TRUE(area->get_overlapping_bodies().empty());
}

// The target's near side is at 40 - 5 = 35. A radius of 5 stops well short of it and 36 reaches 1
// px inside.
TEST_F(PhysicsNodes, GrowingAShapeAtRunTimeIsSeenAtTheNextStep) {
    auto* blast = root()->add_child<Area2D>();
    blast->set_name("Blast");
    auto circle = std::make_shared<CircleShape2D>();
    circle->set_radius(5);
    blast->add_child<CollisionShape2D>()->set_shape(circle);
    add_box_body<KinematicBody2D>(root(), {40, 0}, {5, 5}, "Target");
    log.watch(blast);
    tree.physics_step();
    EXPECT_TRUE(log.lines.empty());
    // Only the shared shape is touched here; the area that uses it has to learn of the change by
    // itself.
    circle->set_radius(36);
    tree.physics_step();
    EXPECT_EQ(log.lines, std::vector<std::string>{"+Target"});
}

// All three others overlap the watcher geometrically, so only the filters can keep them out:
// Hidden is not monitorable, and Ghost sits on a layer outside the watcher's mask.
TEST_F(PhysicsNodes, AreasSeeMonitorableAreasOnlyAndMasksApply) {
    auto* a = add_box_body<Area2D>(root(), {0, 0}, {10, 10}, "Watcher");
    auto* b = add_box_body<Area2D>(root(), {5, 0}, {10, 10}, "Other");
    auto* hidden = add_box_body<Area2D>(root(), {-5, 0}, {10, 10}, "Hidden");
    hidden->set_monitorable(false);
    auto* off_layer = add_box_body<KinematicBody2D>(root(), {0, 0}, {2, 2}, "Ghost");
    off_layer->set_collision_layer(1u << 4);
    log.watch(a);
    tree.physics_step();
    EXPECT_EQ(log.lines, std::vector<std::string>{"+Other"});
    EXPECT_TRUE(a->overlaps_area(b));
    EXPECT_FALSE(a->overlaps_area(hidden));
    EXPECT_FALSE(a->overlaps_body(off_layer));
}

// The top of the near box is at 50 - 5 = 45 and that of the far one at 95. The mask covers both
// layers, so at first distance alone decides.
TEST_F(PhysicsNodes, RayHitsTheNearestBodyAndHonoursMasksAndExceptions) {
    auto* near_box = add_box_body<StaticBody2D>(root(), {0, 50}, {10, 5}, "Near");
    auto* far_box = add_box_body<StaticBody2D>(root(), {0, 100}, {10, 5}, "Far");
    far_box->set_collision_layer(1u << 2);
    auto* owner = add_box_body<KinematicBody2D>(root(), {0, 0}, {6, 6}, "Owner");
    auto* ray = owner->add_child<RayCast2D>();
    ray->set_cast_to({0, 200});
    ray->set_collision_mask(1u | (1u << 2));
    tree.physics_step();
    ASSERT_TRUE(ray->is_colliding());
    EXPECT_EQ(ray->get_collider(), near_box);  // the parent it starts inside is left out
    EXPECT_NEAR(ray->get_collision_point().y, 45, 1e-9);
    EXPECT_EQ(ray->get_collision_normal(), Vector2(0, -1));

    ray->add_exception(near_box);
    // The ray keeps its last result until it is updated, so a changed exception or mask needs this
    // call to count before the next step.
    ray->force_raycast_update();
    EXPECT_EQ(ray->get_collider(), far_box);
    // Now the near box is left out by the exception and the far one by its layer, so nothing
    // remains to hit.
    ray->set_collision_mask(1u);
    ray->force_raycast_update();
    EXPECT_FALSE(ray->is_colliding());

    RayResult hit;
    PhysicsWorld& world = tree.service<PhysicsWorld>();
    // A direct query does not know the ray node's exceptions, so the near box is hit again. The
    // line passes through the owner at y = -6 to 6, which is why the owner has to be excluded
    // here.
    ASSERT_TRUE(world.intersect_ray({0, -100}, {0, 200}, hit, {owner}));
    EXPECT_EQ(PhysicsWorld::collider_of(hit.collider_id), near_box);
}

TEST_F(PhysicsNodes, BadPolygonIsReportedOnceAndCollidesAsItsSegments) {
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        bool has_segments;
        int reports;
    };
    // A bad outline still collides along its edges if it has at least two points. An empty one
    // counts as unfinished and gives no error.
    const std::vector<Case> cases = {
        {"self-crossing", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}, true, 1},
        {"zero area", {{0, 0}, {50, 0}, {100, 0}}, true, 1},
        {"two points", {{0, 0}, {100, 0}}, true, 1},
        {"one point", {{0, 0}}, false, 1},
        {"not set yet", {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        auto* body = root()->add_child<StaticBody2D>();
        auto* poly = body->add_child<CollisionPolygon2D>();
        poly->set_polygon(c.outline);
        body->update_shapes();
        poly->set_disabled(false);  // rebuilding the body again must not report again
        EXPECT_EQ(capture.error_count(), c.reports);
        RayResult hit;
        bool hits = tree.service<PhysicsWorld>().intersect_ray({10, -50}, {10, 50}, hit);
        EXPECT_EQ(hits, c.has_segments);
        if (hits) {
            // At x = 10 the crossing outline is first met on its diagonal from (0, 0) to (100,
            // 100), so at y = 10. The other outlines with segments lie on y = 0.
            EXPECT_NEAR(hit.position.y, c.outline == cases[0].outline ? 10 : 0, 1e-9);
        }
        // Taken out so that its segments cannot answer the next case's ray.
        root()->remove_child(body);
    }
}

TEST_F(PhysicsNodes, SolidPolygonPushesOutABodyInsideIt) {
    auto* ground = root()->add_child<StaticBody2D>();
    auto* poly = ground->add_child<CollisionPolygon2D>();
    // An L-shaped terrain piece, given anticlockwise with a repeated closing point.
    poly->set_polygon({{0, 0}, {0, 100}, {200, 100}, {200, 50}, {100, 50}, {100, 0}, {0, 0}});
    // The lower step of the L has its top at y = 50 and the body's feet are at 48 + 6 = 54, so it
    // starts 4 px deep. At x = 144 to 156 it is clear of the wall at x = 100.
    auto* body = add_box_body<KinematicBody2D>(root(), {150, 48}, {6, 6}, "Stuck");
    for (int i = 0; i < 10; ++i) {
        body->move_and_slide({0, 60}, {0, -1});
        tree.physics_step();
    }
    EXPECT_TRUE(body->is_on_floor());
    EXPECT_NEAR(body->get_position().y + 6, 50, physics::DEFAULT_SAFE_MARGIN + 0.01);
}

// Scenes can name these kinds as text, so a kind missing from registration fails here by its name.
TEST_F(PhysicsNodes, EveryKindIsMadeByNameWithItsProperties) {
    for (const char* kind : {"StaticBody2D", "KinematicBody2D", "Area2D", "CollisionShape2D", "CollisionPolygon2D",
                             "RayCast2D", "RectangleShape2D", "CircleShape2D", "CapsuleShape2D",
                             "ConvexPolygonShape2D", "ConcavePolygonShape2D", "SegmentShape2D"}) {
        EXPECT_TRUE(ClassDB::can_instantiate(kind)) << kind;
    }
    auto area = ClassDB::instantiate_as<Area2D>("Area2D");
    ASSERT_TRUE(area);
    // The value arrives as a 64-bit integer and must come back as the same 32-bit mask. The area
    // is in no tree, so setting properties may not depend on one.
    EXPECT_TRUE(area->set("collision_mask", Variant(int64_t(0x00ff0001))));
    EXPECT_TRUE(area->set("monitoring", Variant(false)));
    EXPECT_EQ(area->get_collision_mask(), 0x00ff0001u);
    EXPECT_FALSE(area->is_monitoring());
    EXPECT_TRUE(area->has_signal("body_entered"));
}

}  // namespace
}  // namespace pello

/*
 * Checks how 2D items combine state along the parent chain and how their drawing is recorded. The
 * tests build small trees, change an ancestor or a property, then read back a derived value such
 * as the global transform, the effective z or the draw commands, since it is the read that brings
 * a stale value up to date. Watcher counts transform notices and runs a lambda inside its draw
 * hook, so a test can issue draw calls where they are accepted. Recorded shapes are mostly
 * compared by triangle area, which leaves the way they are split into triangles free.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "engine/core/scene_tree.h"
#include "engine/core/texture.h"

namespace pello {
namespace {

// With no lambda set it draws nothing, so the transform tests can use it without any setup.
class Watcher : public Node2D {
    PELLO_CLASS(Watcher, Node2D)

public:
    int transform_changes = 0;
    std::function<void(Watcher&)> drawing;

protected:
    void _notification(int what) override {
        if (what == NOTIFICATION_TRANSFORM_CHANGED) ++transform_changes;
    }
    void _draw() override {
        if (drawing) drawing(*this);
    }
};

TEST(Node2D, GlobalTransformComposesAndFollowsParentChanges) {
    Node2D root;
    Node2D* mid = root.add_child<Node2D>();
    Watcher* leaf = mid->add_child<Watcher>();
    root.set_position({100, 0});
    mid->set_rotation(PI / 2);
    mid->set_scale({2, 2});
    leaf->set_position({10, 0});
    // Scale comes first, then rotation, then the parent's offset: (10, 0) doubles to (20, 0), a
    // quarter turn makes it (0, 20), and root adds 100 to x.
    EXPECT_TRUE(leaf->get_global_position().is_equal_approx({100, 20}));
    // A change above must reach the cached leaf.
    root.set_position({0, 0});
    EXPECT_TRUE(leaf->get_global_position().is_equal_approx({0, 20}));
    leaf->set_global_position({50, 50});
    EXPECT_TRUE(leaf->get_global_position().is_equal_approx({50, 50}));
    // The setter works back through the parent: undoing the quarter turn takes (50, 50) to (50,
    // -50), and undoing the scale of 2 halves that.
    EXPECT_TRUE(leaf->get_position().is_equal_approx({25, -25}));
    EXPECT_TRUE(leaf->to_local({50, 50}).is_equal_approx({0, 0}));
    // One local unit along x is 2 units down in global space after mid's scale and turn, hence
    // (50, 50) plus (0, 2).
    EXPECT_TRUE(leaf->to_global({1, 0}).is_equal_approx({50, 52}));
}

TEST(Node2D, TransformNotificationsOnlyWhenAskedAndAtMostOncePerRead) {
    Node2D root;
    Watcher* w = root.add_child<Watcher>();
    root.set_position({1, 1});
    (void)w->get_global_transform();
    root.set_position({2, 2});
    // The cached transform did go stale here, but notices are off until asked for.
    EXPECT_EQ(w->transform_changes, 0);
    w->set_notify_transform(true);
    (void)w->get_global_transform();
    // The read just before made the transform fresh again, so this move is the one that counts.
    root.set_position({3, 3});
    root.set_position({4, 4});  // still stale: no second notice
    EXPECT_EQ(w->transform_changes, 1);
    (void)w->get_global_transform();
    // The item's own move notifies just as a parent's does, again because a read came in between.
    w->set_position({1, 0});
    EXPECT_EQ(w->transform_changes, 2);
}

TEST(Node2D, ChainRestartsBelowPlainNodesLayersAndTopLevelItems) {
    Node2D root;
    root.set_position({100, 100});
    Node* plain = root.add_child<Node>();
    Node2D* under_plain = plain->add_child<Node2D>();
    under_plain->set_position({5, 5});
    // A plain Node has no transform to pass on, so root's (100, 100) does not reach through it.
    EXPECT_EQ(under_plain->get_global_position(), Vector2(5, 5));
    Node2D* top = root.add_child<Node2D>();
    top->set_position({1, 1});
    EXPECT_EQ(top->get_global_position(), Vector2(101, 101));
    // The local position stays (1, 1); only the parent's part of the sum is dropped.
    top->set_as_top_level(true);
    EXPECT_EQ(top->get_global_position(), Vector2(1, 1));
    CanvasLayer* layer = root.add_child<CanvasLayer>();
    Node2D* hud = layer->add_child<Node2D>();
    EXPECT_EQ(hud->get_canvas_layer(), layer);
    EXPECT_EQ(hud->get_global_position(), Vector2());
    // Moving a cached item under a new parent drops the cache.
    std::unique_ptr<Node> moved = layer->remove_child(hud);
    root.add_child(std::move(moved));
    // The earlier read cached (0, 0), so a cache that survived the move would show up here.
    EXPECT_EQ(hud->get_global_position(), Vector2(100, 100));
}

TEST(CanvasItem, VisibilityModulateAndZInherit) {
    SceneTree tree;
    Node2D* a = tree.get_root()->add_child<Node2D>();
    Node2D* b = a->add_child<Node2D>();
    EXPECT_TRUE(b->is_visible_in_tree());
    a->hide();
    // Hiding the parent leaves the child's own flag alone, which is why showing the parent again
    // needs no change on the child.
    EXPECT_TRUE(b->is_visible());
    EXPECT_FALSE(b->is_visible_in_tree());
    a->show();
    a->set_modulate(Color(0.5f, 1, 1, 1));
    a->set_self_modulate(Color(1, 0, 0, 1));  // not inherited
    b->set_modulate(Color(1, 0.5f, 1, 1));
    // The two modulates multiply per channel. If a's self modulate leaked in, green and blue would
    // be 0.
    EXPECT_EQ(b->get_global_modulate(), Color(0.5f, 0.5f, 1, 1));
    a->set_z_index(3);
    b->set_z_index(2);
    // Relative z adds up along the chain, 3 + 2; once it is made absolute below, only the item's
    // own 2 counts.
    EXPECT_EQ(b->get_effective_z_index(), 5);
    b->set_z_as_relative(false);
    EXPECT_EQ(b->get_effective_z_index(), 2);
    b->set_z_index(100000);
    // A value out of range is clamped to the limit, not refused.
    EXPECT_EQ(b->get_z_index(), CanvasItem::Z_MAX);
}

// Sum of triangle areas: equals the outline's area only if the triangles tile it.
double covered_area(const DrawCommand& c) {
    double sum = 0;
    // Writing the bound as i + 2 keeps an empty index list from wrapping around, which an unsigned
    // size() - 2 would do.
    for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        Vector2 a = c.vertices[c.indices[i]].position, b = c.vertices[c.indices[i + 1]].position,
                d = c.vertices[c.indices[i + 2]].position;
        // The absolute value makes the winding irrelevant. An area covered twice is summed twice,
        // which is how overlaps are noticed.
        sum += std::abs((b - a).cross(d - a)) * 0.5;
    }
    return sum;
}

TEST(CanvasItem, DrawingIsRecordedAsTrianglesOnlyInsideDraw) {
    Watcher w;
    auto tex = std::make_shared<Texture>();
    tex->set_size(32, 16);
    // An L shape (concave), in both windings.
    std::vector<Vector2> ell{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    std::vector<Vector2> ell_reversed(ell.rbegin(), ell.rend());
    int draws = 0;
    w.drawing = [&](Watcher& self) {
        ++draws;
        self.draw_colored_polygon(ell, Color(1, 0, 0));
        self.draw_colored_polygon(ell_reversed, Color(1, 0, 0));
        self.draw_rect(Rect2(0, 0, 10, 4), Color(), false, 1);
        self.draw_set_transform({100, 0});
        self.draw_texture_rect_region(tex, Rect2(0, 0, 8, 8), Rect2(16, 0, 16, 16));
        self.draw_circle({0, 0}, 10, Color());
    };
    const std::vector<DrawCommand>& cmds = w.get_draw_commands();
    ASSERT_EQ(cmds.size(), 8u);  // 2 polygons, 4 outline bands, 1 quad, 1 circle
    // The L is a 4 x 1 bar plus a 1 x 3 post, so 7; filling in the notch would add to that.
    EXPECT_NEAR(covered_area(cmds[0]), 7.0, 1e-9);
    EXPECT_NEAR(covered_area(cmds[1]), 7.0, 1e-9);
    double outline = 0;
    for (int i = 2; i < 6; ++i) outline += covered_area(cmds[size_t(i)]);
    // The bands lie inside the rectangle: 40 minus the inner 8 x 2 leaves 24. Counting the four 1
    // x 1 corners twice would give 28.
    EXPECT_NEAR(outline, 10 * 4 - 8 * 2, 1e-9);  // bands do not overlap at corners
    const DrawCommand& quad = cmds[6];
    EXPECT_EQ(quad.texture, tex);
    EXPECT_EQ(quad.vertices[0].position, Vector2(100, 0));  // draw transform applied
    // The source region starts at x 16 of a 32 wide texture, so u is 0.5. It ends at the texture's
    // far corner, which gives (1, 1) for vertex 2.
    EXPECT_EQ(quad.vertices[0].uv, Vector2(0.5, 0));
    EXPECT_EQ(quad.vertices[2].uv, Vector2(1, 1));
    // The circle is approximated by triangles, so its area may be off by up to 2 percent.
    EXPECT_NEAR(covered_area(cmds[7]), PI * 100, PI * 100 * 0.02);

    // Cached until update().
    w.get_draw_commands();
    EXPECT_EQ(draws, 1);
    w.update();
    EXPECT_EQ(w.get_draw_commands().size(), 8u);
    EXPECT_EQ(draws, 2);

    LogCapture log;
    // Outside the draw hook the call logs an error and must leave the recorded list as it was.
    w.draw_line({0, 0}, {1, 1}, Color());
    EXPECT_EQ(log.error_count(), 1);
    EXPECT_EQ(w.get_draw_commands().size(), 8u);
}

TEST(CanvasItem, MismatchedPolygonArraysAreRefused) {
    Watcher w;
    w.drawing = [](Watcher& self) {
        // Three points come with two colours here, and with a single uv in the next call. Neither
        // may leave a partial command behind.
        self.draw_polygon({{0, 0}, {1, 0}, {0, 1}}, {Color(), Color()});
        self.draw_polygon({{0, 0}, {1, 0}, {0, 1}}, {Color()}, {{0, 0}});
    };
    LogCapture log;
    EXPECT_TRUE(w.get_draw_commands().empty());
    EXPECT_EQ(log.error_count(), 2);
}

TEST(CanvasItem, PropertiesAreReachableByName) {
    Node2D n;
    EXPECT_TRUE(n.set("position", Vector2(3, 4)));
    // A string is converted to a colour on the way in; the last two hex digits are alpha.
    EXPECT_TRUE(n.set("modulate", "#ff000080"));
    EXPECT_TRUE(n.set("z_index", 2));
    EXPECT_EQ(n.get_position(), Vector2(3, 4));
    EXPECT_EQ(n.get_modulate(), *Color::from_html("ff000080"));
    EXPECT_EQ(n.get("global_position"), Variant(Vector2(3, 4)));
    auto material = std::make_shared<Resource>();
    // The Variant is made from a raw pointer, yet the getter must give back a shared pointer to
    // the same object.
    EXPECT_TRUE(n.set("material", Variant(material.get())));
    EXPECT_EQ(n.get_material(), material);
}

}  // namespace
}  // namespace pello

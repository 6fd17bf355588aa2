// Reshaping a placed terrain polygon: its handles are pressed through the interface as a
// user presses them (mouse moved over the point, button pressed and released), and the
// terrain object, a saved level and the refusals are checked.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/io/file_access.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/ui/gui_root.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/scenes/menus/level_designer/polygon_draw_control.h"
#include "game/scenes/menus/level_designer/polygon_editor.h"
#include "game/scenes/menus/level_designer/polygon_handle.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

using Points = std::vector<Vector2>;

// A 64 x 64 square at (16, 8): level points (16, 8), (80, 8), (80, 72), (16, 72).
const Points SQUARE = {{0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}};

struct Edit {
    DesignerRun d;
    TerrainPolygon* poly = nullptr;

    explicit Edit(const Points& outline = SQUARE, Vector2 at = Vector2(16, 8),
                  const std::map<int, EdgeType>& types = {}) {
        poly = d.main().place_terrain(outline);
        poly->set_position(at);
        for (auto [segment, type] : types) poly->edge_types.set(segment, int(type));
        d.run.step(1);
        // Selects it with a click inside, then the selection's polygon button.
        d.click_at(at + outline[0] + Vector2(8, 8));
        d.actions().on_polygon_pressed();
        EXPECT_EQ(d.main().get_editor_state(), EditorState::POLYGON_EDIT);
    }
    PolygonEditor& editor() const { return *dynamic_cast<PolygonEditor*>(d.main().get_node("PolygonEditor")); }
    PolygonDrawControl& draw() const { return *editor().get_draw(); }
    const Points& outline() const { return draw().get_polygon(); }
    // Presses the left button at `from` and lets go at `to`.
    void drag(Vector2 from, Vector2 to) {
        d.mouse_to(from);
        d.left(true);
        d.mouse_to(to);
        d.left(false);
    }
    // Ends the edit with a right click well away from the outline.
    void end_with_right_click() {
        d.mouse_to(Vector2(300, 300));
        d.right(true);
        d.right(false);
    }
    void key(Key k) {
        for (bool pressed : {true, false}) {
            InputEvent e = InputEvent::make_key(k, pressed);
            d.run.tree.input_event(e);
            d.run.step(1);
        }
    }
    Control* control_at(Vector2 level_point) {
        return d.run.tree.service<GuiRoot>().find_control_at(d.main().level_to_window(level_point));
    }
};

Points level_points(const TerrainPolygon& poly) {
    Points out;
    for (Vector2 p : poly.get_polygon()) out.push_back(p + poly.get_position());
    return out;
}

TEST(PolygonEdit, APressedPointFollowsTheSnappedMouseUntilLetGo) {
    Edit e;
    e.d.mouse_to(Vector2(81, 70));
    e.d.left(true);
    EXPECT_EQ(e.editor().get_dragged_point(), 2);
    // Taken 1 px left of and 2 below the point, it keeps that offset and lands on the grid.
    e.d.mouse_to(Vector2(101, 86));
    EXPECT_EQ(e.outline()[2], Vector2(104, 88));
    EXPECT_EQ(e.draw().get_bounds(), Rect2(Vector2(16, 8), Vector2(88, 80)));
    EXPECT_EQ(e.control_at(Vector2(104, 88)), e.draw().get_handle(2));
    EXPECT_TRUE(e.draw().get_handle(2)->is_selected());
    e.d.left(false);
    EXPECT_EQ(e.editor().get_dragged_point(), -1);
    e.d.mouse_to(Vector2(200, 200));
    EXPECT_EQ(e.outline(), (Points{{16, 8}, {80, 8}, {104, 88}, {16, 72}, {16, 8}}));
    // The first point's handle moves the closing repeat with it; there is no handle for the repeat.
    EXPECT_FALSE(e.draw().get_handle(4) && e.draw().get_handle(4)->is_visible());
    e.drag(Vector2(16, 8), Vector2(0, 0));
    EXPECT_EQ(e.outline().front(), Vector2(0, 0));
    EXPECT_EQ(e.outline().back(), Vector2(0, 0));
}

TEST(PolygonEdit, TheAddPointHandleInsertsIntoItsSegmentAndPicksThePointUp) {
    Edit e;
    e.d.mouse_to(Vector2(48, 5));
    EXPECT_EQ(e.control_at(Vector2(48, 8)), e.draw().get_add_vert_button());
    e.d.left(true);
    EXPECT_EQ(e.editor().get_dragged_point(), 1);
    EXPECT_EQ(e.outline().size(), 6u);
    e.d.mouse_to(Vector2(48, -12));
    e.d.left(false);
    EXPECT_EQ(e.outline(), (Points{{16, 8}, {48, -8}, {80, 8}, {80, 72}, {16, 72}, {16, 8}}));
    // The closing segment takes new points too, before the repeat.
    e.drag(Vector2(13, 40), Vector2(0, 40));
    EXPECT_EQ(e.outline(), (Points{{16, 8}, {48, -8}, {80, 8}, {80, 72}, {16, 72}, {0, 40}, {16, 8}}));
}

TEST(PolygonEdit, DeleteOrARightClickOnAHandleRemovesItsPointDownToThree) {
    Edit e(Points{{0, 0}, {64, 0}, {64, 64}, {32, 80}, {0, 64}, {0, 0}}, Vector2(0, 0));
    e.d.mouse_to(Vector2(32, 80));
    e.d.action("ld_delete", true);
    EXPECT_EQ(e.outline(), (Points{{0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}}));
    // A right click on a handle removes the point and does not end the edit.
    e.d.mouse_to(Vector2(0, 0));
    e.d.right(true);
    e.d.right(false);
    EXPECT_EQ(e.outline(), (Points{{64, 0}, {64, 64}, {0, 64}, {64, 0}}));
    EXPECT_EQ(e.d.main().get_editor_state(), EditorState::POLYGON_EDIT);
    e.d.mouse_to(Vector2(64, 64));
    e.d.action("ld_delete", true);
    EXPECT_EQ(e.outline().size(), 4u);
    EXPECT_EQ(e.editor().get_message(), PolygonEditor::MSG_MIN_POINTS);
    // Over no handle, delete removes nothing, and above all not the polygon under edit.
    e.d.mouse_to(Vector2(200, 200));
    e.d.action("ld_delete", true);
    EXPECT_EQ(e.outline().size(), 4u);
    EXPECT_EQ(e.d.main().get_terrain_container()->get_child_count(), 1);
    EXPECT_FALSE(e.poly->is_queued_for_deletion());
}

TEST(PolygonEdit, EndingWritesTheOutlineBackAsNewTerrainIsPlaced) {
    struct Case {
        Points outline;
        Vector2 from, to;
        Vector2 position;
        Points points;
    };
    const Case cases[] = {
        {SQUARE, {80, 72}, {104, 88}, {16, 8}, {{0, 0}, {64, 0}, {88, 80}, {0, 64}, {0, 0}}},
        // Dragged across the opposite side, the triangle turns round and is reversed.
        {{{0, 0}, {64, 0}, {64, 64}, {0, 0}}, {80, 72}, {48, -40}, {16, -40}, {{32, 0}, {64, 48}, {0, 48}, {32, 0}}},
    };
    for (const Case& c : cases) {
        Edit e(c.outline);
        e.drag(c.from, c.to);
        e.end_with_right_click();
        EXPECT_EQ(e.d.main().get_editor_state(), EditorState::IDLE);
        EXPECT_TRUE(e.poly->is_visible());
        EXPECT_FALSE(e.draw().get_buttons());
        EXPECT_EQ(e.poly->get_position(), c.position);
        EXPECT_EQ(e.poly->get_polygon(), c.points);
        // The solid follows the new outline.
        ASSERT_TRUE(e.poly->get_collision());
        EXPECT_EQ(e.poly->get_collision()->get_polygon(), c.points);

        make_dirs(PELLO_TEST_TMP);
        std::string path = std::string(PELLO_TEST_TMP) + "/polygon_edit.lvl";
        ASSERT_TRUE(e.d.main().save_level(path));
        DesignerRun reopened;
        ASSERT_TRUE(reopened.main().open_level(path));
        Node* terrain = reopened.main().get_terrain_container();
        ASSERT_EQ(terrain->get_child_count(), 1);
        auto* loaded = dynamic_cast<TerrainPolygon*>(terrain->get_child(0));
        ASSERT_TRUE(loaded);
        // The level file keeps outlines in level coordinates.
        EXPECT_EQ(level_points(*loaded), level_points(*e.poly));
    }
}

TEST(PolygonEdit, EdgeTypesStayWithTheirSegmentsAsPointsComeAndGo) {
    using Types = std::map<int, EdgeType>;
    const Points triangle = {{0, 0}, {64, 0}, {64, 64}, {0, 0}};
    struct Case {
        const char* what;
        Points outline;
        Types before;
        std::function<void(Edit&)> edit;
        Types after;
    };
    const Case cases[] = {
        {"a point added into the top",
         SQUARE,
         {{0, TOP}, {2, BOTTOM}},
         [](Edit& e) { e.drag(Vector2(48, 5), Vector2(48, -12)); },
         {{0, TOP}, {1, TOP}, {3, BOTTOM}}},
        {"the top's end removed",
         SQUARE,
         {{0, TOP}, {2, BOTTOM}},
         [](Edit& e) {
             e.d.mouse_to(Vector2(80, 8));
             e.d.action("ld_delete", true);
         },
         {{0, TOP}, {1, BOTTOM}}},
        {"the first point removed",
         SQUARE,
         {{0, TOP}, {3, SIDE}},
         [](Edit& e) {
             e.d.mouse_to(Vector2(16, 8));
             e.d.action("ld_delete", true);
         },
         {{2, SIDE}}},
        {"turned round and reversed",
         triangle,
         {{0, TOP}, {1, SIDE}},
         [](Edit& e) { e.drag(Vector2(80, 72), Vector2(48, -40)); },
         {{0, SIDE}, {1, TOP}}},
    };
    for (const Case& c : cases) {
        Edit e(c.outline, Vector2(16, 8), c.before);
        c.edit(e);
        e.end_with_right_click();
        EXPECT_EQ(e.d.main().get_editor_state(), EditorState::IDLE) << c.what;
        EXPECT_EQ(e.poly->get_edge_type_overrides(), c.after) << c.what;
    }
}

TEST(PolygonEdit, EscapeDropsTheEdit) {
    Edit e;
    e.drag(Vector2(80, 72), Vector2(104, 88));
    e.key(Key::Escape);
    EXPECT_EQ(e.d.main().get_editor_state(), EditorState::IDLE);
    EXPECT_TRUE(e.poly->is_visible());
    EXPECT_EQ(e.poly->get_position(), Vector2(16, 8));
    EXPECT_EQ(e.poly->get_polygon(), SQUARE);
}

TEST(PolygonEdit, AnOutlineThatCannotBeASolidIsRefusedAndTheOldOneKept) {
    const Points triangle = {{0, 0}, {64, 0}, {64, 64}, {0, 0}};
    struct Case {
        Points outline;
        Vector2 from, to;
        const char* message;
    };
    const Case cases[] = {
        {SQUARE, {80, 72}, {-16, 72}, PolygonEditor::MSG_CROSSING},
        {triangle, {80, 72}, {48, 8}, PolygonEditor::MSG_NO_AREA},
        {triangle, {80, 72}, {80, 8}, PolygonEditor::MSG_TOO_FEW},
    };
    for (const Case& c : cases) {
        Edit e(c.outline);
        e.drag(c.from, c.to);
        e.end_with_right_click();
        EXPECT_EQ(e.editor().get_message(), c.message);
        // The edit stays open to be mended, and the object keeps its outline.
        EXPECT_EQ(e.d.main().get_editor_state(), EditorState::POLYGON_EDIT);
        EXPECT_EQ(e.poly->get_polygon(), c.outline);
        e.key(Key::Escape);
        EXPECT_EQ(e.d.main().get_editor_state(), EditorState::IDLE);
        EXPECT_TRUE(e.poly->is_visible());
        EXPECT_EQ(e.poly->get_polygon(), c.outline);
        EXPECT_EQ(e.poly->get_position(), Vector2(16, 8));
    }
}

TEST(PolygonEdit, AnotherToolTakingOverEndsTheEditWithoutChange) {
    Edit e;
    e.drag(Vector2(80, 72), Vector2(104, 88));
    e.d.main().place_item(1);
    EXPECT_EQ(e.d.main().get_editor_state(), EditorState::PLACING);
    EXPECT_TRUE(e.poly->is_visible());
    EXPECT_EQ(e.poly->get_polygon(), SQUARE);
    EXPECT_FALSE(e.draw().get_buttons());
    EXPECT_TRUE(e.outline().empty());
}

}  // namespace
}  // namespace pello::testing

namespace pello::testing {
namespace {

TEST(PolygonEdit, TestPlayDuringAnEditPlaysTheOldOutlineShown) {
    Edit e;
    e.drag(Vector2(80, 72), Vector2(104, 88));
    ASSERT_TRUE(e.d.main().start_test_play());
    e.d.run.step(1);
    // The polygon under edit goes into the played level as it was, and not as an unseen solid.
    EXPECT_TRUE(e.poly->is_visible());
    EXPECT_EQ(e.poly->get_polygon(), SQUARE);
}

}  // namespace
}  // namespace pello::testing

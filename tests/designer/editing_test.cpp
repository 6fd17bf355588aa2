// Placing, snapping, selecting, moving, duplicating and deleting in the designer.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/scenes/menus/level_designer/polygon_draw_control.h"
#include "game/scenes/menus/level_designer/polygon_editor.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

// Halves go towards the larger number, not away from zero, so the steps stay even across the
// origin. With a grid of 8, 100 is 12.5 steps and becomes 104, while -12 is -1.5 steps and becomes
// -8.
TEST(Snapping, RoundsToTheGridWithHalvesUp) {
    struct Case {
        Vector2 in;
        double grid;
        Vector2 out;
    };
    const Case cases[] = {
        {{3.9f, 4}, 8, {0, 8}},   {{-4.1f, 11.9f}, 8, {-8, 8}}, {{4, -4}, 8, {8, 0}},
        {{3.5f, -0.5f}, 1, {4, 0}}, {{-12, 100}, 8, {-8, 104}},
    };
    for (const Case& c : cases) EXPECT_EQ(LdMain::snap_to(c.in, c.grid), c.out) << c.in.x << "," << c.in.y;
}

// On the normal 8 px grid, 3.5 is less than half a step and goes to 0. With the action held the
// step is 1 px, so 3.5 becomes 4 and -0.5 becomes 0.
TEST(Snapping, PreciseHeldSnapsToOnePixel) {
    DesignerRun d;
    EXPECT_EQ(d.main().snap_vector(Vector2(3.5f, -0.5f)), Vector2(0, 0));
    d.run.press("ld_precise");
    EXPECT_EQ(d.main().snap_vector(Vector2(3.5f, -0.5f)), Vector2(4, 0));
}

// The signal carries the old and the new state, and it is sent even when the two are equal.
// Listeners can therefore not take a notification as proof of a change.
TEST(EditorState, EveryAssignmentSendsOneNotification) {
    DesignerRun d;
    std::vector<std::pair<int, int>> seen;
    d.main().connect("editor_state_changed", nullptr, [&](const Array& a) {
        seen.emplace_back(int(a[0].as_int()), int(a[1].as_int()));
    });
    d.main().set_editor_state(EditorState::IDLE);
    d.main().set_editor_state(EditorState::DRAGGING);
    d.main().set_editor_state(EditorState::DRAGGING);
    using S = EditorState;
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{int(S::IDLE), int(S::IDLE)},
                                                      {int(S::IDLE), int(S::DRAGGING)},
                                                      {int(S::DRAGGING), int(S::DRAGGING)}}));
}

// Follows one item from ghost to placed item. It is the same object throughout: putting it down
// clears the ghost flag and the transparency and does not create a second item.
TEST(Placing, GhostFollowsTheSnappedMouseAndIsPutDownOnRelease) {
    DesignerRun d;
    LdItem* ghost = d.main().place_item(0);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::PLACING);
    EXPECT_TRUE(ghost->ghost);
    EXPECT_FLOAT_EQ(ghost->get_self_modulate().a, 0.5f);
    EXPECT_EQ(ghost->properties.get("Size", {}), Variant(Vector2(16, 24)));
    d.mouse_to(Vector2(37, 20));
    // 37 is 4.625 steps of 8 and goes to 40; 20 is exactly 2.5 steps and goes up to 24. The
    // "Position" property has to move along with the node.
    EXPECT_EQ(ghost->get_position(), Vector2(40, 24));
    EXPECT_EQ(ghost->properties.get("Position", {}), Variant(Vector2(40, 24)));
    d.left(true);
    EXPECT_TRUE(ghost->ghost) << "put down on release, not on press";
    d.left(false);
    EXPECT_FALSE(ghost->ghost);
    EXPECT_FLOAT_EQ(ghost->get_self_modulate().a, 1.0f);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
    EXPECT_EQ(d.items().size(), 1u);
}

// With the action held, each click leaves a copy behind and the ghost stays on the mouse for the
// next one.
TEST(Placing, KeepPlaceLeavesIndependentCopies) {
    DesignerRun d;
    LdItem* ghost = d.main().place_item(0);
    d.run.press("ld_keep_place");
    for (Vector2 at : {Vector2(0, 0), Vector2(32, 0), Vector2(64, 0)}) d.click_at(at);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::PLACING);
    std::vector<LdItem*> put;
    // items() lists the ghost as well, so it is filtered out to leave the three copies.
    for (LdItem* item : d.items())
        if (item != ghost) put.push_back(item);
    ASSERT_EQ(put.size(), 3u);
    // Changing one copy must not reach the others, which it would if they shared one set of
    // properties.
    put[0]->set_property("Position", Variant(Vector2(0, 80)));
    EXPECT_EQ(put[1]->properties.get("Position", {}), Variant(Vector2(32, 0)));
    EXPECT_EQ(put[2]->properties.get("Position", {}), Variant(Vector2(64, 0)));
    for (LdItem* item : put) EXPECT_FALSE(item->ghost);
    // Cancelling drops the ghost only.
    d.run.release("ld_keep_place");
    d.right(true);
    d.right(false);
    EXPECT_EQ(d.items().size(), 3u);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
}

// The first ghost was never put down, so choosing a second item has to remove it and not leave it
// in the level.
TEST(Placing, ChoosingAnotherItemReplacesTheGhost) {
    DesignerRun d;
    d.main().place_item(0);
    d.main().place_item(1);
    d.run.step(1);
    ASSERT_EQ(d.items().size(), 1u);
    EXPECT_EQ(d.items()[0]->item_id, 1);
}

// The number is not in the test catalogue. The answer is a null pointer and the state stays IDLE,
// so no placing is begun without a ghost.
TEST(Placing, AnUnknownItemNumberPlacesNothing) {
    DesignerRun d;
    LogCapture quiet;
    EXPECT_EQ(d.main().place_item(17), nullptr);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
}

TEST(Selecting, RectangleFindsItemsEitherWayItIsDrawn) {
    DesignerRun d;
    LdItem* a = d.put(1, Vector2(0, 0));
    LdItem* b = d.put(1, Vector2(64, 0));
    d.put(1, Vector2(200, 0));
    // The second pair draws the same rectangle from its lower right corner. Both must give the
    // rectangle (-16, -16) with size 96 by 32, never a negative size.
    for (auto [from, to] : {std::pair{Vector2(-16, -16), Vector2(80, 16)}, std::pair{Vector2(80, 16), Vector2(-16, -16)}}) {
        d.drag_select(from, to);
        std::vector<Node*> sel = d.selection().get_selection();
        ASSERT_EQ(sel.size(), 2u);
        // Either order is accepted, as the search promises none.
        EXPECT_TRUE((sel[0] == a && sel[1] == b) || (sel[0] == b && sel[1] == a));
        EXPECT_TRUE(a->is_glowing() && b->is_glowing());
        EXPECT_EQ(d.selection().selection_rect, Rect2(-16, -16, 96, 32));
        EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
        EXPECT_TRUE(d.actions().is_visible());
        EXPECT_FALSE(d.actions().get_polygon_button()->is_visible());
    }
    // A new selection switches the old glow off.
    d.drag_select(Vector2(190, -8), Vector2(210, 8));
    EXPECT_FALSE(a->is_glowing());
    EXPECT_EQ(d.selection().get_selection().size(), 1u);
}

// A click without movement still needs an area to search, so it becomes one grid cell. The search
// itself uses that cell less 1 px on each side: (40, 40) sized 8 becomes (41, 41) sized 6, which
// keeps objects that merely touch its border out.
TEST(Selecting, AClickSelectsWithAnEightPixelRectangle) {
    DesignerRun d;
    LdItem* a = d.put(1, Vector2(40, 40));
    d.click_at(Vector2(40, 40));
    EXPECT_EQ(d.selection().selection_rect, Rect2(40, 40, 8, 8));
    EXPECT_EQ(d.selection().search_rect(), Rect2(41, 41, 6, 6));
    ASSERT_EQ(d.selection().get_selection().size(), 1u);
    EXPECT_EQ(d.selection().get_selection()[0], a);
    // Clicking empty ground empties the selection.
    d.click_at(Vector2(400, 400));
    EXPECT_TRUE(d.selection().get_selection().empty());
    EXPECT_FALSE(a->is_glowing());
    EXPECT_FALSE(d.actions().is_visible());
}

// Forty items lie on the same spot and all fall inside the rectangle, so the limit alone decides
// how many are selected.
TEST(Selecting, AtMostThirtyTwoObjects) {
    DesignerRun d;
    for (int i = 0; i < 40; ++i) d.put(1, Vector2(0, 0));
    ASSERT_EQ(d.items().size(), 40u);
    d.drag_select(Vector2(-16, -16), Vector2(16, 16));
    EXPECT_EQ(d.selection().get_selection().size(), size_t(SelectionHandler::MAX_SELECTED));
}

TEST(Selecting, APolygonIsFoundThroughItsBodyAndOffersThePolygonButton) {
    DesignerRun d;
    TerrainPolygon* poly = d.main().place_terrain({{0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}});
    ASSERT_TRUE(poly);
    // Gives the polygon's body a frame to enter the world before the search looks for it.
    d.run.step(1);
    // The rectangle lies wholly inside the polygon and touches no edge or corner, so the polygon's
    // area must count and not just its outline.
    d.drag_select(Vector2(16, 16), Vector2(32, 32));
    ASSERT_EQ(d.selection().get_selection().size(), 1u);
    EXPECT_EQ(d.selection().get_selection()[0], poly);
    EXPECT_TRUE(poly->shallow);
    EXPECT_TRUE(d.actions().get_polygon_button()->is_visible());
}

TEST(Dragging, MoveShiftsTheSelectionInGridSteps) {
    DesignerRun d;
    LdItem* a = d.put(1, Vector2(0, 0));
    LdItem* b = d.put(1, Vector2(24, 8));
    d.drag_select(Vector2(-8, -8), Vector2(32, 16));
    ASSERT_EQ(d.selection().get_selection().size(), 2u);
    // The drag is measured from where the mouse is now, at (32, 16), the end of the selection
    // rectangle.
    d.actions().on_move_pressed();
    EXPECT_EQ(d.main().get_editor_state(), EditorState::DRAGGING);
    EXPECT_FALSE(d.actions().is_visible());
    // The mouse has moved by (21, 30), which is 2.625 and 3.75 steps of 8 and snaps to 3 and 4.
    // Both items shift by that same step and keep their distance from each other.
    d.mouse_to(Vector2(32 + 21, 16 + 30));  // snaps to a step of (24, 32)
    // A drag ends on the press, unlike placing, which ends on the release. The release that
    // follows must therefore be ignored by the selection.
    d.left(true);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
    EXPECT_EQ(a->properties.get("Position", {}), Variant(Vector2(24, 32)));
    EXPECT_EQ(b->properties.get("Position", {}), Variant(Vector2(48, 40)));
    EXPECT_EQ(b->get_position(), Vector2(48, 40));
    EXPECT_TRUE(d.actions().is_visible());
    // The press that ended the drag started no selection.
    d.left(false);
    EXPECT_EQ(d.selection().get_selection().size(), 2u);
}

// The copy must take the original's present values, be independent of it afterwards and stay
// unselected, while the original neither moves nor loses its selection.
TEST(Dragging, DuplicateMovesOwnCopiesAndKeepsTheOriginalsSelected) {
    DesignerRun d;
    LdItem* a = d.put(0, Vector2(0, 0));
    // Differs from the catalogue's 16 by 24, so a copy made from the defaults would be noticed.
    a->set_property("Size", Variant(Vector2(4, 4)));
    d.click_at(Vector2(0, 0));
    d.actions().on_duplicate_pressed();
    d.mouse_to(Vector2(64, 0));
    d.left(true);
    d.left(false);
    ASSERT_EQ(d.items().size(), 2u);
    // New items go to the end of the container, so the copy comes after its original.
    LdItem* copy = d.items()[1];
    EXPECT_EQ(copy->item_id, 0);
    EXPECT_EQ(copy->properties.get("Position", {}), Variant(Vector2(64, 0)));
    EXPECT_EQ(copy->properties.get("Size", {}), Variant(Vector2(4, 4)));
    EXPECT_EQ(a->properties.get("Position", {}), Variant(Vector2(0, 0)));
    EXPECT_EQ(copy->get_texture_path(), a->get_texture_path());
    EXPECT_FALSE(copy->is_glowing());
    EXPECT_EQ(d.selection().get_selection(), std::vector<Node*>{a});
    copy->set_property("Size", Variant(Vector2(9, 9)));
    EXPECT_EQ(a->properties.get("Size", {}), Variant(Vector2(4, 4)));
}

// The same steps as above, but with the action held when the copies are put down: the selection
// then grows from the original alone to original and copy, and the copy glows too.
TEST(Dragging, DuplicateWithKeepPlaceAddsTheCopiesToTheSelection) {
    DesignerRun d;
    LdItem* a = d.put(1, Vector2(0, 0));
    d.click_at(Vector2(0, 0));
    d.actions().on_duplicate_pressed();
    d.mouse_to(Vector2(16, 16));
    d.run.press("ld_keep_place");
    d.left(true);
    std::vector<Node*> sel = d.selection().get_selection();
    ASSERT_EQ(sel.size(), 2u);
    EXPECT_EQ(sel[0], a);
    EXPECT_TRUE(dynamic_cast<LdItem*>(sel[1])->is_glowing());
}

// Deletes in the middle of a duplicate drag, when a copy hangs on the mouse and has not been put
// down. Original and copy both have to go, and the drag state must be reset with them.
TEST(Deleting, RemovesTheSelectionInAnyStateAndEndsADrag) {
    DesignerRun d;
    d.put(1, Vector2(0, 0));
    LdItem* keep = d.put(1, Vector2(96, 0));
    d.click_at(Vector2(0, 0));
    d.actions().on_duplicate_pressed();
    d.mouse_to(Vector2(40, 0));
    std::vector<Rect2> changes;
    d.selection().connect("selection_changed", nullptr, [&](const Array& a) { changes.push_back(a[0].as_rect2()); });
    d.action("ld_delete", true);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
    EXPECT_TRUE(d.selection().get_selection().empty());
    // One deletion sends one signal, however many objects it removes.
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(d.actions().drag_type, SelectionActionHandler::NONE);
    // The original and the copy that was never put down are gone; the other item stays.
    ASSERT_EQ(d.items().size(), 1u);
    EXPECT_EQ(d.items()[0], keep);
    // Moving the mouse now moves nothing.
    d.mouse_to(Vector2(200, 200));
    EXPECT_EQ(keep->get_position(), Vector2(96, 0));
}

// Each property is set by its label, as the property panel's values are, and then looked for on
// the sprite. "Colour" is checked as a stored value only.
TEST(Look, VisualPropertiesChangeTheSprite) {
    DesignerRun d;
    LdItem* a = d.put(1, Vector2(0, 0));
    a->set_property("Disabled", Variant(true));
    // Disabled darkens the sprite to half, and switching it off has to bring back full brightness.
    EXPECT_FLOAT_EQ(a->get_modulate().r, 0.5f);
    a->set_property("Disabled", Variant(false));
    EXPECT_FLOAT_EQ(a->get_modulate().g, 1.0f);
    a->set_property("Scale", Variant(Vector2(2, 3)));
    EXPECT_EQ(a->get_scale(), Vector2(2, 3));
    a->set_property("Rotation", Variant(90));
    EXPECT_NEAR(a->get_rotation_degrees(), 90, 1e-4);
    a->set_property("Mirror", Variant(true));
    EXPECT_TRUE(a->is_flipped_h());
    a->set_property("Colour", Variant(3));
    EXPECT_EQ(a->properties.get("Colour", {}), Variant(3));
}

TEST(Look, GlowPulsesWhileOn) {
    DesignerRun d;
    LdItem* a = d.put(1, Vector2(0, 0));
    a->set_glowing(true);
    d.run.step(3);
    // Three frames bring the pulse to 0.3, that is 0.1 per frame from zero.
    EXPECT_NEAR(a->pulse, 0.3, 1e-9);
    ASSERT_TRUE(a->get_material());
    a->set_glowing(false);
    // The material is there just while the glow is on; taking it away restores the plain sprite.
    EXPECT_FALSE(a->get_material());
}

}  // namespace
}  // namespace pello::testing

namespace pello::testing {
namespace {

// Clicks the points into the polygon editor, which must be idle at the start. A click without
// ld_keep_place closes the polygon once it has three points. With `keep_all_but_last` the action
// is held until just before the last click, so longer polygons can be drawn. Tests read the
// outcome from the terrain container.
std::vector<Vector2> draw_polygon(DesignerRun& d, const std::vector<Vector2>& clicks, bool keep_all_but_last = false) {
    auto& editor = *dynamic_cast<PolygonEditor*>(d.main().get_node("PolygonEditor"));
    editor.start_polygon_creation();
    for (size_t i = 0; i < clicks.size(); ++i) {
        if (keep_all_but_last) {
            if (i + 1 < clicks.size()) d.run.press("ld_keep_place");
            else d.run.release("ld_keep_place");
        }
        d.click_at(clicks[i]);
    }
    return {};
}

// Null unless there is exactly one terrain, so a test asserting the pointer also catches a stray
// second polygon.
TerrainPolygon* only_terrain(DesignerRun& d) {
    Node* terrain = d.main().get_terrain_container();
    return terrain->get_child_count() == 1 ? dynamic_cast<TerrainPolygon*>(terrain->get_child(0)) : nullptr;
}

// Points are stored relative to the upper left corner of their bounding box, clockwise, with the
// first repeated at the end. The second case is clicked anticlockwise: its three points are
// reversed first and closed afterwards, so it begins and ends with (64, 64). In the third, the
// corner (32, 16) becomes the position and is taken off each point.
TEST(PolygonDrawing, ThreeClicksMakeAClockwiseTerrainAtTheBoxCorner) {
    struct Case {
        std::vector<Vector2> clicks;
        Vector2 position;
        std::vector<Vector2> points;
    };
    const Case cases[] = {
        {{{0, 0}, {64, 0}, {64, 64}}, {0, 0}, {{0, 0}, {64, 0}, {64, 64}, {0, 0}}},
        {{{0, 0}, {0, 64}, {64, 64}}, {0, 0}, {{64, 64}, {0, 64}, {0, 0}, {64, 64}}},
        {{{32, 16}, {96, 16}, {96, 80}}, {32, 16}, {{0, 0}, {64, 0}, {64, 64}, {0, 0}}},
    };
    for (const Case& c : cases) {
        DesignerRun d;
        draw_polygon(d, c.clicks);
        EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
        TerrainPolygon* poly = only_terrain(d);
        ASSERT_TRUE(poly);
        EXPECT_EQ(poly->get_position(), c.position);
        EXPECT_EQ(poly->get_polygon(), c.points);
    }
}

TEST(PolygonDrawing, KeepPlaceAddsPointsUntilAClickWithoutIt) {
    DesignerRun d;
    draw_polygon(d, {{0, 0}, {32, 0}, {48, 24}, {32, 48}, {0, 48}, {-16, 24}}, true);
    TerrainPolygon* poly = only_terrain(d);
    ASSERT_TRUE(poly);
    // Six clicked points and the repeated first one.
    EXPECT_EQ(poly->get_polygon().size(), 7u);
    // The corner joins the smallest x, from (-16, 24), with the smallest y, from the top edge, so
    // it is not itself a clicked point.
    EXPECT_EQ(poly->get_position(), Vector2(-16, 0));
}

TEST(PolygonDrawing, CancelMakesNothingAndStartNeedsIdle) {
    DesignerRun d;
    // Two points are too few to close a polygon, so the editor is still waiting when the right
    // button cancels it.
    draw_polygon(d, {{0, 0}, {64, 0}});
    EXPECT_EQ(d.main().get_editor_state(), EditorState::POLYGON_CREATE);
    d.right(true);
    d.right(false);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
    EXPECT_EQ(d.main().get_terrain_container()->get_child_count(), 0);
    d.main().place_item(1);
    auto& editor = *dynamic_cast<PolygonEditor*>(d.main().get_node("PolygonEditor"));
    // An item is being placed, so the call must do nothing: the ghost keeps the mouse and the
    // state stays PLACING.
    editor.start_polygon_creation();
    EXPECT_EQ(d.main().get_editor_state(), EditorState::PLACING);
}

TEST(PolygonEditing, ShowsThePointsAndEndsWithoutChange) {
    DesignerRun d;
    TerrainPolygon* poly = d.main().place_terrain({{0, 0}, {64, 0}, {64, 64}, {0, 0}});
    poly->set_position(Vector2(16, 8));
    d.run.step(1);
    // The point is (40, 16) in the polygon's own coordinates, inside the triangle, so the click
    // selects it for editing.
    d.click_at(Vector2(56, 24));
    d.actions().on_polygon_pressed();
    EXPECT_EQ(d.main().get_editor_state(), EditorState::POLYGON_EDIT);
    EXPECT_FALSE(poly->is_visible());
    auto& editor = *dynamic_cast<PolygonEditor*>(d.main().get_node("PolygonEditor"));
    // The editor draws in level coordinates, so the polygon's position (16, 8) is added to each
    // point: (64, 64) is shown at (80, 72). The terrain is hidden meanwhile, or both would be
    // seen.
    EXPECT_EQ(editor.get_draw()->get_polygon(), (std::vector<Vector2>{{16, 8}, {80, 8}, {80, 72}, {16, 8}}));
    d.mouse_to(Vector2(48, 0));
    // A new point is offered on the edge nearest the mouse. From (48, 0) that is the top edge at y
    // = 8, straight below.
    EXPECT_EQ(editor.get_draw()->get_add_vert_position(), Vector2(48, 8));
    // Leaving without an edit must show the same terrain again, with its four points and no second
    // polygon beside it.
    d.right(true);
    d.right(false);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
    EXPECT_TRUE(poly->is_visible());
    EXPECT_EQ(d.main().get_terrain_container()->get_child_count(), 1);
    EXPECT_EQ(poly->get_polygon().size(), 4u);
}

}  // namespace
}  // namespace pello::testing

// The keyboard cursor: where it wakes, and the view following it.

#include <gtest/gtest.h>

#include "engine/render/camera_2d.h"
#include "game/scenes/menus/level_designer/canvas_cursor.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

// The level rectangle the designer's view shows.
Rect2 view_of(DesignerRun& d) {
    auto* camera = dynamic_cast<Camera2D*>(d.main().get_node("Camera"));
    Vector2 size = camera->get_view_size();
    Transform2D canvas = camera->get_canvas_transform(size);
    Vector2 from = canvas.xform_inv(Vector2()), to = canvas.xform_inv(size);
    return Rect2(from, to - from);
}

TEST(CanvasCursor, WakesInTheMiddleOfTheViewAndTheViewFollowsIt) {
    DesignerRun d;
    CanvasCursor* cursor = d.main().get_cursor();
    ASSERT_TRUE(cursor);
    // An item chosen from the list by keys.
    d.key(Key::Tab);
    d.key(Key::Enter);
    ASSERT_TRUE(cursor->is_awake());
    ASSERT_EQ(d.main().get_editor_state(), EditorState::PLACING);
    Rect2 view = view_of(d);
    const Vector2 start = cursor->get_point();
    EXPECT_EQ(start, LdMain::snap_to(view.center(), LdMain::GRID));
    // Far past the right edge: the view goes along.
    for (int i = 0; i < 60; ++i) d.key(Key::Right, KeyModifiers{true, false, false, false});
    d.run.step(1);
    EXPECT_EQ(cursor->get_point(), start + Vector2(60 * CanvasCursor::SHIFT_CELLS * LdMain::GRID, 0));
    EXPECT_TRUE(view_of(d).has_point(cursor->get_point()));
    EXPECT_EQ(d.main().get_snapped_mouse_position(), cursor->get_point()) << "the ghost follows the cursor";
    d.key(Key::Enter);
    EXPECT_EQ(d.main().get_editor_state(), EditorState::IDLE);
    ASSERT_EQ(d.items().size(), 1u);
    EXPECT_EQ(d.items()[0]->get_position(), cursor->get_point());
}

}  // namespace
}  // namespace pello::testing

// Clipping of a scroll view's content: the renderer's clip rectangles (seen through the null
// backend), hit testing that ignores what is cut away, and real pixels on the GPU.

#include <gtest/gtest.h>

#include "engine/io/image.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_server.h"
#include "engine/render/screenshot.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box_flat.h"
#include "tests/render/require_gl.h"
#include "ui_fixture.h"

namespace pello {
namespace {

const Color RED{1, 0, 0, 1};

class ClipTest : public UiFixture {
protected:
    Panel* panel(Node* parent, Rect2 rect, Color color = RED) {
        auto* p = parent->add_child<Panel>();
        p->add_theme_stylebox_override("panel", std::make_shared<StyleBoxFlat>(color));
        p->set_rect(rect);
        return p;
    }
    // A scroll view at `box` over a column taller than it.
    ScrollContainer* scroll_over_tall_panel(Rect2 box) {
        auto* scroll = add<ScrollContainer>();
        scroll->set_rect(box);
        Panel* content = panel(scroll, Rect2());
        content->set_custom_minimum_size(Vector2(box.size.x, box.size.y * 4));
        frame();
        return scroll;
    }
    // Clip rectangles of the batches the main view was drawn with, in order.
    std::vector<ClipRect> drawn_clips(Vector2i size) {
        RenderServer& server = tree.service<RenderServer>();
        server.draw_frame(0, size);
        std::vector<ClipRect> out;
        for (const DrawBatch& b : static_cast<NullRenderBackend&>(server.get_backend()).last_batches())
            out.push_back(b.clip);
        return out;
    }
};

TEST_F(ClipTest, ScrollContentIsCutToTheBoxOnScreenAndSplitsTheBatches) {
    gui().set_viewport_size(Vector2(1280, 720));
    gui().set_ui_scale(2);
    panel(scene(), Rect2(0, 0, 8, 8));
    scroll_over_tall_panel(Rect2(10, 20, 100, 50));
    panel(scene(), Rect2(200, 0, 8, 8));
    // Same shader and texture throughout: only the clip can part the batches.
    ClipRect box{true, 20, 40, 200, 100};
    EXPECT_EQ(drawn_clips({1280, 720}), (std::vector<ClipRect>{ClipRect{}, box, ClipRect{}}));
}

TEST_F(ClipTest, NestedClipsIntersectAndTopLevelItemsEscape) {
    auto* outer = add<Control>();
    outer->set_rect(Rect2(0, 0, 100, 100));
    outer->set_clip_children(true);
    auto* inner = outer->add_child<Control>();
    inner->set_rect(Rect2(50, 60, 100, 100));
    inner->set_clip_children(true);
    panel(inner, Rect2(0, 0, 100, 100));
    Panel* popup = panel(inner, Rect2(0, 0, 10, 10));
    popup->set_as_top_level(true);
    // A clip that leaves nothing draws nothing at all.
    auto* shut = add<Control>();
    shut->set_clip_children(true);
    panel(shut, Rect2(0, 0, 10, 10));
    frame();
    EXPECT_EQ(drawn_clips({640, 360}), (std::vector<ClipRect>{ClipRect{true, 50, 60, 50, 40}, ClipRect{}}));
}

TEST_F(ClipTest, ButtonsScrolledOutOfTheBoxTakeNoClicks) {
    auto* scroll = add<ScrollContainer>();
    scroll->set_rect(Rect2(0, 0, 100, 50));
    auto* column = scroll->add_child<VBoxContainer>();
    std::vector<Button*> buttons;
    for (int i = 0; i < 6; ++i) {
        buttons.push_back(column->add_child<Button>());
        buttons.back()->set_custom_minimum_size(Vector2(0, 20));
    }
    frame();
    int pressed = 0;
    Button* last = buttons.back();
    last->connect("pressed", nullptr, [&](const Array&) { ++pressed; });
    Vector2 below = last->get_global_rect().center();
    ASSERT_GT(below.y, 50);
    click(below);
    EXPECT_EQ(pressed, 0);
    scroll->ensure_control_visible(last);
    click(last->get_global_rect().center());
    EXPECT_EQ(pressed, 1);
}

TEST_F(ClipTest, TheGpuDrawsOnlyInsideTheBox) {
    scroll_over_tall_panel(Rect2(10, 20, 30, 10));
    Image shot;
    std::string error;
    if (!Screenshot::capture(tree, Vector2i(64, 64), shot, error)) PELLO_SKIP_UNLESS_REQUIRED(error);
    EXPECT_EQ(shot.get_pixel(20, 25), RED);
    for (Vector2i outside : {Vector2i(20, 19), Vector2i(20, 30), Vector2i(20, 50), Vector2i(9, 25), Vector2i(40, 25)})
        EXPECT_NE(shot.get_pixel(outside.x, outside.y), RED) << outside.x << "," << outside.y;
}

}  // namespace
}  // namespace pello

// The platform's joining of the interface to the renderer: the window gives the interface
// its area and scale, and a frame drawn before any step shows the containers laid out.

#include <gtest/gtest.h>

#include "engine/platform/tree_setup.h"
#include "engine/render/render_server.h"
#include "engine/ui/box_container.h"
#include "ui_fixture.h"

namespace pello {
namespace {

class EngineServicesTest : public UiFixture {};

TEST_F(EngineServicesTest, TheWindowSetsTheAreaAndDrawingFinishesTheLayout) {
    RenderServer& render = tree.service<RenderServer>();
    render.set_window_size(Vector2i(1920, 1080));
    connect_engine_services(tree);
    EXPECT_EQ(gui().get_ui_scale(), 3);
    EXPECT_EQ(gui().get_ui_size(), Vector2(640, 360));

    auto* column = add<VBoxContainer>();
    auto* a = column->add_child<Control>();
    auto* b = column->add_child<Control>();
    a->set_custom_minimum_size(Vector2(10, 20));
    b->set_custom_minimum_size(Vector2(10, 20));
    render.draw_frame();  // no frame step in between, as for a screenshot of a scene just loaded
    EXPECT_EQ(b->get_position().y, a->get_size().y + column->get_theme_constant("separation"));

    render.set_window_size(Vector2i(640, 360));
    render.draw_frame();
    EXPECT_EQ(gui().get_ui_scale(), 1);
}

}  // namespace
}  // namespace pello

// The designer's mascot: its walk round the window's edges and its hop.

#include <gtest/gtest.h>

#include "game/scenes/menus/level_designer/hermes.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

// A 640 x 360 interface: vertical run 338, horizontal run 538.
const Vector2 WINDOW{640, 360};

TEST(Hermes, StartsHalfwayAlongTheBottom) {
    Hermes h;
    h.walk(0, WINDOW);
    EXPECT_EQ(h.edge, 1);
    EXPECT_EQ(h.progress, 269);
    EXPECT_EQ(h.get_position(), Vector2(96 + 269, 360 - 6.5));
    EXPECT_EQ(h.get_rotation_degrees(), 0);
}

TEST(Hermes, TurnsTheCornersForwardAndBack) {
    struct Case {
        int edge;
        real_t progress;
        bool flip;
        real_t step;
        int next_edge;
        real_t next_progress;
        real_t degrees;
    };
    const Case cases[] = {
        {1, 530, false, 10, 2, 0, 270},    // bottom into the right edge
        {2, 330, false, 10, 0, 0, 90},     // right edge round to the left edge
        {0, 330, false, 10, 1, 0, 0},      // left edge onto the bottom
        {1, 5, true, 10, 0, 338, 90},      // backwards: bottom to the left edge's far end
        {0, 5, true, 10, 2, 338, 270},     // below the left edge: the right edge
        {2, 5, true, 10, 1, 538, 0},       // right edge back onto the bottom's far end
        {0, 100, false, 10, 0, 110, 90},   // no corner: just walks
    };
    for (const Case& c : cases) {
        Hermes h;
        h.edge = c.edge;
        h.progress = c.progress;
        h.flip = c.flip;
        h.walk(c.step, WINDOW);
        EXPECT_EQ(h.edge, c.next_edge) << c.edge << " " << c.progress;
        EXPECT_EQ(h.progress, c.next_progress) << c.edge << " " << c.progress;
        EXPECT_EQ(h.get_rotation_degrees(), c.degrees) << c.edge << " " << c.progress;
    }
}

TEST(Hermes, HopsOnASelectionThenWalksTheOtherWay) {
    DesignerRun d;
    auto* h = dynamic_cast<Hermes*>(d.main().get_node("UILayer/LDUI/Hermes"));
    ASSERT_TRUE(h);
    d.run.step(1);
    real_t before = h->progress;
    d.run.step(60);
    EXPECT_NEAR(h->progress - before, 60 * Hermes::SPEED, 0.01);  // 12 pixels a second

    d.action("ld_select", true);
    d.run.step(1);
    d.action("ld_select", false);
    EXPECT_TRUE(h->is_playing());
    real_t hop_start = h->progress;
    d.run.step(3);
    EXPECT_EQ(h->progress, hop_start);  // it stands still while it hops
    d.run.step(60);
    EXPECT_FALSE(h->is_playing());
    EXPECT_TRUE(h->flip);
    EXPECT_EQ(h->get_frame(), 0);
    EXPECT_LT(h->progress, hop_start);
}

}  // namespace
}  // namespace pello::testing

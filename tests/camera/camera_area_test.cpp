// Camera areas: the frame built from the outline, and the view held inside the area through
// whole game steps (the room is 2000 x 800 pixels, from x -1000 to 1000; the window is
// 1280 x 720, so the view covers 640 x 360 world pixels at zoom level 1).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/geometry.h"
#include "engine/physics/kinematic_body_2d.h"
#include "game/classes/player/player_camera.h"
#include "game/classes/zone/camera_area.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

// The area's right edge, and where the view's centre stops at it (half the view's width in).
constexpr double RIGHT_EDGE = 1000;
constexpr double HALF_VIEW = 320;
// The proxy rests a physics margin off the frame.
constexpr double TOLERANCE = 0.5;

struct AreaRun {
    GameRun run{"tests/camera/area"};
    CameraArea* area = dynamic_cast<CameraArea*>(run.tree.get_current_scene()->get_node_or_null("CameraArea"));
    PlayerCharacter* player = run.player();
    PlayerCamera* camera = dynamic_cast<PlayerCamera*>(player->get_node_or_null("Camera"));

    double view_x() const { return camera->get_global_position().x; }
    void put_player(double x) { player->set_global_position(Vector2(x, -1)); }
};

TEST(CameraArea, FrameIsTheGrownRectangleWithTheOutlineCutOutAlongASlit) {
    // An outline well below the object's origin, its topmost vertex not the first.
    const std::vector<Vector2> outline = {{0, 100}, {50, 60}, {100, 100}, {100, 200}, {0, 200}};
    const std::vector<Vector2> frame = CameraArea::frame_outline(outline);
    ASSERT_EQ(frame.size(), 4 + outline.size() + 3);
    EXPECT_EQ(frame[0], Vector2(-20, 40));
    EXPECT_EQ(frame[1], Vector2(50, 40)) << "the slit goes straight up from the topmost vertex";
    EXPECT_EQ(frame[2], Vector2(50, 60));
    EXPECT_EQ(frame[3], Vector2(0, 100)) << "then round the outline the other way";
    EXPECT_EQ(frame[7], Vector2(50, 60));
    EXPECT_EQ(frame[8], Vector2(50, 40));
    EXPECT_EQ(frame[9], Vector2(120, 40));
    EXPECT_EQ(frame.back(), Vector2(-20, 220));

    struct Probe {
        Vector2 point;
        bool in_frame;
    };
    for (Probe p : {Probe{{50, 150}, false}, Probe{{30, 90}, false}, Probe{{90, 99}, false},
                    Probe{{30, 70}, true}, Probe{{95, 70}, true}, Probe{{110, 150}, true}, Probe{{50, 210}, true}}) {
        EXPECT_EQ(geometry::is_point_in_polygon(p.point, frame), p.in_frame) << p.point.x << "," << p.point.y;
    }
}

TEST(CameraArea, ViewFollowsThePlayerInsideTheArea) {
    AreaRun a;
    ASSERT_TRUE(a.area && a.camera);
    a.run.step(20);
    EXPECT_NEAR(a.view_x(), a.player->get_global_position().x, 1e-6);
    EXPECT_NEAR(a.camera->get_global_position().y, a.player->get_global_position().y, 1e-6);
    EXPECT_EQ(a.area->get_color().a, 0) << "the outline is not drawn in play";
}

TEST(CameraArea, ViewStopsAtTheRightEdgeAndZoomingInReachesCloser) {
    AreaRun a;
    a.run.step(20);
    a.put_player(1400);
    a.run.step(20);
    EXPECT_NEAR(a.view_x(), RIGHT_EDGE - HALF_VIEW, TOLERANCE);
    EXPECT_GT(a.player->get_global_position().x - a.view_x(), 700) << "the player walks off-centre";

    a.run.press("zoom+");
    a.run.step();
    a.run.release("zoom+");
    a.run.step(40);
    EXPECT_NEAR(a.view_x(), RIGHT_EDGE - HALF_VIEW / 2, TOLERANCE) << "half the footprint at zoom level 0.5";
}

TEST(CameraArea, TheViewStaysInsideHoweverFarThePlayerIsAndHoweverWideTheView) {
    struct Case {
        double player_x;
        bool zoomed_in;  // half the footprint
    };
    for (Case c : {Case{1400, false}, Case{2400, false}, Case{5000, false}, Case{1e6, false}, Case{-2400, false},
                   Case{-1e6, false}, Case{2400, true}, Case{-1e6, true}}) {
        SCOPED_TRACE(std::to_string(c.player_x) + (c.zoomed_in ? " zoomed in" : ""));
        AreaRun a;
        if (c.zoomed_in) {
            a.run.press("zoom+");
            a.run.step();
            a.run.release("zoom+");
        }
        a.run.step(40);
        const double half_view = c.zoomed_in ? HALF_VIEW / 2 : HALF_VIEW;
        // In one step, from the middle of the room.
        a.put_player(c.player_x);
        a.run.step();
        EXPECT_LE(std::abs(a.view_x()), RIGHT_EDGE - half_view + TOLERANCE);
        a.run.step(5);
        EXPECT_NEAR(std::abs(a.view_x()), RIGHT_EDGE - half_view, TOLERANCE);
    }
}

TEST(CameraArea, LimitsOptionFreesTheViewAndTheBoundsReturnOnTheNextStep) {
    AreaRun a;
    a.run.step(20);
    a.put_player(1400);
    a.run.step(20);
    a.run.singleton().disable_limits = true;
    a.run.step();
    EXPECT_NEAR(a.view_x(), 1400, 1e-6);
    a.put_player(1600);  // beyond the frame itself
    a.run.step();
    EXPECT_NEAR(a.view_x(), 1600, 1e-6);

    a.run.singleton().disable_limits = false;
    a.run.step();
    EXPECT_NEAR(a.view_x(), RIGHT_EDGE - HALF_VIEW, TOLERANCE);
}

TEST(CameraArea, FrozenAreaHoldsTheViewStillInTheWorld) {
    AreaRun a;
    a.run.step(20);
    a.area->frozen = true;
    const Vector2 held = a.camera->get_global_position();
    a.put_player(300);
    a.run.step(10);
    EXPECT_EQ(a.camera->get_global_position(), held);
    EXPECT_NEAR(a.camera->get_position().x, held.x - 300, 1e-6) << "the camera sits off the player";
}

TEST(CameraArea, FootprintGrowsInOverTheFirstFifthOfASecond) {
    AreaRun a;
    a.run.step(6);
    EXPECT_NEAR(a.area->shrink_number, 0.5, 1e-9);
    a.run.step(6);
    EXPECT_EQ(a.area->shrink_number, 1);
    EXPECT_NEAR(a.area->window_prev_length, Vector2(640, 360).length(), 1e-9);
}

}  // namespace
}  // namespace pello

// The water surface alone: subdivision, waves, their reflection and life, and the ripple.

#include <gtest/gtest.h>

#include <cmath>

#include "game/classes/water/water_impact.h"
#include "game/classes/water/water_surface.h"

namespace pello {
namespace {

using Points = std::vector<Vector2>;

constexpr double FRAME = 1.0 / 60;
constexpr double ALL = 1e9;  // a camera range that holds the whole surface

// The outline starts at the top left and runs along the surface first, then down and back along
// the bottom. Tests rely on this order when they index points.
Points pool(double width, double depth = 50) { return {{0, 0}, {width, 0}, {width, depth}, {0, depth}}; }

// Gives the x of the surface vertices in the order the surface holds them, so a comparison checks
// order as well as spacing.
std::vector<double> surface_xs(const WaterSurface& s) {
    std::vector<double> xs;
    for (const auto& [i, p] : s.get_surface()) xs.push_back(p.x);
    return xs;
}

// Vertices are placed from the left end, and the last segment takes what is left: 90 by 20 ends
// with a segment of 10. A spacing wider than the edge, 30 by 40, adds nothing between the ends.
TEST(WaterSurface, SubdividesSurfaceEdgesOnly) {
    struct Case {
        double width, spacing;
        std::vector<double> xs;
    } cases[] = {
        {100, 20, {0, 20, 40, 60, 80, 100}},
        {90, 20, {0, 20, 40, 60, 80, 90}},
        {30, 40, {0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " by " << c.spacing);
        WaterSurface s;
        s.water_segment_size = c.spacing;
        s.set_outline(pool(c.width));
        EXPECT_EQ(surface_xs(s), c.xs);
        // The right end appears twice; only the first copy is on the surface.
        size_t last = c.xs.size() - 1;
        EXPECT_EQ(s.get_points()[last + 1], Vector2(c.width, 0));
        EXPECT_FALSE(s.is_surface_vertex(int(last + 1)));
        // The three extra points are the second copy of the right end and the two bottom corners:
        // 100 by 20 gives 6 + 3 = 9.
        EXPECT_EQ(s.get_points().size(), c.xs.size() + 3);
    }
}

TEST(WaterSurface, ZeroSpacingLeavesTheOutlineAlone) {
    // The result is the four outline points themselves, without even the doubled right end.
    EXPECT_EQ(WaterSurface::subdivide_surface(pool(100), 0), pool(100));
}

// Spacing keeps its default of 20, so vertex k lies at x = 20 * k. The vertex keys expected in the
// tests below follow from this.
WaterSurface pool_surface(double width = 100) {
    WaterSurface s;
    s.surface_wave_properties.height = 0;  // waves alone
    s.set_outline(pool(width));
    return s;
}

TEST(WaterSurface, WaveLiftsItsCurrentVertexByItsHeight) {
    WaterSurface s = pool_surface();
    // Speed 0 holds the wave in place, so its effect on one vertex can be checked alone.
    int crest = s.create_wave({41, 0}, 0);
    ASSERT_EQ(s.find_wave(crest)->current_vertex_key, 2);  // nearest vertex, x = 40
    s.advance(FRAME, -ALL, ALL, 0);
    // A wave loses 8 pixels of height per second, and the loss is applied before the vertex is
    // moved: after one frame 16 becomes about 15.87.
    double h = 16 - 8 * FRAME;
    EXPECT_NEAR(s.get_points()[2].y, -h, 1e-12);
    EXPECT_NEAR(s.get_points()[1].y, 0, 1e-12);
    EXPECT_NEAR(s.get_points()[3].y, 0, 1e-12);


    WaterSurface t = pool_surface();
    // find_wave returns a pointer to the stored wave, so this write changes the wave that advance
    // will use.
    t.find_wave(t.create_wave({41, 0}, 0))->height_direction = -1;  // a trough pulls it down
    t.advance(FRAME, -ALL, ALL, 0);
    EXPECT_NEAR(t.get_points()[2].y, h, 1e-12);
}

TEST(WaterSurface, WaveComesBackFromEitherEnd) {
    struct Case {
        const char* name;
        double x;
        int direction;
    } cases[] = {{"right end", 85, 1}, {"left end", 15, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterSurface s = pool_surface();
        int id = s.create_wave({c.x, 0}, 128);
        s.find_wave(id)->direction = c.direction;
        double turned_at = 0;
        // At 128 pixels per second, 40 frames cover about 85.3 pixels: 15 to the end and 70.3
        // back. In a pool 100 wide that leaves no time for a second turn.
        for (int f = 0; f < 40; ++f) {
            double before = s.find_wave(id)->current_position.x;
            s.advance(FRAME, -ALL, ALL, 0);
            double moved = s.find_wave(id)->current_position.x - before;
            // Records the position before the first frame that moved against the starting
            // direction, which lies within one frame's travel of the end.
            if (turned_at == 0 && moved * c.direction < 0) turned_at = before;
        }
        const WaterWave& w = *s.find_wave(id);
        // The product is tested because a reversal could show in the sign of either speed or
        // direction.
        EXPECT_LT(w.speed * w.direction * c.direction, 0);  // running back
        EXPECT_NEAR(turned_at, c.direction > 0 ? 100 : 0, 128 * FRAME + 1e-9);
        // The distance is the length of the path and keeps growing after the turn; it is not the
        // offset from the start.
        EXPECT_NEAR(w.travelled_distance, 40 * 128 * FRAME, 1e-9);
    }
}

TEST(WaterSurface, WaveEndsWhenItIsTwoPixelsHigh) {
    WaterSurface s = pool_surface();
    int id = s.create_wave({50, 0}, 0);
    // Falling from 16 to 2 at 8 per second takes 14 / 8 = 1.75 s, or 105 frames. The wave must be
    // there after 100 and gone after 110.
    for (int f = 0; f < 100; ++f) s.advance(FRAME, -ALL, ALL, 0);
    ASSERT_NE(s.find_wave(id), nullptr);
    for (int f = 0; f < 10; ++f) s.advance(FRAME, -ALL, ALL, 0);  // 1.75 s is the end
    EXPECT_EQ(s.find_wave(id), nullptr);
    // With the ripple off, the vertex the wave had lifted must return to rest once the wave is
    // gone.
    for (const auto& [i, p] : s.get_surface()) EXPECT_EQ(p.y, 0);
}

TEST(WaterSurface, RippleStaysInTheCameraRange) {
    WaterSurface s;
    s.set_outline(pool(2000));
    // The water's origin sits at global x 1000; the camera shows global 1000 .. 1100.
    s.advance(0.25, 1000, 1100, 1000);
    // The ripple is computed from global x, hence the + 1000: wavelength 64, height 4, one cycle
    // per second. The left edge of the range is included and the right is not, so the vertex at
    // local 100 stays flat.
    for (const auto& [i, p] : s.get_surface()) {
        SCOPED_TRACE(p.x);
        if (p.x < 100) {
            EXPECT_NEAR(p.y, std::sin((p.x + 1000) * PI / 32 + 0.25 * TAU) * 4, 1e-12);
        } else {
            EXPECT_EQ(p.y, 0);
        }
    }
}

TEST(WaterImpact, SplashSizeFollowsTheLandingSpeed) {
    using Size = WaterImpact::SplashSize;
    // The limits 10 and 5 belong to the smaller size: 10 is still medium and 10.01 is big, while 5
    // is still small.
    struct Case {
        double speed;
        Size size;
    } cases[] = {{12, Size::BIG}, {10.01, Size::BIG}, {10, Size::MEDIUM}, {6, Size::MEDIUM},
                 {5, Size::SMALL}, {3, Size::SMALL}};
    for (const Case& c : cases) EXPECT_EQ(WaterImpact::splash_size(c.speed), c.size) << c.speed;
}

// Leaving halves the speed under the roots, so height and speed each shrink by sqrt(2), not by
// two: 13.86 to 9.80 and 384 to about 271.5.
TEST(WaterImpact, WavesLeaveBothWaysAtHalfStrengthOnTheWayOut) {
    struct Case {
        bool leaving;
        double height, speed;
    } cases[] = {
        {false, 16 * std::sqrt(12.0) / 4, 128 * std::sqrt(36.0) / 2},
        {true, 16 * std::sqrt(6.0) / 4, 128 * std::sqrt(18.0) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaving ? "leaving" : "entering");
        WaterSurface s = pool_surface(400);
        WaterImpact impact = WaterImpact::start(s, {200, 0}, 12, c.leaving, 1);
        ASSERT_EQ(s.waves.size(), 2u);
        for (const WaterWave& w : s.waves) {
            EXPECT_NEAR(w.height, c.height, 1e-12);
            EXPECT_NEAR(w.speed, c.speed, 1e-12);
            EXPECT_EQ(w.current_vertex_key, 10);
        }
        EXPECT_EQ(s.waves[0].direction, 1);
        EXPECT_EQ(s.waves[1].direction, -1);
        // The right wave is created first and the left second; the impact keeps the left one's id
        // to time its trails.
        EXPECT_EQ(impact.get_left_wave_id(), s.waves[1].id);
    }
    // A body twice the player's area makes twice the waves.
    WaterSurface s = pool_surface(400);
    // The factor compares box areas. Extents of 12 x 14.5 are twice as wide as the player's, so
    // the factor is 2 and the height doubles.
    WaterImpact::start(s, {200, 0}, 12, false, WaterImpact::area_factor({12, 14.5}));
    EXPECT_NEAR(s.waves[0].height, 2 * 16 * std::sqrt(12.0) / 4, 1e-12);
}

TEST(WaterImpact, TrailsFollowEveryThirtyTwoPixelsOfTheLeftWave) {
    WaterSurface s = pool_surface(2000);
    WaterImpact impact = WaterImpact::start(s, {1000, 0}, 12, false, 1);
    const double h = impact.get_wave_height();
    struct Trail {
        double left_travelled;
        WaterWave right, left;
    };
    std::vector<Trail> trails;
    int frames = 0;
    // The cap of 600 frames stops the loop should the sequence never report its end.
    for (bool going = true; going && frames < 600; ++frames) {
        s.advance(FRAME, -ALL, ALL, 0);
        size_t before = s.waves.size();
        // Read after the waves advance but before the step, so it is the distance the step decides
        // on. Once the left wave has died there is nothing to read and 0 stands in.
        double travelled = s.find_wave(impact.get_left_wave_id()) ? s.find_wave(impact.get_left_wave_id())->travelled_distance : 0;
        going = impact.step(s);
        // A trail adds two waves at the back, right then left. They are copied at once because
        // later frames change or remove them.
        if (s.waves.size() == before + 2) trails.push_back({travelled, s.waves[before], s.waves[before + 1]});
    }
    // The left wave (6.4 px per frame) lives about 1.48 s and passes a mark every 32 px.
    ASSERT_GE(trails.size(), 15u);
    EXPECT_LE(trails.size(), 18u);
    for (size_t k = 0; k < trails.size(); ++k) {
        SCOPED_TRACE(k);
        int m = int(k) + 1;
        // A trail starts on the first frame at or past its mark, so the overshoot stays below one
        // frame's travel, 384 / 60 = 6.4.
        EXPECT_GE(trails[k].left_travelled, 32.0 * m);
        EXPECT_LT(trails[k].left_travelled, 32.0 * m + 6.4 + 1e-9);
        // Trail m has 1 / m of the impact's wave height: full, a half, a third and so on.
        EXPECT_NEAR(trails[k].right.height, h / m, 1e-12);
        EXPECT_NEAR(trails[k].left.height, h / m, 1e-12);
        EXPECT_EQ(trails[k].right.direction, 1);
        EXPECT_EQ(trails[k].right.height_direction, -1);
        EXPECT_EQ(trails[k].left.direction, -1);
        // Right trails are troughs throughout, while left ones alternate, starting with a trough.
        EXPECT_EQ(trails[k].left.height_direction, m % 2 == 1 ? -1 : 1);
        EXPECT_EQ(trails[k].left.current_vertex_key, 50);  // made at the impact point
    }
    // The sequence ends with its left wave.
    EXPECT_EQ(s.find_wave(impact.get_left_wave_id()), nullptr);
}

}  // namespace
}  // namespace pello

/*
 * Sets the player's water, power and nozzle directly, lets frames pass and reads the meter's
 * parts: text, fill height, surface, bubbles, flashes and icon. Most checks compare a frame with
 * the one before it, so each test first lets the meter take in a known state. The fill is a scaled
 * sprite, 79 units tall when full, and the other heights follow from that number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/animated_sprite.h"
#include "engine/ui/label.h"
#include "game/gui/hud/water_meter.h"
#include "tests/game/game_run.h"
#include "tests/hud/hud_paths.h"

namespace pello::testing {
namespace {

constexpr const char* METER = "WaterMeterAnchor/WaterMeter";

struct Reading {
    double water;
    const char* label;  // "" for the full marker
};

TEST(WaterMeter, NumberRunsFrom0To99AndFullShowsTheMarker) {
    // 99.5 still reads "99", so the number never shows 100 and a full tank keeps its own marker.
    // At the other end 0.5 reads "1", so a tank that still holds water does not look empty.
    // Infinity has its own text.
    const Reading cases[] = {{100, ""}, {99.99, "99"}, {99.5, "99"}, {50, "50"}, {0.5, "1"}, {0, "0"}, {INFINITY, "INF"}};
    for (const Reading& c : cases) EXPECT_EQ(WaterMeter::water_text(c.water), c.label) << c.water;
}

class WaterMeterRoom : public ::testing::Test {
protected:
    void SetUp() override {
        run.step();
        meter = hud_part<WaterMeter>(run.tree, METER);
        ASSERT_NE(meter, nullptr);
        // The meter hides itself without a nozzle, so each test starts with one fitted.
        run.player()->pack.current_nozzle = Singleton::HOVER;
    }
    // Finds a part below the meter and gives null when it is missing or of another type. Slashes
    // in the name reach nested parts.
    template <class T>
    T* part(const char* name) const {
        return dynamic_cast<T*>(meter->get_node_or_null(name));
    }
    GameRun run{"tests/hud/room"};
    WaterMeter* meter = nullptr;
};

TEST_F(WaterMeterRoom, HiddenWithoutANozzleAndShowsTheNozzleIcon) {
    // Undoes the nozzle fitted in SetUp to see the meter hide; the loop then shows that fitting
    // any of the three brings it back.
    run.player()->pack.current_nozzle = Singleton::NONE;
    run.frames(1);
    EXPECT_FALSE(meter->is_visible());
    const std::pair<int, const char*> icons[] = {{Singleton::HOVER, "hover"}, {Singleton::ROCKET, "rocket"}, {Singleton::TURBO, "turbo"}};
    for (auto [nozzle, anim] : icons) {
        run.player()->pack.current_nozzle = nozzle;
        run.frames(1);
        EXPECT_TRUE(meter->is_visible());
        EXPECT_EQ(part<AnimatedSprite>("Icon")->get_animation(), anim);
    }
}

TEST_F(WaterMeterRoom, FullEmptyAndInfiniteTanks) {
    PlayerCharacter& p = *run.player();
    p.pack.water = 100;
    run.frames(1);
    EXPECT_TRUE(part<CanvasItem>("Max")->is_visible());
    EXPECT_FALSE(part<CanvasItem>("WaterMeterLabel")->is_visible());
    EXPECT_NEAR(part<Node2D>("Filler")->get_scale().y, 79, 1e-4);

    p.pack.water = 0;
    run.frames(1);
    EXPECT_FALSE(part<CanvasItem>("Max")->is_visible());
    EXPECT_EQ(part<Label>("WaterMeterLabel")->get_text(), "0");
    EXPECT_NEAR(part<Node2D>("Filler")->get_scale().y, 0, 1e-6);
    // With an empty tank these parts are hidden outright, since scaling the fill to zero does not
    // affect them.
    for (const char* name : {"Surface", "Bottom", "BubblesBig", "BubblesMedium", "BubblesSmall"}) {
        EXPECT_FALSE(part<CanvasItem>(name)->is_visible()) << name;
    }

    // The surface is hidden at this point but still where the full tank left it. If it followed
    // the water down to zero, it would be 79 lower and the two comparisons below would fail.
    const real_t surface_top = part<Node2D>("Surface")->get_position().y;
    p.pack.water = 50;
    run.frames(1);
    // Half a tank fills 79 / 2 = 39.5, so the surface lies 39.5 below the top.
    EXPECT_NEAR(part<Node2D>("Surface")->get_position().y, surface_top + 39.5, 1e-4);
    // The mask has the same height as the fill but grows the opposite way, hence the minus sign.
    EXPECT_NEAR(part<Node2D>("BubbleMask/BubbleMaskFiller")->get_scale().y, -39.5, 1e-4);

    p.pack.water = INFINITY;
    run.frames(1);
    EXPECT_EQ(part<Label>("WaterMeterLabel")->get_text(), "INF");
    // An endless tank is drawn as a full one; without a limit the scale would become infinite.
    EXPECT_NEAR(part<Node2D>("Filler")->get_scale().y, 79, 1e-4);
    EXPECT_NEAR(part<Node2D>("Surface")->get_position().y, surface_top, 1e-4);
    EXPECT_TRUE(part<CanvasItem>("Surface")->is_visible());
}

TEST_F(WaterMeterRoom, RefillAndFullPowerFlashThenFade) {
    PlayerCharacter& p = *run.player();
    p.pack.water = 40;
    p.pack.power = 60;
    // Records 40 and 60 as the previous readings, so the rise that follows is a known one and not
    // a jump from the room's starting values.
    run.frames(1);
    auto* cover = part<CanvasItem>("Cover");
    auto* power_cover = part<CanvasItem>("PowerFiller/Cover");
    EXPECT_FLOAT_EQ(cover->get_modulate().a, 0);
    // The power bar is 83 units at full power, so 60 gives 49.8.
    EXPECT_NEAR(part<Node2D>("PowerFiller")->get_scale().y, 60 * 83 / 100.0, 1e-4);

    p.pack.water = 45;
    p.pack.power = 100;
    run.frames(1);
    EXPECT_FLOAT_EQ(cover->get_modulate().a, 1);
    EXPECT_FLOAT_EQ(power_cover->get_modulate().a, 1);
    // The flash starts at 1 and loses 0.1 per frame: five frames leave 0.5 and ten leave nothing.
    run.frames(5);
    EXPECT_NEAR(cover->get_modulate().a, 0.5, 1e-5);
    EXPECT_NEAR(power_cover->get_modulate().a, 0.5, 1e-5) << "power staying at 100 does not flash again";
    run.frames(5);
    EXPECT_NEAR(cover->get_modulate().a, 0, 1e-5);
}

TEST_F(WaterMeterRoom, IconBobsFasterWhileThePackSprays) {
    run.frames(1);
    const double calm = meter->icon_bob;
    run.frames(10);
    // The bob value grows by 0.1 per frame at rest and by 0.5 under strain, so ten frames add 1
    // and then 5. Differences are compared because the starting value does not matter.
    EXPECT_NEAR(meter->icon_bob - calm, 1.0, 1e-9);
    run.player()->pack.strain = true;
    const double before = meter->icon_bob;
    run.frames(10);
    EXPECT_NEAR(meter->icon_bob - before, 5.0, 1e-9);
}

}  // namespace
}  // namespace pello::testing

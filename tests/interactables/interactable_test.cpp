// Signs and characters: who may open them, where the reader stands and faces, the frozen
// player, the sign's glow and Mopsi's colours.

#include <gtest/gtest.h>

#include "engine/render/animated_sprite.h"
#include "engine/render/shader_material.h"
#include "game/classes/interactable/npc/mopsi/mopsi.h"
#include "game/classes/interactable/sign.h"
#include "tests/interactables/interactables_fixture.h"

namespace pello {
namespace {

using testing::dialog_box;
using testing::GameRun;
using testing::object;
using testing::ROOM;
using testing::stand_at;
using testing::tap;

// Where SignTest and MopsiTest sit in the room file. Expected positions are worked out from these,
// so moving either object in the room means changing its constant as well.
constexpr double SIGN_X = 0;
constexpr double MOPSI_X = 300;

TEST(Sign, InteractOpensItsLinesFreezesThePlayerAndTheLastLineFreesIt) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    // Six pixels to the right, so that turning to the sign means facing -1 and easing onto it
    // means a real move to the left.
    stand_at(run, SIGN_X + 6);
    tap(run, "interact");
    DialogBox& box = dialog_box(run);
    ASSERT_TRUE(box.active);
    EXPECT_EQ(box.loaded_lines, (std::vector<std::string>{"Hello", "Second line"}));
    EXPECT_TRUE(p.locked);
    EXPECT_EQ(p.facing_direction, -1) << "faces the sign on its left";
    EXPECT_EQ(p.read_pos_x, SIGN_X);

    // Walking does nothing while reading; the player eases onto the reading position.
    run.press("right");
    // Right is held for all 40 steps. If walking still worked, the player would end far from the
    // sign instead of within 0.01 of it.
    run.step(40);
    run.release("right");
    EXPECT_NEAR(p.get_global_position().x, SIGN_X, 0.01);

    tap(run, "interact");
    // With two lines loaded, the first tap after opening only moves on to index 1. The box closes
    // on the tap after that.
    ASSERT_EQ(box.line_index, 1);
    run.step(40);
    tap(run, "interact");
    EXPECT_FALSE(box.active);
    EXPECT_FALSE(p.locked);
    // The key press that closed it does not open it again.
    run.step(3);
    EXPECT_FALSE(box.active);
    run.press("right");
    run.step(20);
    EXPECT_GT(p.get_global_position().x, SIGN_X + 5) << "the player walks again";
}

// One way to meet the sign. The expected state is asserted before interact is pressed, so a pose
// that was never reached is reported as such and not as a wrong answer from the sign.
struct StateCase {
    const char* name;
    const char* held;  // an action held to reach the state, or nothing
    bool in_air;
    int expected_state;
    bool opens;
};

TEST(Sign, OpensOnlyForAStandingOrSpinningPlayer) {
    const StateCase cases[] = {
        {"neutral", nullptr, false, PlayerCharacter::NEUTRAL, true},
        {"spinning", "spin", false, PlayerCharacter::SPIN, true},
        {"crouching", "dive", false, PlayerCharacter::CROUCH, false},
        {"in the air", nullptr, true, PlayerCharacter::NEUTRAL, false},
    };
    for (const StateCase& c : cases) {
        // A fresh run for each case, because an opened dialog or a locked player would spoil the
        // next one.
        GameRun run(ROOM);
        PlayerCharacter& p = *run.player();
        stand_at(run, SIGN_X + 4);
        // The action stays held until the case ends, so interact arrives while the player is still
        // spinning or crouching.
        if (c.held) {
            run.press(c.held);
            run.step(2);
        }
        if (c.in_air) {
            // This is 19 pixels above the standing height of -1. The state is NEUTRAL here as in
            // the first case, so only being off the floor can keep the sign shut.
            p.set_global_position(Vector2(SIGN_X + 4, -20));
            run.step();
        }
        ASSERT_EQ(p.state, c.expected_state) << c.name;
        run.press("interact");
        run.step();
        EXPECT_EQ(dialog_box(run).active, c.opens) << c.name;
        if (c.opens && c.expected_state == PlayerCharacter::SPIN) {
            EXPECT_EQ(p.state, PlayerCharacter::NEUTRAL) << "reading ends the spin";
        }
    }
}

TEST(Sign, ALockedPlayerCannotOpenIt) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    stand_at(run, SIGN_X + 4);
    p.locked = true;  // as in a door's sequence
    tap(run, "interact");
    EXPECT_FALSE(dialog_box(run).active);
}

TEST(Sign, WithoutADialogBoxItLogsAndLeavesThePlayerFree) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    DialogBox& box = dialog_box(run);
    // Removing the box hands over its ownership. The local pointer keeps it alive to the end of
    // the test while the sign can no longer find it in the scene.
    std::unique_ptr<Node> removed = box.get_parent()->remove_child(&box);
    ASSERT_TRUE(removed);
    stand_at(run, SIGN_X + 4);
    // Counted right before the tap, so lines logged while the room loaded or the player settled
    // don't matter.
    const int lines = run.singleton().line_count;
    tap(run, "interact");
    EXPECT_FALSE(p.locked);
    EXPECT_EQ(run.singleton().line_count, lines + 1);
}

TEST(Sign, APlayerRightAtTheSignKeepsItsFacing) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    stand_at(run, SIGN_X);
    p.facing_direction = 1;
    // Just 0.4 pixels to the right of the sign: six pixels turn the player to -1, but this little
    // must leave the facing at 1. The height is kept so the player stays on the floor.
    p.set_global_position(Vector2(SIGN_X + 0.4f, p.get_global_position().y));
    tap(run, "interact");
    ASSERT_TRUE(dialog_box(run).active);
    EXPECT_EQ(p.facing_direction, 1);
    EXPECT_EQ(p.read_pos_x, SIGN_X);
}

TEST(Sign, DisabledItNeitherOpensNorGlows) {
    GameRun run(ROOM);
    Sign& sign = object<Sign>(run, "SignTest");
    stand_at(run, SIGN_X + 20);
    // Shows that the sign glows at this distance, so the zeros below come from disabling it.
    EXPECT_GT(sign.compute_glow(), 0);
    sign.set_disabled(true);
    run.step(2);
    tap(run, "interact");
    EXPECT_FALSE(dialog_box(run).active);
    EXPECT_EQ(sign.compute_glow(), 0);
    EXPECT_EQ(sign.get_outline_alpha(), 0);
}

TEST(Sign, GlowIsFullWithinFiftyPixelsAndGoneAtAHundred) {
    // The standing player's origin is 16 pixels above the sign's.
    const struct {
        // The values follow (100 - distance) / 50, with the distance taken over both axes. For dx
        // 75 that is sqrt(75 * 75 + 16 * 16) = 76.69, giving 0.4662. Close to the sign the glow
        // goes past 1, as in the first two rows.
        double dx;
        double glow;
    } cases[] = {{10, 1.6227}, {45, 1.0448}, {75, 0.4662}, {98, 0.014}, {120, 0.0}};
    for (const auto& c : cases) {
        GameRun run(ROOM);
        Sign& sign = object<Sign>(run, "SignTest");
        stand_at(run, SIGN_X + c.dx);
        ASSERT_NEAR(sign.get_global_position().y - run.player()->get_global_position().y, 16, 0.01);
        EXPECT_NEAR(sign.compute_glow(), c.glow, 1e-3) << c.dx;
        auto* material = dynamic_cast<ShaderMaterial*>(sign.get_sprite()->get_material().get());
        ASSERT_TRUE(material);
        const Color outline = material->get_shader_param("outline_color").as_color();
        // The pulse factor swings between 0.25 and 0.75 and is scaled by the glow, so beyond a
        // hundred pixels the outline is fully transparent at any point of the pulse.
        EXPECT_NEAR(outline.a, (std::sin(sign.pulse) * 0.25 + 0.5) * c.glow, 1e-3) << c.dx;
    }
}

TEST(Mopsi, PlayerFromTheLeftSettlesAtTheOffsetAndThePicturePivots) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    Mopsi& mopsi = object<Mopsi>(run, "MopsiTest");
    stand_at(run, MOPSI_X - 12);
    tap(run, "interact");
    ASSERT_TRUE(dialog_box(run).active);
    EXPECT_EQ(p.facing_direction, 1);
    run.step(60);
    // The player starts 12 pixels to the left and is moved back to 20, away from Mopsi, unlike at
    // the sign where it ends on the same x.
    EXPECT_NEAR(p.get_global_position().x, MOPSI_X - 20, 0.01);
    EXPECT_TRUE(dynamic_cast<AnimatedSprite*>(mopsi.get_sprite())->is_flipped_h());
}

TEST(Mopsi, SpotAndSkinWriteTheirPaletteAndEachMopsiKeepsItsOwn) {
    GameRun run(ROOM);
    Mopsi& mopsi = object<Mopsi>(run, "MopsiTest");  // blue, skin 1 in the room file
    // Looks the material up again on each call, so it shows the colours after a change of spot or
    // skin. Passing false leaves out alpha, hence six hex digits.
    auto colour = [&](int i) {
        auto* m = dynamic_cast<ShaderMaterial*>(mopsi.get_sprite()->get_material().get());
        return m->get_shader_param("color" + std::to_string(i)).as_color().to_html(false);
    };
    EXPECT_EQ(colour(0), "5f75c5");
    EXPECT_EQ(colour(1), "443695");
    EXPECT_EQ(colour(2), "e59f53");
    EXPECT_EQ(colour(5), "b64728");
    mopsi.set_spot("purple");
    mopsi.set_skin(0);
    EXPECT_EQ(colour(0), "c779db");
    EXPECT_EQ(colour(2), "fbd395");
    mopsi.set_spot("plaid");
    EXPECT_EQ(mopsi.get_spot(), "purple") << "an unknown spot is refused";
    // 300 + 16 * pi is about 350.27, and the remainder by 7 is about 0.27, so the start frame here
    // is 0.
    EXPECT_EQ(Mopsi::start_frame(Vector2(300, 16)), int(std::fmod(300 + 16 * M_PI, 7)));
}

}  // namespace
}  // namespace pello

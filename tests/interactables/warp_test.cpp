// Doors and pipes: who may use them, the door's fade and timings, the double door's leaf,
// the pipe's sinking, arriving in the same room and in another room behind the iris.

#include <gtest/gtest.h>

#include "engine/core/node_2d.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/global/window_warp.h"
#include "game/classes/interactable/door.h"
#include "game/classes/interactable/door_double.h"
#include "game/classes/interactable/pipe.h"
#include "tests/interactables/interactables_fixture.h"

namespace pello {
namespace {

using testing::GameRun;
using testing::object;
using testing::ROOM;
using testing::stand_at;
using testing::TARGET_ROOM;
using testing::tap;

// Object positions in the test room, which must agree with the room file. The AWAY ones lead to
// another scene, the others to a spot in the same room.
constexpr double DOOR_X = 600;
constexpr double DOOR_AWAY_X = 1200;
constexpr double DOUBLE_X = 1500;
constexpr double PIPE_X = 1900;
constexpr double PIPE_Y = 9;
constexpr double PIPE_AWAY_X = 2500;
// Standing on a pipe's rim: 41 above its origin, the player's feet 16 below its own.
constexpr double ON_PIPE_Y = PIPE_Y - 41 - 16;

// Reads the fade from the CharacterGroup node's modulate, where 1 is fully visible and 0 is gone.
double opacity(PlayerCharacter& p) {
    return dynamic_cast<Node2D*>(p.get_node_or_null("CharacterGroup"))->get_modulate().a;
}

// The iris hangs under the singleton and not under the room, so it can still be looked up while
// scenes change.
WindowWarp& iris(GameRun& run) { return *dynamic_cast<WindowWarp*>(run.singleton().get_node_or_null("WindowWarp")); }

void stand_on_pipe(GameRun& run, double x) {
    run.player()->set_global_position(Vector2(real_t(x), real_t(ON_PIPE_Y)));
    run.step(4);
}

TEST(Door, UpOnTheFloorFadesThePlayerAndPutsItAtTheTargetAtStepSixty) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    Door& door = object<Door>(run, "DoorSame");
    stand_at(run, DOOR_X + 5);
    // The tap itself runs step 0, so after a further n steps the sequence stands at step n. All
    // the step numbers below count this way.
    tap(run, "up");  // step 0 of the sequence
    ASSERT_TRUE(p.locked);
    EXPECT_EQ(dynamic_cast<AnimatedSprite*>(door.get_sprite())->get_animation(), "opening");
    run.step(19);  // step 19
    EXPECT_EQ(opacity(p), 1);
    run.step();  // 20: the fade starts
    // The first tenth is taken on step 20 itself, so ten steps, 20 to 29, bring the opacity from 1
    // to 0.
    EXPECT_NEAR(opacity(p), 0.9, 1e-6);
    EXPECT_EQ(dynamic_cast<AnimatedSprite*>(door.get_sprite())->get_animation(), "closing");
    run.step(9);  // 29
    EXPECT_NEAR(opacity(p), 0, 1e-6);
    EXPECT_NEAR(p.get_global_position().x, DOOR_X, 0.1) << "eased in front of the door";
    run.step(30);  // 59
    EXPECT_TRUE(p.locked);
    run.step();  // 60
    EXPECT_FALSE(p.locked);
    EXPECT_EQ(opacity(p), 1);
    // The timer rests at -1 when no sequence is running, which is also what a refused door shows.
    EXPECT_EQ(door.anim_timer, -1);
    EXPECT_NEAR(p.get_global_position().x, 900, 1.0) << "arrived (and took its own first step)";
}

TEST(Door, TheInteractKeyOpensADoorToo) {
    GameRun run(ROOM);
    stand_at(run, DOOR_X + 5);
    tap(run, "interact");
    EXPECT_TRUE(run.player()->locked);
}

TEST(Door, NothingHappensInTheAirOrCrouching) {
    for (const char* how : {"air", "crouch"}) {
        GameRun run(ROOM);
        PlayerCharacter& p = *run.player();
        stand_at(run, DOOR_X);
        if (std::string(how) == "air") {
            // Eleven pixels above the standing height, too far to land within the one step that
            // follows.
            p.set_global_position(Vector2(DOOR_X, -12));
            run.step();
            ASSERT_FALSE(p.is_on_floor());
        } else {
            run.press("dive");
            run.step(2);
            ASSERT_EQ(p.state, PlayerCharacter::CROUCH);
        }
        run.press("up");
        run.step();
        EXPECT_FALSE(p.locked) << how;
        EXPECT_EQ(object<Door>(run, "DoorSame").anim_timer, -1) << how;
    }
}

TEST(Door, APlainPictureUsesTheDefaultTimings) {
    GameRun run(ROOM);
    Door& door = object<Door>(run, "DoorSame");
    EXPECT_EQ(door.player_fade_start_time(), 20);
    // The two animations get names but no frames or speed, so the picture gives the door nothing
    // to time itself by and the defaults must hold.
    auto frames = std::make_shared<SpriteFrames>();
    frames->add_animation("opening");
    frames->add_animation("closing");
    door.set_door_graphic(frames);
    EXPECT_EQ(door.player_fade_start_time(), 20);
    EXPECT_DOUBLE_EQ(door.player_fade_rate(), 0.1);
    EXPECT_EQ(door.door_close_start_time(), 20);
}

TEST(Door, ToAnotherSceneStartsTheIrisAtStepThirtyFiveAndArrivesAtTheTarget) {
    GameRun run(ROOM);
    stand_at(run, DOOR_AWAY_X - 4);
    tap(run, "up");
    // The tap was step 0, so this stops one step before the iris and the next step pins its start
    // to exactly 35.
    run.step(34);  // step 34
    EXPECT_EQ(iris(run).enter, 0);
    run.step();  // 35
    EXPECT_EQ(iris(run).enter, 1);
    EXPECT_EQ(iris(run).scene_path, TARGET_ROOM);
    // Stops as soon as the scene has changed. The limit of 60 makes a warp that never comes fail
    // at the assert below instead of looping forever.
    for (int i = 0; i < 60 && run.tree.current_scene_path() != TARGET_ROOM; ++i) run.step();
    ASSERT_EQ(run.tree.current_scene_path(), TARGET_ROOM);
    run.step();
    ASSERT_TRUE(run.player());
    EXPECT_EQ(run.player()->get_global_position().x, 50);
}

TEST(DoorDouble, TheLeafFollowsWhereThePlayerStandsAndFaces) {
    GameRun run(ROOM);
    DoorDouble& door = object<DoorDouble>(run, "DoorDoubleTest");
    const struct {
        double dx;
        bool facing_right;
        int side;
    } cases[] = {
        {1, false, -1}, {1, true, 1}, {-1.5, true, 1}, {-2, true, -1}, {2, false, 1}, {-5, false, -1},
    };
    // Closer than 2 pixels to the middle the facing picks the leaf, and from 2 pixels on the side
    // does. At -1.5 facing right the answer is the right leaf, at -2 facing right it is the left
    // one.
    for (const auto& c : cases) {
        EXPECT_EQ(door.side_for(DOUBLE_X + c.dx, c.facing_right), c.side) << c.dx << " " << c.facing_right;
    }
}

TEST(DoorDouble, ARightLeafEntryComesOutEightPixelsRight) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    DoorDouble& door = object<DoorDouble>(run, "DoorDoubleTest");
    stand_at(run, DOUBLE_X + 6);
    tap(run, "up");
    EXPECT_EQ(door.chosen_side, 1);
    EXPECT_EQ(dynamic_cast<AnimatedSprite*>(door.get_node_or_null("SpriteR"))->get_animation(), "opening");
    // The chosen leaf moves the spot the player eases to by 8 pixels, and the same 8 are added on
    // arrival: the target at 1700 gives 1708.
    EXPECT_EQ(p.read_pos_x, DOUBLE_X + 8);
    run.step(60);
    EXPECT_NEAR(p.get_global_position().x, 1708, 1.0);
    // With an exact target the exit offset must drop to zero, even though the right leaf was
    // chosen just before.
    door.force_exact_target = true;
    EXPECT_EQ(door._exit_pos_offset(), Vector2());
}

TEST(Pipe, DownSinksThePlayerAndBringsItOutAtTheTarget) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    Pipe& pipe = object<Pipe>(run, "PipeTest");
    stand_on_pipe(run, PIPE_X + 3);
    ASSERT_TRUE(p.is_on_floor());
    const double y0 = p.get_global_position().y;
    tap(run, "down");
    ASSERT_TRUE(p.locked);
    // The step that enters the pipe already uses up one of the 60 sinking steps, leaving 59.
    EXPECT_EQ(pipe.anim_timer, 59);
    run.step(9);
    // Ten steps have sunk by now, one in the tap and nine after it, at 0.7 pixels each.
    EXPECT_NEAR(p.get_global_position().y, y0 + 0.7 * 10, 1e-3);
    run.step(50);  // step 59: 60 steps of sinking
    // From -48 on the rim, 60 steps of 0.7 make 42 pixels and end at -6, which is PIPE_Y - 15. The
    // warp itself waits for the next step.
    EXPECT_NEAR(p.get_global_position().y, PIPE_Y - 15, 1e-3) << "sank 42 pixels";
    run.step();  // 60
    EXPECT_FALSE(p.locked);
    EXPECT_NEAR(p.get_global_position().x, 2200, 1.0);
}

TEST(Pipe, AGroundPoundEntersWithoutAKeyTwiceAsFast) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    Pipe& pipe = object<Pipe>(run, "PipeTest");
    // Sixty pixels above the rim leaves room to start a pound and fall onto the pipe with it.
    p.set_global_position(Vector2(PIPE_X, ON_PIPE_Y - 60));
    run.step();
    run.press("pound");
    int steps = 0;
    // Runs up to the very step that locks the player, which is step 0 of the entry. The limit
    // keeps a missed pipe from hanging the test.
    while (!p.locked && steps < 120) {
        run.step();
        ++steps;
    }
    ASSERT_TRUE(p.locked) << "the pound entered the pipe";
    EXPECT_TRUE(pipe.continue_pound);
    // Half the steps at twice the speed cover the same depth: 30 * 1.4 = 42 pixels.
    EXPECT_EQ(pipe._animation_length(), 30);
    const double y = p.get_global_position().y;
    run.step();
    // The sinking stops at the pipe's final depth, so the expected height is capped there.
    EXPECT_NEAR(p.get_global_position().y, std::min(y + 1.4, PIPE_Y - 15), 1e-3);
    run.release("pound");
    run.step(30);
    EXPECT_FALSE(p.locked);
    EXPECT_EQ(p.state, PlayerCharacter::NEUTRAL);
}

TEST(Pipe, PoundEntryToAnotherSceneStartsTheIrisAtStepFive) {
    GameRun run(ROOM);
    PlayerCharacter& p = *run.player();
    p.set_global_position(Vector2(PIPE_AWAY_X, ON_PIPE_Y - 60));
    run.step();
    run.press("pound");
    int steps = 0;
    while (!p.locked && steps < 120) {
        run.step();
        ++steps;
    }
    ASSERT_TRUE(p.locked);
    // The loop above ended on step 0, so four more steps reach step 4, the last one before the
    // iris.
    run.step(4);  // step 4
    EXPECT_EQ(iris(run).enter, 0);
    run.step();  // 5
    EXPECT_EQ(iris(run).enter, 1);
}

TEST(Pipe, DisablingItMakesItsBodyNonSolid) {
    GameRun run(ROOM);
    Pipe& pipe = object<Pipe>(run, "PipeTest");
    auto* solid = dynamic_cast<CollisionObject2D*>(pipe.get_node_or_null("Solid"));
    ASSERT_TRUE(solid);
    pipe.set_disabled(true);
    EXPECT_FALSE(solid->get_collision_layer_bit(0));
    // Puts the player at rim height although nothing holds it there now, and "down" must still not
    // enter the pipe.
    stand_on_pipe(run, PIPE_X);
    tap(run, "down");
    EXPECT_FALSE(run.player()->locked);
    pipe.set_disabled(false);
    EXPECT_TRUE(solid->get_collision_layer_bit(0));
}

}  // namespace
}  // namespace pello

namespace pello {
namespace {

using testing::GameRun;
using testing::tap;

// Rooms of the game itself and not of the test folder, so the positions expected below depend on
// how those levels are laid out.
constexpr const char* ROOM_1 = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* ROOM_2 = "scenes/levels/tutorial_1/tutorial_1_2";

// Uses the room's door with "up" from the floor in front of it; the room reached, or "" after a while.
std::string through_door(GameRun& run, const char* door) {
    Node* d = run.tree.get_current_scene()->get_node_or_null(door);
    // An ASSERT can't be used in a function that returns a value, so the failure is recorded here
    // and the next line leaves.
    EXPECT_TRUE(d) << door;
    if (!d) return "";
    // The path is copied before the door is used, so that the loop can tell when the scene has
    // changed. If it never does, this same path is returned.
    const std::string from = run.tree.current_scene_path();
    run.player()->set_global_position(dynamic_cast<Node2D*>(d)->get_global_position() + Vector2(3, -16));
    run.step(4);
    tap(run, "up");
    for (int i = 0; i < 120 && run.tree.current_scene_path() == from; ++i) run.step();
    // Lets the player arrive and settle in the new room, since the callers check its position and
    // that it stands on the floor.
    run.step(20);
    return run.tree.current_scene_path();
}

TEST(TutorialWarps, TheDoorsLinkBothRoomsEachWay) {
    GameRun run(ROOM_1);
    ASSERT_EQ(through_door(run, "DoorRoom2"), ROOM_2);
    EXPECT_NEAR(run.player()->get_global_position().x, 200, 0.5) << "in front of the door back";
    EXPECT_TRUE(run.player()->is_on_floor());
    // Carries on in the same run from where the first trip ended, which is why that trip is
    // asserted and not just expected.
    ASSERT_EQ(through_door(run, "DoorRoom1"), ROOM_1);
    EXPECT_NEAR(run.player()->get_global_position().x, 2720, 0.5);
    EXPECT_TRUE(run.player()->is_on_floor());
}

TEST(TutorialWarps, TheSecondRoomsPipeLeadsToTheHilltop) {
    GameRun run(ROOM_2);
    PlayerCharacter& p = *run.player();
    p.set_global_position(Vector2(260, 142));  // on the rim, 11 pixels above the ground
    run.step(4);
    ASSERT_TRUE(p.is_on_floor());
    tap(run, "down");
    ASSERT_TRUE(p.locked);
    // The warp comes 60 steps after the tap, and the ten left over let the player land before the
    // floor check.
    run.step(70);
    EXPECT_FALSE(p.locked);
    EXPECT_NEAR(p.get_global_position().x, 870, 1);
    EXPECT_TRUE(p.is_on_floor());
}

}  // namespace
}  // namespace pello

// The hero's sprite through whole game steps: the animation for each new state on land and
// in water, the neutral choice in the air, footsteps and the walk's playback, follow-ups,
// the flip frame, and the dive, pound and spin pictures.
//
// Most tests freeze the body (`locked`: no movement step runs) and set the player's values
// themselves, so each shows one rule of the sprite whatever the moves do.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/log.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/player/character_sprite.h"
#include "game/classes/player/player_constants.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;
using P = PlayerCharacter;

// Runs a scene with the hero's sprite at hand and counts the footstep signals it sends. A test
// either drives the player through input, or calls freeze() and writes the player's fields and the
// sprite's last_ values, then steps the run so that the sprite compares the two and picks a
// picture. Freezing comes after settling, since a locked body no longer reaches the floor by
// itself. The footstep handler captures this, so the object has to stay where it was built; the
// tests keep it as a local.
struct SpriteRun {
    explicit SpriteRun(const char* scene) : run(scene) {
        p = run.player();
        sprite = p ? dynamic_cast<CharacterSprite*>(p->get_node_or_null("CharacterGroup/CharacterSprite")) : nullptr;
        if (sprite) sprite->connect("footstep", sprite, [this](const Array&) { ++footsteps; });
    }
    // Lets the body settle for `steps`, then freezes it.
    void freeze(int steps = 0) {
        run.step(steps);
        p->locked = true;
    }
    GameRun run;
    P* p = nullptr;
    CharacterSprite* sprite = nullptr;
    int footsteps = 0;
};

// One change between two steps: from and from_swimming go into the sprite's memory of the last
// step, to and swimming into the player. The single grounded value is used for both sides, so no
// row contains a landing or a take-off.
struct NewStateCase {
    const char* what;
    int from, to;
    bool swimming, from_swimming, grounded;
    int facing;
    const char* before;
    const char* expected;
};

TEST(CharacterSprite, NewStateStartsItsAnimationOnLandAndInWater) {
    // The state alone does not decide the picture. A dive gives dive_start in the air, dive_ground
    // on a pool floor and dive_air when floating. In the row for falling into water the state is
    // NEUTRAL on both sides, and only the swimming flag changes.
    const NewStateCase cases[] = {
        {"neutral after hurt", P::HURT, P::NEUTRAL, false, false, true, 1, "hurt_loop", "walk_neutral"},
        {"triple jump", P::NEUTRAL, P::TRIPLE_JUMP, false, false, false, 1, "fall", "flip"},
        {"crouch", P::NEUTRAL, P::CROUCH, false, false, true, 1, "walk_neutral", "crouch_start"},
        {"dive", P::NEUTRAL, P::DIVE, false, false, false, 1, "fall", "dive_start"},
        {"backflip", P::CROUCH, P::BACKFLIP, false, false, false, 1, "crouch_start", "jump_static"},
        {"rollout", P::DIVE, P::ROLLOUT, false, false, false, 1, "dive_air", "jump_static"},
        {"pound facing right", P::NEUTRAL, P::POUND, false, false, false, 1, "fall", "flip"},
        {"pound facing left", P::NEUTRAL, P::POUND, false, false, false, -1, "fall", "flip"},
        {"spin", P::NEUTRAL, P::SPIN, false, false, false, 1, "fall", "spin_start"},
        {"hurt", P::NEUTRAL, P::HURT, false, false, true, 1, "walk_neutral", "hurt_start"},
        {"spin in water", P::NEUTRAL, P::SPIN, true, true, false, 1, "swim_idle", "spin_water"},
        {"crouch on a pool floor", P::NEUTRAL, P::CROUCH, true, true, true, 1, "walk_neutral", "crouch_start"},
        {"hurt in water", P::NEUTRAL, P::HURT, true, true, false, 1, "swim_idle", "hurt_start"},
        {"dive on a pool floor", P::NEUTRAL, P::DIVE, true, true, true, 1, "walk_neutral", "dive_ground"},
        {"dive floating", P::NEUTRAL, P::DIVE, true, true, false, 1, "swim_idle", "dive_air"},
        {"stroke kept after a spin", P::SPIN, P::NEUTRAL, true, true, false, 1, "swim_stroke", "swim_stroke"},
        {"spin ends floating", P::SPIN, P::NEUTRAL, true, true, false, 1, "spin_fast", "swim_idle"},
        {"falling into water", P::NEUTRAL, P::NEUTRAL, true, false, false, 1, "fall", "swim_idle"},
        {"backflip ends on a pool floor", P::BACKFLIP, P::NEUTRAL, true, true, true, 1, "jump_static", "walk_neutral"},
    };
    for (const NewStateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each row keeps the position, offset and frame left by one picture out of
        // the next row.
        SpriteRun r("tests/player_sprite/air");
        ASSERT_TRUE(r.sprite);
        r.freeze();
        r.sprite->play(c.before);
        // The sprite finds a new state by comparing these values with the player's, so they must
        // be in place before the step.
        r.sprite->last_state = c.from;
        r.sprite->last_swimming = c.from_swimming;
        r.sprite->last_grounded = c.grounded;
        r.p->state = c.to;
        r.p->swim.swimming = c.swimming;
        r.p->grounded = c.grounded;
        r.p->facing_direction = c.facing;
        r.run.step();
        EXPECT_EQ(r.sprite->get_animation(), c.expected);
        // This holds for the two dives in water as well as the one in the air.
        if (c.to == P::DIVE) {
            EXPECT_EQ(r.sprite->get_position().y, CharacterSprite::DIVE_POSITION_OFFSET_Y);
        }
        if (c.to == P::POUND) {
            // The somersault turns about a point behind and above the body, on the facing side.
            EXPECT_EQ(r.sprite->get_offset(), Vector2(-2 * c.facing, -3));
            // Position and offset are opposite, (2, 3) and (-2, -3) when facing right, so a
            // picture that is not turned stays where it was and only its turning point moves.
            EXPECT_EQ(r.sprite->get_position(), Vector2(2 * c.facing, 3));
        }
    }
}

TEST(CharacterSprite, UnknownStateKeepsTheAnimationAndIsReportedOncePerChange) {
    SpriteRun r("tests/player_sprite/air");
    r.freeze();
    r.sprite->play("fall");
    LogCapture log;
    r.p->state = 512;
    // Three steps in the same unknown state give one report, because only the first of them sees a
    // change.
    r.run.step(3);
    EXPECT_EQ(r.sprite->get_animation(), "fall");
    EXPECT_EQ(log.error_count(), 1);
    EXPECT_TRUE(log.contains("Changing player 1's animation state to unimplemented value 512.")) << log.lines()[0].text;
    // The step in NEUTRAL is needed: without it the sprite would still remember 512 and the second
    // assignment would be no change.
    r.p->state = P::NEUTRAL;
    r.run.step();
    r.p->state = 512;
    r.run.step();
    // The capture adds up over the whole test: one report from the first change and one from the
    // second.
    EXPECT_EQ(log.error_count(), 2);
}

// One choice for a neutral body in the air. The expected value is a set because an ordinary jump
// start may show either of two poses.
struct AirCase {
    const char* what;
    double vel_y, last_vel_y;
    int double_jump_state;
    bool anim_cancel, bouncing, reading_sign;
    const char* before;
    std::set<std::string> expected;
};

TEST(CharacterSprite, AirborneNeutralChoice) {
    // Negative y is upward. The strong push is 0.1 faster than JUMP_VEL_1 and the weak one is
    // slower, so the two fall on different sides of the rule for a new jump.
    const double strong = -player::JUMP_VEL_1 - 0.1, weak = -1;
    const std::set<std::string> single_start{"jump_a_start", "jump_b_start"};
    // The three weak pushes have the same speeds and differ only in the picture shown before: a
    // fall or a jump pose is kept, while a walk pose gives way to a jump start. In the rows that
    // turn to fall, the speed goes from -0.2 to 0.3 and so changes sign within the step.
    const AirCase cases[] = {
        {"a jump starts", strong, 0, 1, false, false, false, "walk_neutral", single_start},
        {"the chain's second jump", strong, 0, 2, false, false, false, "walk_neutral", {"jump_double_start"}},
        {"second jump with the hover cancelling it", strong, 0, 2, true, false, false, "walk_neutral", single_start},
        {"a weak push while falling", weak, 0.5, 0, false, false, false, "fall", {"fall"}},
        {"a weak push in a jump pose", weak, 0.5, 0, false, false, false, "jump_a_trans", {"jump_a_trans"}},
        {"a weak push from another pose", weak, 0.5, 0, false, false, false, "walk_loop", single_start},
        {"still rising", strong, strong, 0, false, false, false, "jump_b_start", {"jump_b_start"}},
        {"turning to fall after jump a", 0.3, -0.2, 1, false, false, false, "jump_a_start", {"jump_a_trans"}},
        {"turning to fall after jump b", 0.3, -0.2, 1, false, false, false, "jump_b_start", {"jump_b_trans"}},
        {"turning to fall after a second jump", 0.3, -0.2, 2, false, false, false, "jump_double_start",
         {"jump_double_trans"}},
        {"turning to fall otherwise", 0.3, -0.2, 0, false, false, false, "jump_static", {"fall"}},
        {"bounce after a second jump", 0, 0, 2, false, true, false, "fall", {"stomp_high"}},
        {"bounce", 0, 0, 1, false, true, false, "fall", {"stomp_low"}},
        {"reading a sign from behind", 0, 0, 0, false, false, true, "fall", {"back"}},
    };
    for (const AirCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRun r("tests/player_sprite/air");
        r.freeze();
        r.sprite->play(c.before);
        // With both the last and the present step in the air, neither a take-off nor a landing
        // takes part in the choice.
        r.sprite->last_grounded = false;
        r.sprite->last_vel = {0, c.last_vel_y};
        r.sprite->reading_sign = c.reading_sign;
        r.p->sign_frames = c.reading_sign ? 1 : 0;  // the sign being read holds this up
        r.p->grounded = false;
        r.p->vel = {0, c.vel_y};
        r.p->jump.double_jump_state = c.double_jump_state;
        r.p->jump.double_anim_cancel = c.anim_cancel;
        r.p->bouncing = c.bouncing;
        r.run.step();
        EXPECT_TRUE(c.expected.contains(r.sprite->get_animation())) << r.sprite->get_animation();
    }
}

TEST(CharacterSprite, JumpPoseIsPickedBySeededChance) {
    auto picks = [] {
        SpriteRun r("tests/player_sprite/air");
        r.freeze();
        std::string out;
        for (int i = 0; i < 16; ++i) {
            r.sprite->play("walk_neutral");
            // The pose and the last speed are put back on each pass so that the step sees a new
            // push. Otherwise the sprite would remember the strong speed, count as still rising
            // and keep its first pick.
            r.sprite->last_vel = {0, 0};
            r.p->vel = {0, -player::JUMP_VEL_1 - 0.1};
            r.run.step();
            out += r.sprite->get_animation() == "jump_a_start" ? 'a' : 'b';
        }
        return out;
    };
    const std::string first = picks();
    // Each call of picks() builds its own run, so equal strings mean that the sequence starts
    // again from the same seed.
    EXPECT_EQ(picks(), first) << "the sprite's generator is seeded";
    // Both letters must occur in the 16 picks; a generator stuck on one pose would also pass the
    // comparison above.
    EXPECT_NE(first.find('a'), std::string::npos) << first;
    EXPECT_NE(first.find('b'), std::string::npos) << first;
}

TEST(CharacterSprite, WalkingPlaysStepsOnFootstepFramesAtItsSpeed) {
    SpriteRun r("tests/player_sprite/ground");
    std::vector<std::pair<std::string, int>> steps;
    // This handler runs besides the counter in SpriteRun and notes which picture was showing at
    // the moment of the signal.
    r.sprite->connect("footstep", r.sprite, [&](const Array&) {
        steps.emplace_back(r.sprite->get_animation(), r.sprite->get_frame());
    });
    auto* dust = dynamic_cast<CPUParticles2D*>(r.p->get_node_or_null("Dust"));
    ASSERT_TRUE(dust);
    r.run.step(30);
    // Drops steps recorded while the body settled on the floor, so that only those of the walk are
    // judged.
    steps.clear();
    EXPECT_EQ(r.sprite->get_animation(), "walk_neutral");
    EXPECT_EQ(r.sprite->get_frame(), 0);
    EXPECT_EQ(r.sprite->get_speed_scale(), 0) << "standing holds the walk's first frame";

    r.run.press("right");
    while (std::abs(r.p->vel.x) < 1) r.run.step();
    EXPECT_EQ(r.sprite->get_frame(), 1) << "a walk from a standstill shows frame 1 at once";
    r.run.step(150);
    // Without a minimum count the loop below could pass with nothing to check.
    ASSERT_GE(steps.size(), 10u);
    for (const auto& [anim, frame] : steps) {
        EXPECT_TRUE(CharacterSprite::is_footstep_frame(anim, frame)) << anim << " frame " << frame;
    }
    // The player moves right, so the speed is positive and can be divided without taking its
    // absolute value.
    EXPECT_NEAR(r.sprite->get_speed_scale(), r.p->vel.x / CharacterSprite::WALK_REFERENCE_SPEED, 1e-9);
    EXPECT_TRUE(dust->is_emitting());
    auto* step_player = dynamic_cast<AudioStreamPlayer*>(r.p->get_node_or_null("Step"));
    ASSERT_TRUE(step_player);
    // A search from the end limited to position 0 finds only a match at the very start, so this
    // checks the folder and leaves the file name open.
    EXPECT_EQ(step_player->get_stream_path().rfind("res://classes/player/sfx/step/grass/", 0), 0u)
        << step_player->get_stream_path();

    r.run.release("right");
    // Letting go does not stop the body at once; these steps give it time to slow down.
    r.run.step(60);
    EXPECT_FALSE(dust->is_emitting());
    EXPECT_EQ(r.sprite->get_speed_scale(), 0);
}

TEST(CharacterSprite, WalkPlaybackAndTheStepAfterStoppingOnFrameOne) {
    SpriteRun r("tests/player_sprite/ground");
    r.freeze(20);
    ASSERT_TRUE(r.p->grounded);
    // Playback is the absolute speed divided by 3.43, with 2 as the limit: 1.715 gives 0.5, 7.0
    // would give about 2.04 and is held at 2, and walking left at -3.43 gives 1.
    const struct {
        double speed;
        double playback;
    } speeds[] = {{3.43, 1.0}, {1.715, 0.5}, {7.0, 2.0}, {12.0, 2.0}, {-3.43, 1.0}};
    for (const auto& s : speeds) {
        r.p->vel.x = s.speed;
        r.run.step();
        EXPECT_NEAR(r.sprite->get_speed_scale(), s.playback, 1e-9) << s.speed;
    }

    // Stopping on frame 1 still owes a footstep, while stopping on frame 3 does not.
    for (int frame : {1, 3}) {
        SCOPED_TRACE(frame);
        r.p->vel.x = 2;
        r.run.step();
        r.sprite->set_frame(frame);
        r.run.step();  // this step shows `frame`
        ASSERT_EQ(r.sprite->get_frame(), frame);
        // Only the difference counts, since the walking steps before this may have added footsteps
        // of their own.
        const int before = r.footsteps;
        r.p->vel.x = 0.5;  // below one pixel per step counts as standing
        r.run.step(3);
        // Three standing steps give one footstep at most, so the owed step is not repeated while
        // the body stays still.
        EXPECT_EQ(r.footsteps - before, frame == 1 ? 1 : 0);
        EXPECT_EQ(r.sprite->get_frame(), 0);
    }
}

TEST(CharacterSprite, EndedAnimationsStartTheirFollowUps) {
    // The last three names lead to themselves: these animations are still current after their end
    // has passed.
    const std::pair<const char*, const char*> cases[] = {
        {"crouch_end", "walk_neutral"},  {"dive_start", "dive_air"},    {"dive_reset", "walk_neutral"},
        {"hurt_start", "hurt_loop"},     {"jump_a_trans", "fall"},      {"jump_b_trans", "fall"},
        {"jump_double_trans", "fall"},   {"landed", "walk_neutral"},    {"land", "walk_neutral"},
        {"stomp_high", "jump_double_start"}, {"stomp_low", "jump_a_start"}, {"swim_stroke", "swim_idle"},
        {"walk_neutral", "walk_loop"},   {"spin_start", "spin_fast"},   {"spin_water", "spin_fast"},
        {"fall", "fall"},                {"pound_land", "pound_land"},  {"walk_loop", "walk_loop"},
    };
    SpriteRun r("tests/player_sprite/air");
    ASSERT_TRUE(r.sprite && r.sprite->get_sprite_frames());
    const SpriteFrames& frames = *r.sprite->get_sprite_frames();
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from);
        ASSERT_TRUE(frames.has_animation(from));
        r.sprite->play(from);
        // The length computed below is valid only at normal speed, and an earlier animation may
        // have left another scale.
        r.sprite->set_speed_scale(1);
        // Frame count divided by frames per second gives seconds; 4 frames at 8 per second would
        // last 0.5 s.
        const double length = frames.get_frame_count(from) / frames.get_animation_speed(from);
        r.sprite->advance(length - 1e-3);
        EXPECT_EQ(r.sprite->get_animation(), from) << "not before its last frame has shown";
        // The two advances add up to one millisecond past the end: enough to start the follow-up,
        // too little to finish it.
        r.sprite->advance(2e-3);
        EXPECT_EQ(r.sprite->get_animation(), to);
    }
}

TEST(CharacterSprite, FlipFrameFollowsTheSomersaultUntilHalfWay) {
    SpriteRun r("tests/player_sprite/air");
    r.freeze();
    r.p->state = P::TRIPLE_JUMP;
    r.run.step();
    ASSERT_EQ(r.sprite->get_animation(), "flip");
    // The frame is the nearest quarter turn, so it changes at PI / 4 and not at PI / 2. Whole
    // turns drop out: 3 * PI shows frame 2 like PI, and 2 * PI - 0.1 is already back at frame 0.
    // The direction does not matter, so -PI / 2 shows frame 1 and not 3.
    const std::pair<double, int> turns[] = {
        {0, 0}, {PI / 4 - 0.01, 0}, {PI / 4 + 0.01, 1}, {PI / 2, 1}, {PI, 2},
        {3 * PI / 2, 3}, {2 * PI - 0.1, 0}, {-PI / 2, 1}, {-PI, 2}, {3 * PI, 2},
    };
    for (const auto& [rotation, frame] : turns) {
        r.p->body_rotation = rotation;
        // Holds the flip before its half-way point, so that only the rotation varies in this loop.
        r.p->jump.triple_flip_frames = 10;
        r.run.step();
        EXPECT_EQ(r.sprite->get_frame(), frame) << rotation;
        EXPECT_DOUBLE_EQ(r.sprite->get_rotation(), rotation);
    }
    // The last step before half-way keeps the flip, half-way itself changes the picture, and the
    // step after checks that the change lasts.
    r.p->jump.triple_flip_frames = CharacterSprite::TRIPLE_FLIP_HALFWAY - 1;
    r.run.step();
    EXPECT_EQ(r.sprite->get_animation(), "flip");
    r.p->jump.triple_flip_frames = CharacterSprite::TRIPLE_FLIP_HALFWAY;
    r.run.step();
    EXPECT_EQ(r.sprite->get_animation(), "jump_double_trans");
    r.p->jump.triple_flip_frames = CharacterSprite::TRIPLE_FLIP_HALFWAY + 1;
    r.run.step();
    EXPECT_EQ(r.sprite->get_animation(), "jump_double_trans");
}

TEST(CharacterSprite, TripleJumpInPlayShowsTheFlipThenTheFall) {
    SpriteRun r("tests/player_sprite/ground");
    r.run.step(10);
    r.run.press("right");
    r.run.step(60);
    // Jump again on each landing, until the third jump of the chain.
    int jumps = 0, guard = 0;
    // The guard ends the loop if the chain never gets to its third jump; the assertion after it
    // then reports that, instead of the test hanging.
    while (r.p->state != P::TRIPLE_JUMP && guard++ < 400) {
        if (r.p->grounded && jumps < 3) {
            // Jump is let go for a whole step before it is pressed again, so each landing gets a
            // new press and not one still held from the last jump.
            r.run.release("jump");
            r.run.step();
            r.run.press("jump");
            ++jumps;
        }
        r.run.step();
    }
    ASSERT_EQ(r.p->state, P::TRIPLE_JUMP) << "the jump chain did not reach its third jump";
    // A body that never turned would match frame 0 all the way, so the loop alone does not prove
    // that a somersault was shown.
    bool saw_turn = false;
    while (r.p->state == P::TRIPLE_JUMP && r.p->jump.triple_flip_frames < CharacterSprite::TRIPLE_FLIP_HALFWAY) {
        ASSERT_EQ(r.sprite->get_animation(), "flip");
        // Here the moves themselves turn the body, and the frame must agree with its rotation on
        // each step up to half-way.
        EXPECT_EQ(r.sprite->get_frame(), CharacterSprite::flip_frame(r.p->body_rotation));
        saw_turn = saw_turn || r.sprite->get_frame() != 0;
        r.run.step();
    }
    EXPECT_TRUE(saw_turn);
    EXPECT_EQ(r.sprite->get_animation(), "jump_double_trans");
}

TEST(CharacterSprite, DiveSlideAndStandingUp) {
    SpriteRun r("tests/player_sprite/ground");
    r.freeze(20);
    r.p->state = P::DIVE;
    // The body has settled on the floor, but being locked it keeps this value, so the dive begins
    // as one in the air.
    r.p->grounded = false;
    r.run.step();
    EXPECT_EQ(r.sprite->get_animation(), "dive_start");
    r.p->grounded = true;
    // Playback is the absolute speed divided by 2.5, with 2 as the limit: 5 gives 2, 2.5 gives 1,
    // and -10 would give 4 but is held at 2.
    const std::pair<double, double> slides[] = {{5, 2}, {2.5, 1}, {-10, 2}};
    for (const auto& [speed, playback] : slides) {
        r.p->vel.x = speed;
        r.run.step();
        EXPECT_EQ(r.sprite->get_animation(), "dive_ground");
        EXPECT_DOUBLE_EQ(r.sprite->get_speed_scale(), playback) << speed;
        EXPECT_EQ(r.sprite->get_position().y, CharacterSprite::DIVE_POSITION_OFFSET_Y);
    }
    r.p->vel.x = 0.3;
    r.run.step();
    EXPECT_EQ(r.sprite->get_frame(), 1) << "a slide that has stopped rests on frame 1";

    r.p->dive.dive_resetting = true;
    // Standing up keeps the slide's picture and its lowered position through reset frame 3. From
    // frame 4 dive_reset takes over and y goes back to 0 in the same step; by frame 6 it has moved
    // on to its second picture.
    const struct {
        int reset_frame;
        const char* anim;
        int frame;
        double y;
    } reset[] = {{1, "dive_ground", 0, 7}, {3, "dive_ground", 0, 7}, {4, "dive_reset", 0, 0}, {6, "dive_reset", 1, 0}};
    for (const auto& s : reset) {
        r.p->dive.dive_reset_frames = s.reset_frame;
        r.run.step();
        EXPECT_EQ(r.sprite->get_animation(), s.anim) << s.reset_frame;
        EXPECT_EQ(r.sprite->get_frame(), s.frame) << s.reset_frame;
        EXPECT_EQ(r.sprite->get_position().y, s.y) << s.reset_frame;
    }

    // Both flags change together, so the next step sees a dive in the air that is no longer
    // standing up.
    r.p->dive.dive_resetting = false;
    r.p->grounded = false;
    r.run.step();
    EXPECT_EQ(r.sprite->get_animation(), "dive_air") << "leaving the floor mid-slide";
}

TEST(CharacterSprite, PoundPhases) {
    SpriteRun r("tests/player_sprite/air");
    r.freeze();
    r.p->state = P::POUND;
    r.p->pound_state = P::POUND_SPIN;
    r.run.step();
    ASSERT_EQ(r.sprite->get_animation(), "flip");
    // The picture rises one pixel per frame from -3 and stops after 15: frame 1 gives -4, 9 gives
    // -12, and 15 and 17 both give -18.
    for (int frames : {1, 9, 15, 17}) {
        r.p->spin.pound_spin_frames = frames;
        r.p->spin.pound_spin_factor = 1;
        r.run.step();
        EXPECT_EQ(r.sprite->get_position().y, -3 - std::min(frames, 15)) << "the picture rises during the hang";
    }
    r.p->pound_state = P::POUND_FALL;
    r.run.step();
    EXPECT_EQ(r.sprite->get_animation(), "pound_fall");
    EXPECT_EQ(r.sprite->get_offset(), Vector2()) << "the fall turns about the body's centre again";
    r.p->pound_state = P::POUND_LAND;
    r.run.step();
    EXPECT_EQ(r.sprite->get_animation(), "pound_land");

    // A new pound straight after the landing starts its own somersault.
    LogCapture log;
    // The state has been POUND all along, so the sprite has to notice the new somersault from the
    // phase alone.
    r.p->pound_state = P::POUND_SPIN;
    r.run.step();
    EXPECT_EQ(r.sprite->get_animation(), "flip");
    EXPECT_TRUE(log.lines().empty());
}

TEST(CharacterSprite, JumpingOutOfAPoundsLandingWithPoundHeldStartsTheNextPound) {
    SpriteRun r("tests/player_sprite/ground");
    r.run.step(10);
    r.run.press("jump");
    r.run.step(3);
    // Jump is released early so that the press at the end of the landing is a new one. Pound stays
    // held from here on.
    r.run.release("jump");
    r.run.press("pound");
    // Held through the fall and the landing, to the step the landing ends.
    for (int i = 0; i < 300 && !(r.p->pound_state == P::POUND_LAND && r.p->spin.pound_land_frames == 0); ++i)
        r.run.step();
    // The loop above also ends after 300 steps, so this makes sure that it stopped on the landing.
    ASSERT_EQ(r.p->pound_state, P::POUND_LAND);
    ASSERT_EQ(r.sprite->get_animation(), "pound_land");
    LogCapture log;
    r.run.press("jump");
    r.run.step();
    // The landing ended, the jump took off and the held pound began again, all in this step.
    EXPECT_EQ(r.p->state, P::POUND);
    EXPECT_EQ(r.p->pound_state, P::POUND_SPIN);
    EXPECT_FALSE(r.p->is_on_floor());
    EXPECT_EQ(r.sprite->get_animation(), "flip");
    // The x part is mirrored by the facing direction, and y is the same for both sides.
    const Vector2 origin(CharacterSprite::POUND_ORIGIN_OFFSET.x * r.p->facing_direction,
                         CharacterSprite::POUND_ORIGIN_OFFSET.y);
    EXPECT_EQ(r.sprite->get_offset(), origin) << "the somersault turns about the pound's point";
    // Only lines at error level fail the test; other messages from a run with real moves are let
    // through.
    for (const LogCapture::Line& line : log.lines()) EXPECT_NE(line.level, LogLevel::ERROR) << line.text;
}

TEST(CharacterSprite, ContinuedSpinSlowsDown) {
    SpriteRun r("tests/player_sprite/air");
    r.freeze();
    r.p->state = P::SPIN;
    // A spin with frames left starts with spin_start. Setting the count to 0 further down makes
    // the same spin a continued one.
    r.p->spin.spin_frames = 30;
    r.run.step();
    ASSERT_EQ(r.sprite->get_animation(), "spin_start");
    r.sprite->play("spin_fast");
    r.sprite->set_frame(11);
    r.p->spin.spin_frames = 0;
    r.run.step();
    EXPECT_EQ(r.sprite->get_animation(), "spin_slow");
    // Frame 11 lies in the second turn of the fast spin; less one turn of 8 frames that is frame
    // 3, so the body does not jump to another angle.
    EXPECT_EQ(r.sprite->get_frame(), 3) << "the same turn, in the slow spin's one-turn frames";
    // The speed falls evenly from 1 to 0.4, which is 0.6 spread over 60 steps, so one step leaves
    // 0.99.
    EXPECT_NEAR(r.sprite->get_speed_scale(), 1 - 0.6 / 60, 1e-9);
    r.p->vel.x = 5;
    // Ten steps more than the slowing takes show that the speed stays at its lowest value, 0.4,
    // which movement doubles to 0.8.
    r.run.step(CharacterSprite::SLOW_SPIN_TIME + 10);
    EXPECT_NEAR(r.sprite->get_speed_scale(), 0.4 * 2, 1e-9) << "slowest, twice as fast while moving";
}

}  // namespace
}  // namespace pello

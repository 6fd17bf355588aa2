// The water pack on the hero's back: its pose for each character frame, the hover sounds
// with their resume rule, and the spray and plume at the nozzle.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_stream_player.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/sprite.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/aquapak_sprite.h"
#include "game/classes/player/character_sprite.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;
using P = PlayerCharacter;

// Builds a game run around the water pack and holds the nodes that the tests read. The constructor
// finds the sprites and the two hover sound players by path, runs one step, and only then locks
// the body and gives the player a hover nozzle, so that step cannot change the values set here.
// Tests then write the player's state, step the run and read the pack's pose, sounds or nozzle
// effects. A failed lookup leaves a null pointer, which is why several tests assert on the
// pointers first.
struct PackRun {
    explicit PackRun(const char* scene = "tests/player_sprite/air") : run(scene) {
        p = run.player();
        character = dynamic_cast<CharacterSprite*>(p->get_node_or_null("CharacterGroup/CharacterSprite"));
        pack = dynamic_cast<AquapakSprite*>(p->get_node_or_null("CharacterGroup/CharacterSprite/Aquapak"));
        one_shot = dynamic_cast<AudioStreamPlayer*>(p->get_node_or_null("CharacterGroup/CharacterSprite/Aquapak/HoverSFX"));
        loop = dynamic_cast<AudioStreamPlayer*>(p->get_node_or_null("CharacterGroup/CharacterSprite/Aquapak/HoverLoopSFX"));
        run.step();
        p->locked = true;
        // Only slot 0 is collected. Tests that need another nozzle change current_nozzle alone.
        p->pack.collected_nozzles = {true, false, false};
        p->pack.current_nozzle = Singleton::HOVER;
    }
    GameRun run;
    P* p = nullptr;
    CharacterSprite* character = nullptr;
    AquapakSprite* pack = nullptr;
    AudioStreamPlayer* one_shot = nullptr;
    AudioStreamPlayer* loop = nullptr;
};

// One pose to check: the first four fields are put on the character sprite and the rest are
// expected of the pack. A facing of -1 flips both sprites.
struct PoseCase {
    const char* animation;
    int frame;
    int facing;
    Vector2 sprite_offset;  // the character's rotation origin
    const char* pack_animation;
    Vector2 offset;
    bool behind;
    int pack_frame;  // -1: not synced
};

TEST(AquapakSprite, PoseFollowsTheCharacterFrame) {
    // Facing left mirrors the x offset: walk_loop frame 3 gives -5 to the right and 5 to the left.
    // The flip row shows that the character's own offset is carried over: (1, -4) added to the
    // (-5, 0) of the walking hover_fr pose is (-4, -4).
    const PoseCase cases[] = {
        {"walk_loop", 3, 1, {}, "hover_fr", {-5, 0}, true, -1},
        {"walk_loop", 3, -1, {}, "hover_fr", {5, 0}, true, -1},
        {"back", 0, 1, {}, "hover_b", {0, 0}, false, -1},
        {"spin_start", 0, 1, {}, "hover_spin_smear", {0, 0}, true, -1},
        {"spin_start", 2, 1, {}, "hover_bl", {7, -1}, false, -1},
        {"spin_water", 3, 1, {}, "hover_fr", {-5, -1}, true, -1},
        {"spin_fast", 5, 1, {}, "hover_spin_smear", {0, 0}, false, -1},
        {"spin_fast", 13, 1, {}, "hover_spin_smear", {0, 0}, true, -1},
        {"spin_fast", 15, -1, {}, "hover_r", {8, -1}, true, -1},
        {"spin_slow", 5, 1, {}, "hover_f", {0, -1}, true, -1},
        {"crouch_end", 1, -1, {}, "hover_crouch_end", {5, 0}, true, 1},
        {"dive_air", 0, 1, {}, "hover_fr", {-3, 3}, true, 0},
        {"dive_ground", 1, 1, {}, "hover_fr", {-2, 3}, true, 1},
        {"flip", 2, 1, {1, -4}, "hover_fr", {-4, -4}, true, -1},
    };
    PackRun r;
    ASSERT_TRUE(r.pack && r.character);
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " frame " + std::to_string(c.frame) + " facing " + std::to_string(c.facing));
        r.character->play(c.animation);
        r.character->set_frame(c.frame);
        r.character->set_flip_h(c.facing == -1);
        r.character->set_offset(c.sprite_offset);
        // The pack's step is called directly, so no game step comes between posing the character
        // and reading the pack, and the sprite cannot pick another animation for itself.
        r.pack->aquapak_step(0);
        EXPECT_EQ(r.pack->get_animation(), c.pack_animation);
        EXPECT_EQ(r.pack->get_offset(), c.offset);
        EXPECT_EQ(r.pack->is_draw_behind_parent(), c.behind);
        EXPECT_EQ(r.pack->is_flipped_h(), c.facing == -1);
        if (c.pack_frame >= 0) {
            EXPECT_EQ(r.pack->get_frame(), c.pack_frame);
        }
    }
}

TEST(AquapakSprite, ShownOnlyWithANozzleAndTurnedWhileDiving) {
    PackRun r;
    // Collected slot 0 stays true here, so the pack is hidden because no nozzle is selected, not
    // because none is owned.
    r.p->pack.current_nozzle = Singleton::NONE;
    r.run.step();
    EXPECT_FALSE(r.pack->is_visible());
    r.p->pack.current_nozzle = Singleton::TURBO;
    r.p->state = P::DIVE;
    r.p->facing_direction = -1;
    r.run.step();
    EXPECT_TRUE(r.pack->is_visible());
    EXPECT_DOUBLE_EQ(r.pack->get_rotation(), -PI / 2);
}

TEST(AquapakSprite, HoverSoundResumesUntilThePressureIsRefilled) {
    PackRun r;
    ASSERT_TRUE(r.one_shot && r.loop);
    r.p->pack.power = 80;
    r.p->pack.strain = true;
    r.run.step(30);
    ASSERT_TRUE(r.one_shot->is_playing());
    const double played = r.one_shot->get_playback_position();
    // The sound starts during the first of the 30 steps, so 29 steps of 1/60 s have played, about
    // 0.483 s. The tolerance is a little over one step.
    EXPECT_NEAR(played, 29.0 / 60, 0.02);

    r.p->pack.strain = false;
    r.run.step(20);
    EXPECT_FALSE(r.one_shot->is_playing()) << "no spraying, no hover sound";
    EXPECT_NEAR(r.pack->hover_sound_position, played, 0.02) << "the place is kept while it is stopped";

    r.p->pack.strain = true;
    r.run.step();
    EXPECT_TRUE(r.one_shot->is_playing());
    // The wider tolerance leaves room for the step that restarts the sound.
    EXPECT_NEAR(r.one_shot->get_playback_position(), played, 0.04) << "it goes on where it stopped";

    r.p->pack.strain = false;
    // The refill comes while the spray is off, so the kept position has to be cleared without any
    // sound playing.
    r.p->pack.power = 100;  // landed: the pack is full again
    r.run.step();
    EXPECT_EQ(r.pack->hover_sound_position, 0);
    r.p->pack.strain = true;
    r.run.step();
    EXPECT_LT(r.one_shot->get_playback_position(), 0.03) << "a full pack starts the sound over";
}

TEST(AquapakSprite, DivingOrSwimmingUsesTheLoopingSound) {
    PackRun r;
    r.p->pack.power = 60;
    r.p->pack.strain = true;
    r.run.step(5);
    ASSERT_TRUE(r.one_shot->is_playing());
    // The first pass starts with the one-shot still playing, so it also proves that the switch to
    // the loop silences it. Each pass turns on just one of the two conditions.
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode == 0 ? "diving" : "swimming");
        r.p->state = mode == 0 ? P::DIVE : P::NEUTRAL;
        r.p->swim.swimming = mode == 1;
        r.p->pack.strain = true;
        r.run.step(5);
        EXPECT_FALSE(r.one_shot->is_playing());
        EXPECT_TRUE(r.loop->is_playing());
        r.p->pack.strain = false;
        r.run.step();
        EXPECT_FALSE(r.loop->is_playing());
    }
    r.p->pack.strain = true;
    // The player is still swimming after the second pass, which would start the loop with a hover
    // nozzle. The nozzle is thus the only reason for silence.
    r.p->pack.current_nozzle = Singleton::ROCKET;
    r.run.step();
    EXPECT_FALSE(r.loop->is_playing()) << "only the hover nozzle hums";
}

TEST(AquapakSprite, SprayEmitsWhileStrainingAndThePlumeGrowsWithPressure) {
    PackRun r;
    auto* spray = r.pack->get_spray_particles();
    Sprite* plume = r.pack->get_plume();
    ASSERT_TRUE(spray && plume);
    r.p->pack.power = 50;  // the plume grows to 0.3 + 0.7 * 0.5
    r.p->pack.strain = true;
    // The scale grows by 0.1 a step and stops at the target: 0.6 goes to 0.65, not 0.7.
    const double growing[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.65, 0.65};
    for (double size : growing) {
        r.run.step();
        EXPECT_NEAR(r.pack->nozzle_fx_scale, size, 1e-9);
    }
    EXPECT_TRUE(spray->is_emitting());
    EXPECT_TRUE(plume->is_visible());
    EXPECT_NEAR(plume->get_scale().x, 0.65, 1e-9);

    r.p->pack.strain = false;
    // It shrinks faster, by 0.25 a step, and stops at 0: 0.65, 0.4, 0.15, 0.
    const double shrinking[] = {0.4, 0.15, 0, 0};
    for (double size : shrinking) {
        r.run.step();
        EXPECT_NEAR(r.pack->nozzle_fx_scale, size, 1e-9);
    }
    EXPECT_FALSE(spray->is_emitting());
    EXPECT_FALSE(plume->is_visible());
}

TEST(AquapakSprite, NozzlePlacement) {
    // Facing left negates x only. In the last row a half turn of the body negates both axes, so
    // the spray point (-9, 6) becomes (9, -6).
    const struct {
        bool diving;
        int facing;
        double rotation;
        Vector2 spray, plume;
        double angle;
    } cases[] = {
        {false, 1, 0, {-9, 6}, {-10, -2}, 0},
        {false, -1, 0, {9, 6}, {10, -2}, 0},
        // A dive turns the nozzle a quarter turn and moves it 7 pixels ahead first.
        {true, 1, 0, {-8, -1}, {0, -2}, PI / 2},
        {true, -1, 0, {8, -1}, {0, -2}, -PI / 2},
        {false, 1, PI, {9, -6}, {10, 2}, PI},
    };
    for (const auto& c : cases) {
        const AquapakSprite::NozzlePlacement place = AquapakSprite::nozzle_placement(c.diving, c.facing, c.rotation);
        // Positions are compared with a tolerance because a rotation by PI does not give exact
        // zeros and ones in floating point.
        EXPECT_NEAR(place.spray.x, c.spray.x, 1e-9);
        EXPECT_NEAR(place.spray.y, c.spray.y, 1e-9);
        EXPECT_NEAR(place.plume.x, c.plume.x, 1e-9);
        EXPECT_NEAR(place.plume.y, c.plume.y, 1e-9);
        EXPECT_DOUBLE_EQ(place.angle, c.angle);
    }

    PackRun r;
    // Facing left the spray point is (9, 6) from the body, so in world coordinates it is (40 + 9,
    // -20 + 6) = (49, -14). The plume keeps its local (10, -2).
    r.p->set_global_position({40, -20});
    r.p->facing_direction = -1;
    r.run.step();
    // The particles live in the spray view, in world coordinates; the plume is the player's child.
    EXPECT_EQ(r.pack->get_spray_particles()->get_position(), Vector2(49, -14));
    EXPECT_EQ(r.pack->get_plume()->get_position(), Vector2(10, -2));
}

}  // namespace
}  // namespace pello

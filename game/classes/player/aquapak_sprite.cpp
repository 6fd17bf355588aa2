/*
 * Keeps the pack on the character's back in step with the player. Each frame `aquapak_step` picks
 * a `Pose` by the character's current animation and frame, runs the hover sounds, and places the
 * spray particles and the plume at the nozzle. Two values carry over between frames:
 * `hover_sound_position`, from which an interrupted sound resumes, and `nozzle_fx_scale`, the
 * plume's size. The sprite has to be the child of a CharacterSprite that knows its player;
 * otherwise the step does nothing.
 */
#include "game/classes/player/aquapak_sprite.h"

#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/render/cpu_particles_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/global/singleton.h"
#include "game/classes/misc/character_sprite_sheet.h"
#include "game/classes/player/character_sprite.h"
#include "game/classes/player/player_character.h"

namespace pello {

namespace {

using A = AquapakSprite;
using Pose = AquapakSprite::Pose;

// Seen from behind, the pack covers the character (layer 1); from the front it is hidden behind it
// (layer 0).
constexpr Pose BACK_POSE{"b", {0, 0}, 1, false, false};
constexpr Pose FRONT_POSE{"f", {0, 0}, 0, false, false};
constexpr Pose CROUCH_START_POSE{"crouch_start", A::DEFAULT_OFFSET, 0, false, true};
constexpr Pose CROUCH_END_POSE{"crouch_end", A::DEFAULT_OFFSET, 0, false, true};
// The two dive poses share their pictures and differ by one pixel in x.
constexpr Pose DIVE_AIR_POSE{"fr", {-3, 3}, 0, false, true};
constexpr Pose DIVE_GROUND_POSE{"fr", {-2, 3}, 0, false, true};

constexpr std::array<Pose, 4> SPIN_START_POSES{A::SPIN_SMEAR_BACK, A::SPIN_FRONT_RIGHT, A::SPIN_BACK_LEFT,
                                               A::SPIN_FRONT_RIGHT};
// Two turns of the fast spin, with a smear in each.
constexpr std::array<Pose, 16> SPIN_FAST_POSES{
    A::SPIN_BACK_RIGHT, A::SPIN_BACK, A::SPIN_BACK_LEFT,  A::SPIN_LEFT,       A::SPIN_FRONT_LEFT, A::SPIN_SMEAR_FORE,
    A::SPIN_FRONT_RIGHT, A::SPIN_RIGHT, A::SPIN_BACK_RIGHT, A::SPIN_BACK,     A::SPIN_BACK_LEFT,  A::SPIN_LEFT,
    A::SPIN_FRONT_LEFT, A::SPIN_SMEAR_BACK, A::SPIN_FRONT_RIGHT, A::SPIN_RIGHT};
// One full turn in eight poses, without the smears of the fast spin.
constexpr std::array<Pose, 8> SPIN_SLOW_POSES{A::SPIN_BACK_RIGHT, A::SPIN_BACK,  A::SPIN_BACK_LEFT,
                                              A::SPIN_LEFT,       A::SPIN_FRONT_LEFT, A::SPIN_FRONT,
                                              A::SPIN_FRONT_RIGHT, A::SPIN_RIGHT};

struct PoseEntry {
    std::string_view animation;
    std::span<const Pose> poses;  // one pose for every frame, or one per frame
};

// `PoseEntry` holds only a span, which owns nothing, so even a single pose needs an array that
// lives as long as the table.
const Pose ONE_BACK[] = {BACK_POSE};
const Pose ONE_FRONT[] = {FRONT_POSE};
const Pose ONE_SPIN_WATER[] = {A::SPIN_FRONT_RIGHT};
const Pose ONE_CROUCH_START[] = {CROUCH_START_POSE};
const Pose ONE_CROUCH_END[] = {CROUCH_END_POSE};
const Pose ONE_DIVE_AIR[] = {DIVE_AIR_POSE};
const Pose ONE_DIVE_GROUND[] = {DIVE_GROUND_POSE};

// An animation not listed here gets DEFAULT_POSE from `pose_for`.
const std::array<PoseEntry, 11> POSE_FRAMES{{
    {"back", ONE_BACK},
    {"front", ONE_FRONT},
    {"spin_start", SPIN_START_POSES},
    {"spin_water", ONE_SPIN_WATER},
    {"spin_fast", SPIN_FAST_POSES},
    {"spin_slow", SPIN_SLOW_POSES},
    {"crouch_start", ONE_CROUCH_START},
    {"crouch_end", ONE_CROUCH_END},
    {"dive_start", ONE_DIVE_AIR},
    {"dive_air", ONE_DIVE_AIR},
    {"dive_ground", ONE_DIVE_GROUND},
}};

// The most a pressure of 100 makes of the plume, and the least any strain does.
constexpr double PLUME_MIN_SIZE = 0.3;
constexpr double PLUME_PRESSURE_SIZE = 0.7;

}  // namespace

AquapakSprite::AquapakSprite() : frames_path(CharacterSpriteSheet::AQUAPAK) {}

void AquapakSprite::bind(ClassBinder<AquapakSprite>& b) {
    b.field("nozzle_prefix", &AquapakSprite::nozzle_prefix)
        .field("nozzle_fx_scale", &AquapakSprite::nozzle_fx_scale, PropertyUsage::NONE)
        .field("hover_sound_position", &AquapakSprite::hover_sound_position, PropertyUsage::NONE)
        .field("frames_path", &AquapakSprite::frames_path);
}

const Pose& AquapakSprite::pose_for(std::string_view animation, int frame) {
    for (const PoseEntry& entry : POSE_FRAMES) {
        if (entry.animation != animation) continue;
        if (entry.poses.size() == 1) return entry.poses[0];
        const size_t n = entry.poses.size();
        // The second remainder keeps the index in range for negative frames too: with 16 poses
        // frame 17 gives 1, and frame -1 gives (-1 + 16) % 16 = 15.
        return entry.poses[size_t(((frame % int(n)) + int(n)) % int(n))];
    }
    return DEFAULT_POSE;
}

// Mirrors the origins by `facing`, adds the dive's shift, and rotates last, so the shift turns
// together with the nozzle. The results are offsets from the player, not world positions.
AquapakSprite::NozzlePlacement AquapakSprite::nozzle_placement(bool diving, int facing, double sprite_rotation) {
    NozzlePlacement out;
    Vector2 spray = diving ? SPRAY_ORIGIN_DIVE : SPRAY_ORIGIN;
    Vector2 plume = diving ? PLUME_ORIGIN_DIVE : PLUME_ORIGIN;
    spray.x *= facing;
    plume.x *= facing;
    out.angle = sprite_rotation;
    if (diving) {
        // With facing 1 and an unrotated sprite the angle is PI / 2, with facing -1 it is -PI / 2.
        // The shift along x, mirrored as well, therefore ends up along y with the same sign for
        // both facings.
        out.angle += PI / 2 * facing;
        spray.x += DIVE_NOZZLE_SHIFT * facing;
        plume.x += DIVE_NOZZLE_SHIFT * facing;
    }
    out.spray = spray.rotated(out.angle);
    out.plume = plume.rotated(out.angle);
    return out;
}

CharacterSprite* AquapakSprite::get_character_sprite() const { return object_cast<CharacterSprite>(get_parent()); }

PlayerCharacter* AquapakSprite::get_player() const {
    CharacterSprite* c = get_character_sprite();
    return c ? c->get_player() : nullptr;
}

CPUParticles2D* AquapakSprite::get_spray_particles() const { return ObjectDB::get_as<CPUParticles2D>(spray_particles_); }

Sprite* AquapakSprite::get_plume() const {
    PlayerCharacter* p = get_player();
    return p ? object_cast<Sprite>(p->get_node_or_null("SprayPlume")) : nullptr;
}

void AquapakSprite::_ready() {
    // Frames set on the node beforehand win over `frames_path`.
    if (!get_sprite_frames() && !frames_path.empty()) {
        std::string error;
        std::shared_ptr<SpriteFrames> frames = CharacterSpriteSheet::load(frames_path, &error);
        if (!frames) log_error("AquapakSprite '" + get_name() + "': " + error);
        set_sprite_frames(frames);
    }
    play(nozzle_prefix + "_" + std::string(DEFAULT_POSE.suffix));
    if (PlayerCharacter* p = get_player()) set_up_effects(*p);
    if (auto* loop = object_cast<AudioStreamPlayer>(get_node_or_null("HoverLoopSFX"))) {
        loop->connect("finished", this, [this, loop](const Array&) {
            // The loop repeats by being restarted here, from its beginning, for as long as
            // `loop_wanted_` holds.
            if (loop_wanted_) loop->play(0);
        });
    }
}

// The particles move to the level's spray view once the level is set up, so they are
// remembered by id; the effects' pictures come from the effects sheet unless the scene
// gives its own.
void AquapakSprite::set_up_effects(PlayerCharacter& p) {
    auto* particles = object_cast<CPUParticles2D>(p.get_node_or_null("SprayViewport/SprayParticles"));
    if (particles) spray_particles_ = particles->get_instance_id();
    Sprite* plume = get_plume();
    // The sheet is loaded only if one of the two lacks a picture. Otherwise `effects_` stays null,
    // which also turns off the plume's flicker in `spray_and_plume`.
    if ((particles && !particles->texture) || (plume && !plume->get_texture())) {
        std::string error;
        effects_ = CharacterSpriteSheet::load(CharacterSpriteSheet::EFFECTS, &error);
        if (!effects_) {
            log_error("AquapakSprite '" + get_name() + "': " + error);
            return;
        }
        if (particles && !particles->texture) particles->texture = CharacterSpriteSheet::frame_texture(*effects_, "drop", 0);
        if (plume && !plume->get_texture()) {
            if (const SpriteFrames::Frame* f = effects_->get_frame("plume", 0)) {
                // The plume takes the frame's texture and shows one part of it through the region,
                // so a later frame on the same texture needs only a new region.
                plume->set_texture(f->texture);
                plume->set_region(true);
                plume->set_region_rect(f->region);
            }
        }
    }
}

void AquapakSprite::_process(double delta) {
    // The base step comes first, so a frame that `apply_pose` copies from the character is not
    // advanced again in the same call.
    AnimatedSprite::_process(delta);
    aquapak_step(delta);
}

void AquapakSprite::aquapak_step(double delta) {
    PlayerCharacter* p = get_player();
    CharacterSprite* character = get_character_sprite();
    if (!p || !character) return;
    // Without a nozzle the pack is hidden but the step goes on, so the hover sound can still stop
    // and the plume can still shrink away.
    set_visible(p->pack.current_nozzle != Singleton::NONE);
    apply_pose(*character, *p);
    hover_sound(*p);
    spray_and_plume(*p, *character, delta);
}

void AquapakSprite::apply_pose(const CharacterSprite& character, const PlayerCharacter& p) {
    const Pose& pose = pose_for(character.get_animation(), character.get_frame());
    play(nozzle_prefix + "_" + std::string(pose.suffix));
    // A synced pose has its own picture for each of the character's frames; it is set after `play`
    // has chosen the animation.
    if (pose.sync) set_frame(character.get_frame());
    // The two flips cancel out: a mirrored pose on a flipped character is drawn unflipped. The
    // pose's x offset follows the result, so (-3, 3) becomes (3, 3) when mirrored, while the
    // character's own offset is added unchanged.
    const bool mirrored = character.is_flipped_h() != pose.mirror;
    set_flip_h(mirrored);
    Vector2 offset = pose.offset;
    if (mirrored) offset.x = -offset.x;
    set_offset(offset + character.get_offset());
    // Layer 0 is drawn behind the character.
    set_draw_behind_parent(pose.layer == 0);
    set_rotation(p.state == PlayerCharacter::DIVE ? PI / 2 * p.facing_direction : 0.0);
}

// Diving or swimming uses the repeating `HoverLoopSFX`, every other state the single `HoverSFX`,
// and each branch stops the other's sound. Both start from `hover_sound_position`, so a sound can
// pick up where the last one was remembered.
void AquapakSprite::hover_sound(PlayerCharacter& p) {
    auto* one_shot = object_cast<AudioStreamPlayer>(get_node_or_null("HoverSFX"));
    auto* loop = object_cast<AudioStreamPlayer>(get_node_or_null("HoverLoopSFX"));
    const bool hover = p.pack.current_nozzle == Singleton::HOVER;
    if (p.state == PlayerCharacter::DIVE || p.swim.swimming) {
        if (one_shot) one_shot->stop();
        loop_wanted_ = p.pack.strain && hover;
        if (!loop) return;
        if (loop_wanted_) {
            if (!loop->is_playing()) loop->play(hover_sound_position);
        } else {
            // A stopped sound reports position 0: only a playing one has a place to remember.
            if (loop->is_playing()) hover_sound_position = loop->get_playback_position();
            loop->stop();
        }
        return;
    }

    // Cleared before the stop, so that the `finished` handler set in `_ready` cannot start the
    // loop again.
    loop_wanted_ = false;
    if (loop) loop->stop();
    // Pressure above 99 means the pack was refilled: the sound starts over next time.
    if (p.pack.power > 99 || !hover) {
        hover_sound_position = 0;
        if (one_shot) one_shot->stop();
    }
    if (!one_shot) return;
    if (p.pack.strain) {
        if (!one_shot->is_playing()) one_shot->play(hover_sound_position);
        return;
    }
    // The spray was let go with the pack partly used: the position has to be read before the
    // `stop` below, or the next spray could not resume from it.
    if (p.pack.power < 100) {
        if (one_shot->is_playing()) hover_sound_position = one_shot->get_playback_position();
    } else {
        hover_sound_position = 0;
    }
    if (!p.aquapak_spraying(true)) one_shot->stop();
}

void AquapakSprite::spray_and_plume(PlayerCharacter& p, const CharacterSprite& character, double delta) {
    CPUParticles2D* particles = get_spray_particles();
    if (particles && particles->is_emitting() != p.pack.strain) particles->set_emitting(p.pack.strain);

    if (p.pack.strain) {
        // Grows by PLUME_GROWTH a frame up to a limit set by the pressure: 0.3 + 0.7 * 50 / 100 =
        // 0.65 at pressure 50, and 0.3 at pressure 0. As the pressure falls the limit pulls a
        // full-sized plume down with it.
        nozzle_fx_scale =
            std::min(PLUME_MIN_SIZE + PLUME_PRESSURE_SIZE * p.pack.power / 100, nozzle_fx_scale + PLUME_GROWTH);
    } else {
        // Stops at exactly 0, the value that hides the plume below.
        nozzle_fx_scale = std::max(0.0, nozzle_fx_scale - PLUME_SHRINK);
    }

    const NozzlePlacement place =
        nozzle_placement(p.state == PlayerCharacter::DIVE, p.facing_direction, character.get_rotation());
    if (particles) {
        // The particles live in the spray view, whose canvas is the world's.
        particles->set_position(p.get_global_position() + place.spray);
        particles->set_rotation(place.angle);
    }
    if (Sprite* plume = get_plume()) {
        plume->set_visible(nozzle_fx_scale > 0);
        plume->set_scale({nozzle_fx_scale, nozzle_fx_scale});
        // Unlike the particles, the plume is looked up under the player, so it takes the offset
        // alone without the player's global position.
        plume->set_position(place.plume);
        plume->set_rotation(place.angle);
        // The plume we gave a picture flickers through its frames while it shows.
        if (effects_ && nozzle_fx_scale > 0) {
            const int count = effects_->get_frame_count("plume");
            plume_time_ += delta;
            // At a speed of 10 and with 4 frames, 0.25 seconds gives int(2.5) % 4 = 2. The test on
            // `count` avoids a remainder by zero when the sheet has no plume frames.
            const int index = count > 0 ? int(plume_time_ * effects_->get_animation_speed("plume")) % count : 0;
            const SpriteFrames::Frame* f = effects_->get_frame("plume", index);
            // `effects_` may have been loaded for the particles alone; comparing textures leaves a
            // plume picture given by the scene untouched.
            if (f && plume->get_texture() == f->texture) plume->set_region_rect(f->region);
        }
    }
}

}  // namespace pello

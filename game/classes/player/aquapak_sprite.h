#pragma once
// AquapakSprite: the water pack on the hero's back, `CharacterSprite/Aquapak` of the player.
//
// Every frame, after the character sprite has advanced, it shows the pack in the pose that
// matches the character's animation (`pose_for`, the POSE_FRAMES table: one pose, or one per
// frame of the character's animation), as the animation "hover_" + the pose's suffix, in
// front of or behind the character. It also plays the hover sounds and places the spray
// particles (which live in the level's one spray view, in world coordinates) and the nozzle
// plume. It never changes the game's state.
//
// Hover sounds: the one-shot sound lasts one full tank of pressure, and resumes where it
// stopped as long as the pressure has not been refilled, so its progress follows the
// emptying of the pack; diving and swimming use a steady looping sound instead.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object_id.h"
#include "engine/render/animated_sprite.h"

namespace pello {

class AudioStreamPlayer;
class CPUParticles2D;
class CharacterSprite;
class PlayerCharacter;
class Sprite;
class SpriteFrames;

class AquapakSprite : public AnimatedSprite {
    PELLO_CLASS(AquapakSprite, AnimatedSprite)

public:
    // How the pack is drawn for one character frame.
    struct Pose {
        std::string_view suffix;  // the pack animation is the nozzle prefix, "_", and this
        Vector2 offset;           // drawing offset, pixels, for a character facing right
        int layer;                // 0 behind the character, 1 in front of it
        bool mirror;              // mirrored once more than the character
        bool sync;                // shows the character's frame index
    };

    static constexpr Pose SPIN_FRONT{"f", {0, -1}, 0, false, false};
    static constexpr Pose SPIN_FRONT_RIGHT{"fr", {-5, -1}, 0, false, false};
    static constexpr Pose SPIN_RIGHT{"r", {-8, -1}, 0, false, false};
    static constexpr Pose SPIN_BACK_RIGHT{"br", {-7, -1}, 1, false, false};
    static constexpr Pose SPIN_BACK{"b", {0, -1}, 1, false, false};
    static constexpr Pose SPIN_BACK_LEFT{"bl", {7, -1}, 1, false, false};
    static constexpr Pose SPIN_LEFT{"l", {8, -1}, 0, false, false};
    static constexpr Pose SPIN_FRONT_LEFT{"fl", {5, -1}, 0, false, false};
    static constexpr Pose SPIN_SMEAR_BACK{"spin_smear", {0, 0}, 0, false, false};
    static constexpr Pose SPIN_SMEAR_FORE{"spin_smear", {0, 0}, 1, false, false};
    static constexpr Vector2 DEFAULT_OFFSET{-5, 0};
    static constexpr Pose DEFAULT_POSE{"fr", DEFAULT_OFFSET, 0, false, false};

    // Nozzle geometry, relative to the player, for a character facing right.
    static constexpr Vector2 SPRAY_ORIGIN{-9, 6};
    static constexpr Vector2 SPRAY_ORIGIN_DIVE{-8, 8};
    static constexpr Vector2 PLUME_ORIGIN{-10, -2};
    static constexpr Vector2 PLUME_ORIGIN_DIVE{-9, 0};
    // In a dive the nozzle points along the body, this much further ahead.
    static constexpr double DIVE_NOZZLE_SHIFT = 7;

    // The plume grows by this much a frame while straining, up to its pressure's size, and
    // shrinks by the other when the strain ends.
    static constexpr double PLUME_GROWTH = 0.1;
    static constexpr double PLUME_SHRINK = 0.25;

    AquapakSprite();
    static void bind(ClassBinder<AquapakSprite>& b);

    // The pose for frame `frame` of the character animation `animation`.
    static const Pose& pose_for(std::string_view animation, int frame);

    struct NozzlePlacement {
        Vector2 spray;  // relative to the player's position
        Vector2 plume;  // relative to the player's position
        double angle = 0;
    };
    // Where the spray and the plume come out for a character drawn at `sprite_rotation`.
    static NozzlePlacement nozzle_placement(bool diving, int facing, double sprite_rotation);

    // Every pack animation is this prefix, "_", and a pose suffix.
    std::string nozzle_prefix = "hover";
    double nozzle_fx_scale = 0;
    // Seconds into the hover sound where it resumes.
    double hover_sound_position = 0;
    std::string frames_path;

    // One frame of the pack: pose, hover sound, spray and plume.
    void aquapak_step(double delta);

    CharacterSprite* get_character_sprite() const;
    PlayerCharacter* get_player() const;
    CPUParticles2D* get_spray_particles() const;
    Sprite* get_plume() const;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void apply_pose(const CharacterSprite& character, const PlayerCharacter& p);
    void hover_sound(PlayerCharacter& p);
    void spray_and_plume(PlayerCharacter& p, const CharacterSprite& character, double delta);
    void set_up_effects(PlayerCharacter& p);

    ObjectId spray_particles_;
    // The effects sheet, when the plume shows one of its frames.
    std::shared_ptr<SpriteFrames> effects_;
    double plume_time_ = 0;
    // The looping sound should be running: its file has no loop points, so it is restarted
    // when it ends.
    bool loop_wanted_ = false;
};

}  // namespace pello

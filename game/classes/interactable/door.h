#pragma once
// Door: the player steps in front of it, the door opens, the player fades out, the door
// closes, and the player arrives at the target (60 steps). The timings come from the picture
// when it is a DoorSkin, else the defaults.

#include <memory>

#include "game/classes/interactable/interactable_warp.h"

namespace pello {

class AnimatedSprite;
class Resource;
class SpriteFrames;

class Door : public InteractableWarp {
    PELLO_CLASS(Door, InteractableWarp)
public:
    static constexpr int ANIMATION_LENGTH = 60;

    static void bind(ClassBinder<Door>& b);

    const std::shared_ptr<Resource>& get_door_graphic() const { return door_graphic_; }
    // A DoorSkin or a plain SpriteFrames.
    void set_door_graphic(std::shared_ptr<Resource> graphic);

    int _animation_length() const override { return ANIMATION_LENGTH; }
    void _update_animation(int step, PlayerCharacter& player) override;

    int player_fade_start_time() const;
    double player_fade_rate() const;
    int door_close_start_time() const;

protected:
    void _ready() override;
    // The picture that opens and closes, and how far from the door's x the player stands.
    virtual AnimatedSprite* door_sprite() const;
    virtual void choose_entry(PlayerCharacter& /*player*/) {}
    virtual double entry_offset() const { return 0; }
    std::shared_ptr<SpriteFrames> door_frames() const;
    void apply_frames(AnimatedSprite* picture) const;

private:
    std::shared_ptr<Resource> door_graphic_;
};

}  // namespace pello

#pragma once
// DoorDouble: a door with two leaves, SpriteL and SpriteR, sharing one picture. At the first
// step the leaf on the side the player stands and faces opens; the player stands 8 pixels to
// that side and also comes out 8 pixels to that side of the target unless the target must be
// exact. A small bias by facing keeps a player at the very centre from picking the leaf
// behind it.

#include "game/classes/interactable/door.h"

namespace pello {

class DoorDouble : public Door {
    PELLO_CLASS(DoorDouble, Door)
public:
    static constexpr double SINGLE_DOOR_OFFSET = 8;
    static constexpr double FACING_BIAS = 2;

    static void bind(ClassBinder<DoorDouble>& b);

    Vector2 _exit_pos_offset() const override;
    // Which leaf a player at `player_x`, facing right or not, uses: +1 right, -1 left.
    int side_for(double player_x, bool facing_right) const;

    bool force_exact_target = false;
    int chosen_side = 0;

protected:
    void _ready() override;
    AnimatedSprite* door_sprite() const override;
    void choose_entry(PlayerCharacter& player) override;
    double entry_offset() const override { return SINGLE_DOOR_OFFSET * chosen_side; }
};

}  // namespace pello

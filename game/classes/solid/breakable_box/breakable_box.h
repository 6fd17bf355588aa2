#pragma once
// BreakableBox: a crate the player breaks by ground-pounding onto it (after the pound's spin
// phase) or by spinning into it (active spin frames only).
//
// On entering the level it claims `coin_count` flag ids, seeds its own generator from its
// position and shows a random one of its three pictures. Breaking happens once: five
// fragments, a yellow coin for each claimed id not yet collected, one of two sounds, then the
// box goes. Every random value comes from the box's generator in a fixed order, so a box
// breaks the same way on every visit. New nodes join the box's parent at the end of the
// step, as nothing may be added to the tree while the physics step walks it.

#include <vector>

#include "engine/core/random.h"
#include "engine/physics/static_body_2d.h"

namespace pello {

class Area2D;
class PlayerCharacter;

class BreakableBox : public StaticBody2D {
    PELLO_CLASS(BreakableBox, StaticBody2D)
public:
    static constexpr const char* PARTICLE_SCENE = "classes/solid/breakable_box/box_particle";
    static constexpr const char* SOUND_BOOM = "res://classes/solid/breakable_box/boom.wav";
    static constexpr const char* SOUND_BREAK = "res://classes/solid/breakable_box/box_break.wav";
    static constexpr int FRAGMENTS = 5;
    static constexpr int PICTURES = 3;
    static constexpr int FRAGMENT_FRAMES = 7;
    // Fragments scatter over a box-sized square around the centre, pixels.
    static constexpr double SCATTER = 27;
    // Throw-out speeds, pixels per step: sideways +-THROW_X / 2, up to THROW_UP.
    static constexpr double THROW_X = 5;
    static constexpr double THROW_UP = -2.5;

    static void bind(ClassBinder<BreakableBox>& b);

    // Whether `body` breaks the box from the given area (pound or spin).
    static bool breaks_by_pound(const Object* body);
    static bool breaks_by_spin(const Object* body);
    // Breaks the box; false when it is already broken.
    bool break_box();
    bool is_broken() const { return broken_; }

    void _on_PoundArea_body_entered(Object* body);
    void _on_SpinArea_body_entered(Object* body);

    int coin_count = 5;
    std::vector<int> _pickup_ids;
    Random rng;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    Area2D* area(const char* name) const;
    void spawn_fragments(Node* parent);
    void drop_coins(Node* parent);
    void play_sound(Node* parent);

    bool broken_ = false;
};

}  // namespace pello

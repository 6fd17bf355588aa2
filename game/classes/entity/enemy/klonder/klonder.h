#pragma once
// Klonder: a stone block hanging in the air that drops on the player, thuds down, waits and
// rises back to where it hung.
//
// A small state machine run each physics step: WAITING (blinking, or looking toward a body in
// its peek zone) until the attack mode says go; ALERTED for `attack_delay`; FALLING with
// acceleration until one of its downward rays (`Raycasters`) hits ground, where it rests on
// the lowest contact with a thud and dust; GROUNDED for `ground_wait`; RISING, slowing over
// the last 24 pixels, back to its resting place. Times are in seconds, speeds in pixels per
// second. Its hurtbox hurts in every state. It is a solid moved by position, so it never
// gets stuck on what it lands on.

#include "engine/core/random.h"
#include "engine/math/vector2.h"
#include "engine/physics/static_body_2d.h"

namespace pello {

class Area2D;
class RayCast2D;

class Klonder : public StaticBody2D {
    PELLO_CLASS(Klonder, StaticBody2D)
public:
    enum MODE : int { AWAIT_PLAYER = 0, AWAIT_INPUT = 1, ALWAYS_ATTACK = 2 };
    enum S : int { WAITING = 0, ALERTED = 1, FALLING = 2, GROUNDED = 3, RISING = 4 };
    enum F : int { IDLE = 0, BLINK = 1, ANGRY = 2, LOOKLEFT = 3, LOOKRIGHT = 4 };
    static constexpr int DAMAGE = 2;
    // The blink lasts the last 0.15 s of each wait between blinks, which is 3 to 5 s long.
    static constexpr double BLINK_TIME = 0.15;
    static constexpr double BLINK_MIN = 3;
    static constexpr double BLINK_MAX = 5;
    // The rise slows to MIN_RISE_SPEED over the last SLOW_RISE_DISTANCE pixels.
    static constexpr double MIN_RISE_SPEED = 4;
    static constexpr double SLOW_RISE_DISTANCE = 24;
    // The peek zone reaches this much further sideways than the detection box, pixels.
    static constexpr double PEEK_MARGIN = 32;

    static void bind(ClassBinder<Klonder>& b);

    // Mode 1's trigger: from WAITING, become ALERTED.
    void attack();
    void _on_body_enter(Object* body);
    Vector2 get_detection_range() const { return detection_range; }
    void set_detection_range(Vector2 value);
    void switch_state(int state);

    int attack_mode = AWAIT_PLAYER;
    double attack_delay = 0.2;
    double ground_wait = 0.5;
    double always_attack_initial_delay = 0.0;
    double falling_speed = 300;
    double falling_accel = 1200;
    double rising_speed = 100;
    double rising_accel = 100;

    Vector2 _original_pos;
    int _state = WAITING;
    double _velocity = 0;
    double _timer = 0;
    double _blinktimer = 4;
    bool _first_attack = true;
    double _groundref = 0;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    Area2D* area(const char* name) const;
    void set_frame(int frame);
    void waiting_step(double dt);
    void falling_step(double dt);
    void rising_step(double dt);
    void land(double ground_y);
    void apply_detection_range();

    Vector2 detection_range{16, 200};
    Random rng_;
};

}  // namespace pello

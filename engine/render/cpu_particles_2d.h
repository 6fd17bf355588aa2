#pragma once
// CPUParticles2D: small pictures (or squares) that are born, fly and fade, simulated on the
// CPU in the frame step.
//
// `amount` particles share one cycle of `lifetime` seconds; their births are spread over
// the cycle, or bunched at its start by `explosiveness` (1: all at once). Each starts at the
// emitter (or inside the emission rectangle) with `initial_velocity` pixels per second in
// `direction` turned by up to `spread` degrees either way, then falls with `gravity` and
// slows with `damping`. Size is `scale_amount` (randomised by `scale_amount_random`),
// colour is `color` times `color_ramp` over the life. With `local_coords` off the
// particles stay where they were born in the world while the emitter moves on (spray,
// dust). A one-shot emitter runs one cycle and then sets `emitting` off; the particles still
// alive finish their lives. The random generator is seeded (`seed`), so a run repeats
// exactly.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/node_2d.h"

namespace pello {

class Gradient;
class Texture;

class CPUParticles2D : public Node2D {
    PELLO_CLASS(CPUParticles2D, Node2D)

public:
    enum EmissionShape : int { EMISSION_POINT = 0, EMISSION_RECTANGLE = 1, EMISSION_SPHERE = 2 };

    CPUParticles2D();
    static void bind(ClassBinder<CPUParticles2D>& b);

    bool is_emitting() const { return emitting_; }
    // Turning emission on restarts the cycle (a one-shot fires again).
    void set_emitting(bool emitting);
    int get_amount() const { return amount_; }
    void set_amount(int amount);
    // Kills every particle and starts a fresh cycle.
    void restart();

    // Advances the simulation by `delta` seconds (what the frame step does).
    void advance(double delta);
    // Particles alive now.
    int get_alive_count() const;

    // Plain settings, in the units the class note gives.
    real_t lifetime = 1;
    bool one_shot = false;
    real_t explosiveness = 0;
    bool local_coords = true;
    std::shared_ptr<Texture> texture;
    EmissionShape emission_shape = EMISSION_POINT;
    Vector2 emission_rect_extents{1, 1};
    real_t emission_sphere_radius = 1;
    Vector2 direction{1, 0};
    real_t spread = 45;  // degrees either side
    Vector2 gravity{0, 98};
    real_t initial_velocity = 0;
    real_t initial_velocity_random = 0;
    real_t angular_velocity = 0;  // degrees per second
    real_t damping = 0;           // pixels per second per second
    real_t angle = 0;             // degrees
    real_t angle_random = 0;
    real_t scale_amount = 1;
    real_t scale_amount_random = 0;
    Color color{1, 1, 1, 1};
    std::shared_ptr<Gradient> color_ramp;
    int64_t seed = 1;

protected:
    void _process(double delta) override;
    void _draw() override;

private:
    struct Particle {
        Vector2 position;  // local, or global without local_coords
        Vector2 velocity;
        real_t rotation = 0;
        real_t spin = 0;
        real_t scale = 1;
        real_t age = 0;
        bool alive = false;
    };

    void spawn(Particle& p);
    real_t random();  // uniform in [0, 1)

    std::vector<Particle> particles_;
    real_t cycle_time_ = 0;
    int next_birth_ = 0;  // index of the next particle to be born in this cycle
    uint64_t rng_state_ = 0;
    int amount_ = 8;
    bool emitting_ = true;
};

}  // namespace pello

/*
 * Simulates a pool of particles and draws the live ones as quads in one command. Each frame
 * _process calls advance, which ages and moves the live particles, then fills slots in index order
 * through spawn as their birth times in the cycle come up. The pool holds amount_ entries, so
 * set_amount rebuilds it through restart. Random values come from one seeded generator, so the
 * order of the draws is part of the result.
 */
#include "engine/render/cpu_particles_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/texture.h"
#include "engine/render/gradient.h"

namespace pello {

CPUParticles2D::CPUParticles2D() { restart(); }

void CPUParticles2D::bind(ClassBinder<CPUParticles2D>& b) {
    // emitting and amount go through setters because a change must also reset the cycle or the
    // pool. The plain fields are read when next used: seed in restart, gravity in advance,
    // direction in spawn.
    b.property("emitting", &CPUParticles2D::is_emitting, &CPUParticles2D::set_emitting)
        .property("amount", &CPUParticles2D::get_amount, &CPUParticles2D::set_amount)
        .field("lifetime", &CPUParticles2D::lifetime)
        .field("one_shot", &CPUParticles2D::one_shot)
        .field("explosiveness", &CPUParticles2D::explosiveness)
        .field("local_coords", &CPUParticles2D::local_coords)
        .field("texture", &CPUParticles2D::texture)
        .field("emission_shape", &CPUParticles2D::emission_shape)
        .field("emission_rect_extents", &CPUParticles2D::emission_rect_extents)
        .field("emission_sphere_radius", &CPUParticles2D::emission_sphere_radius)
        .field("direction", &CPUParticles2D::direction)
        .field("spread", &CPUParticles2D::spread)
        .field("gravity", &CPUParticles2D::gravity)
        .field("initial_velocity", &CPUParticles2D::initial_velocity)
        .field("initial_velocity_random", &CPUParticles2D::initial_velocity_random)
        .field("angular_velocity", &CPUParticles2D::angular_velocity)
        .field("damping", &CPUParticles2D::damping)
        .field("angle", &CPUParticles2D::angle)
        .field("angle_random", &CPUParticles2D::angle_random)
        .field("scale_amount", &CPUParticles2D::scale_amount)
        .field("scale_amount_random", &CPUParticles2D::scale_amount_random)
        .field("color", &CPUParticles2D::color)
        .field("color_ramp", &CPUParticles2D::color_ramp)
        .field("seed", &CPUParticles2D::seed)
        .method("restart", &CPUParticles2D::restart)
        .method("get_alive_count", &CPUParticles2D::get_alive_count);
}

void CPUParticles2D::set_emitting(bool emitting) {
    // Only the change from off to on rewinds the cycle. Live particles and the generator are kept,
    // and the new births take over slots from index 0.
    if (emitting && !emitting_) {
        cycle_time_ = 0;
        next_birth_ = 0;
    }
    emitting_ = emitting;
}

void CPUParticles2D::set_amount(int amount) {
    // Thousands of CPU particles would be a mistake in the data, not an effect.
    amount_ = std::clamp(amount, 1, 10000);
    restart();
}

void CPUParticles2D::restart() {
    particles_.assign(size_t(amount_), Particle{});
    cycle_time_ = 0;
    next_birth_ = 0;
    // The seed is read only here, so a new value has no effect until restart or set_amount runs.
    // emitting_ keeps its value.
    rng_state_ = uint64_t(seed) * 6364136223846793005ULL + 1442695040888963407ULL;
    update();
}

real_t CPUParticles2D::random() {
    // 64-bit LCG, upper bits: plenty for effects and identical on every machine.
    rng_state_ = rng_state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return real_t(rng_state_ >> 11) / real_t(1ULL << 53);
}

int CPUParticles2D::get_alive_count() const {
    return int(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

void CPUParticles2D::spawn(Particle& p) {
    Vector2 origin;
    switch (emission_shape) {
        case EMISSION_POINT: break;
        case EMISSION_RECTANGLE:
            origin = {(random() * 2 - 1) * emission_rect_extents.x, (random() * 2 - 1) * emission_rect_extents.y};
            break;
        case EMISSION_SPHERE: {
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, and that inner circle holds a quarter of the area.
            real_t a = random() * TAU, r = std::sqrt(random()) * emission_sphere_radius;
            origin = Vector2::from_angle(a) * r;
            break;
        }
    }
    Vector2 dir = direction.length_squared() > 0 ? direction.normalized() : Vector2(1, 0);
    // With spread 45, a draw of 0.75 turns the direction by 22.5 degrees and a draw of 0 by the
    // full -45.
    real_t turn = deg_to_rad((random() * 2 - 1) * spread);
    Vector2 v = Vector2::from_angle(std::atan2(dir.y, dir.x) + turn) *
                (initial_velocity * (1 - random() * std::clamp(initial_velocity_random, 0.0, 1.0)));
    // Without local_coords the particle is stored in global space, so later movement of the
    // emitter doesn't carry it along.
    if (!local_coords) {
        Transform2D g = get_global_transform();
        origin = g.xform(origin);
        v = g.basis_xform(v);
    }
    p.position = origin;
    p.velocity = v;
    p.rotation = deg_to_rad(angle * (1 - random() * std::clamp(angle_random, 0.0, 1.0)));
    p.spin = deg_to_rad(angular_velocity);
    p.scale = scale_amount * (1 - random() * std::clamp(scale_amount_random, 0.0, 1.0));
    p.age = 0;
    p.alive = true;
}

void CPUParticles2D::_process(double delta) { advance(delta); }

void CPUParticles2D::advance(double delta) {
    // With a lifetime of zero the loop over cycles below could run forever, as subtracting it
    // leaves cycle_time_ unchanged.
    if (delta <= 0 || lifetime <= 0) return;
    bool any = false;
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        p.age += delta;
        if (p.age >= lifetime) {
            p.alive = false;
            continue;
        }
        p.velocity += gravity * delta;
        if (damping > 0) {
            real_t speed = p.velocity.length();
            p.velocity = speed > 0 ? p.velocity * (std::max(speed - damping * delta, 0.0) / speed) : p.velocity;
        }
        p.position += p.velocity * delta;
        p.rotation += p.spin * delta;
        any = true;
    }
    if (emitting_) {
        cycle_time_ += delta;
        // With lifetime 1, amount 8 and no explosiveness, births are 0.125 apart, so a first step
        // of 0.3 bears indices 0, 1 and 2 with ages 0.3, 0.175 and 0.05. At explosiveness 1 the
        // spacing is 0 and the whole pool is born at once.
        const real_t spacing = lifetime * (1 - std::clamp(explosiveness, 0.0, 1.0)) / amount_;
        // Loops because one long step can cover several cycles. The last birth time lies below
        // lifetime, so a one-shot has borne its whole pool before it stops.
        while (emitting_) {
            while (next_birth_ < amount_ && next_birth_ * spacing <= cycle_time_) {
                Particle& p = particles_[size_t(next_birth_)];
                spawn(p);
                // Born part-way through this frame: it has already lived that long.
                p.age = std::min(cycle_time_ - next_birth_ * spacing, lifetime * 0.999);
                p.position += p.velocity * p.age;
                ++next_birth_;
                any = true;
            }
            if (cycle_time_ < lifetime) break;
            if (one_shot) {
                emitting_ = false;
                break;
            }
            cycle_time_ -= lifetime;
            next_birth_ = 0;
        }
    }
    if (any || emitting_) update();
}

void CPUParticles2D::_draw() {
    Vector2 size = texture ? texture->get_size() : Vector2(1, 1);
    // The renderer applies this item's transform to the vertices, so particles kept in global
    // space are first taken back through its inverse.
    Transform2D to_local = local_coords ? Transform2D() : get_global_transform().affine_inverse();
    DrawCommand cmd;
    cmd.texture = texture;
    for (const Particle& p : particles_) {
        if (!p.alive) continue;
        Color c = color;
        if (color_ramp) c = c * color_ramp->interpolate(p.age / lifetime);
        Transform2D t = to_local * Transform2D::from_parts(p.position, p.rotation, {p.scale, p.scale});
        Vector2 h = size * 0.5;
        // Indices count from the command's first vertex: the second particle has base 4 and adds
        // 4, 5, 6, 4, 6, 7.
        uint32_t base = uint32_t(cmd.vertices.size());
        cmd.vertices.push_back({t.xform({-h.x, -h.y}), {0, 0}, c});
        cmd.vertices.push_back({t.xform({h.x, -h.y}), {1, 0}, c});
        cmd.vertices.push_back({t.xform({h.x, h.y}), {1, 1}, c});
        cmd.vertices.push_back({t.xform({-h.x, h.y}), {0, 1}, c});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) cmd.indices.push_back(base + i);
    }
    if (!cmd.indices.empty()) draw_command(std::move(cmd));
}

}  // namespace pello

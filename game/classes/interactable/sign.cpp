/*
 * Drives the sign's outline from how near the bodies in its glow area are. _ready finds that area
 * and gives the sprite a private material; _process then advances the pulse, asks compute_glow for
 * the strength and writes the resulting alpha to the shader.
 */
#include "game/classes/interactable/sign.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/class_binder.h"
#include "engine/core/node_2d.h"
#include "engine/physics/area_2d.h"
#include "engine/render/shader_material.h"

namespace pello {

void Sign::bind(ClassBinder<Sign>& b) {
    b.field("pulse", &Sign::pulse, PropertyUsage::NONE).method("compute_glow", &Sign::compute_glow);
}

void Sign::_ready() {
    InteractableDialog::_ready();
    glow_check_ = object_cast<Area2D>(get_node_or_null("GlowCheck"));
    if (!sprite_) return;
    if (auto shared = std::dynamic_pointer_cast<ShaderMaterial>(sprite_->get_material())) {
        // material_ is a bare pointer, so the reference handed to the sprite is what keeps this
        // copy alive after the block ends.
        std::shared_ptr<ShaderMaterial> own = shared->duplicate_material();
        material_ = own.get();
        sprite_->set_material(own);
    }
}

void Sign::_interact_with(PlayerCharacter& body) {
    InteractableDialog::_interact_with(body);
    if (auto* open = object_cast<AudioStreamPlayer>(get_node_or_null("Open"))) open->play();
}

double Sign::compute_glow() const {
    if (get_disabled() || !glow_check_) return 0;
    double glow = 0;
    const Vector2 here = get_global_position();
    for (CollisionObject2D* body : glow_check_->get_overlapping_bodies()) {
        const double d = (body->get_global_position() - here).length();
        // A body 75 pixels away gives (100 - 75) / 50 = 0.5; at 120 pixels the result is -0.4,
        // which is raised to 0.
        glow = std::max(glow, std::max((GLOW_END_DISTANCE - d) / (GLOW_END_DISTANCE - GLOW_FULL_DISTANCE), 0.0));
    }
    return glow;
}

void Sign::_process(double delta) {
    const double dmod = 60.0 * delta;
    pulse += PULSE_RATE * dmod;
    outline_alpha_ = (std::sin(pulse) * 0.25 + 0.5) * compute_glow();
    if (material_) material_->set_shader_param("outline_color", Color(1, 1, 1, float(outline_alpha_)));
}

}  // namespace pello

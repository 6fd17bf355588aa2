/*
 * Colours a talking character by writing preset values into a private copy of its picture's
 * material. The setters check and store a choice, and write_palette sends both choices to the
 * shader; until _ready has made the copy it does nothing, so values set earlier are applied there.
 */
#include "game/classes/interactable/npc/mopsi/mopsi.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "engine/math/color.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/shader_material.h"

namespace pello {

namespace {

const std::map<std::string, std::array<const char*, 2>>& spot_presets() {
    static const std::map<std::string, std::array<const char*, 2>> table = {
        {"red", {"df6042", "b64728"}},    {"green", {"9cc56d", "597b5c"}}, {"blue", {"5f75c5", "443695"}},
        {"yellow", {"f7c55f", "e59f53"}}, {"purple", {"c779db", "955fc5"}},
    };
    return table;
}

constexpr std::array<std::array<const char*, 4>, 2> SKIN_PRESETS = {{
    {"fbd395", "e59f53", "df6042", "b64728"},
    {"e59f53", "df6042", "df6042", "b64728"},
}};

// A string that does not parse gives white instead of an error.
Color hex(const char* rgb) { return Color::from_html(rgb).value_or(Color(1, 1, 1)); }

}  // namespace

void Mopsi::bind(ClassBinder<Mopsi>& b) {
    b.property("spot", &Mopsi::get_spot, &Mopsi::set_spot).property("skin", &Mopsi::get_skin, &Mopsi::set_skin);
}

void Mopsi::set_spot(const std::string& spot) {
    // Refusing unknown names here is what lets write_palette use at() without it throwing.
    if (!spot_presets().count(spot)) {
        log_warning("Mopsi " + get_name() + ": no spot \"" + spot + "\", keeps \"" + spot_ + "\"");
        return;
    }
    spot_ = spot;
    write_palette();
}

void Mopsi::set_skin(int skin) {
    if (skin < 0 || skin >= int(SKIN_PRESETS.size())) {
        log_warning("Mopsi " + get_name() + ": no skin " + std::to_string(skin) + ", keeps " + std::to_string(skin_));
        return;
    }
    skin_ = skin;
    write_palette();
}

int Mopsi::start_frame(Vector2 p) {
    // Weighting y by pi gives (1, 0) and (0, 1) different frames, 1 and 3. fmod keeps the sign of
    // its input, so a negative result is shifted up: (-1, 0) gives -1, then 6.
    const double v = std::fmod(double(p.x) + double(p.y) * M_PI, double(FRAME_SPREAD));
    return int(std::floor(v < 0 ? v + FRAME_SPREAD : v));
}

void Mopsi::_ready() {
    InteractableDialog::_ready();
    if (!sprite_) return;
    if (auto shared = std::dynamic_pointer_cast<ShaderMaterial>(sprite_->get_material())) {
        std::shared_ptr<ShaderMaterial> own = shared->duplicate_material();
        // A plain pointer that does not keep the copy alive; it is good only while the picture
        // holds that material.
        material_ = own.get();
        sprite_->set_material(own);
    }
    write_palette();
    if (auto* anim = object_cast<AnimatedSprite>(sprite_)) {
        const int count = anim->get_frame_count();
        // The start frame may exceed a short animation, so it wraps: 6 with four frames becomes 2.
        // The count check avoids a modulo by zero.
        if (count > 0) anim->set_frame(start_frame(get_position()) % count);
        anim->set_playing(true);
    }
}

void Mopsi::write_palette() {
    if (!material_) return;
    const auto& spot = spot_presets().at(spot_);
    material_->set_shader_param("color0", hex(spot[0]));
    material_->set_shader_param("color1", hex(spot[1]));
    for (int i = 0; i < 4; ++i) {
        // Skin entries 0 to 3 go to color2 to color5, after the two spot colours.
        material_->set_shader_param("color" + std::to_string(i + 2), hex(SKIN_PRESETS[size_t(skin_)][size_t(i)]));
    }
}

}  // namespace pello

/*
 * Starting the animation resets a clock and creates the star sprites if there are none; each frame
 * then advances the clock and derives every star's position and opacity from it alone. When the
 * time is up, the owning scene root is queued for deletion, or this node if it has no owner.
 */
#include "game/classes/player/ground_pound_stars.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/math/math_funcs.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite_frames.h"
#include "game/classes/misc/character_sprite_sheet.h"

namespace pello {

void GroundPoundStars::bind(ClassBinder<GroundPoundStars>& b) {
    b.field("frames_path", &GroundPoundStars::frames_path)
        .method("play", [](GroundPoundStars& s, std::string animation) { s.play(animation); })
        .method("is_playing", &GroundPoundStars::is_playing);
}

void GroundPoundStars::play(const std::string& animation) {
    if (animation != ANIMATION) {
        log_error("GroundPoundStars::play: no animation '" + animation + "'");
        return;
    }
    time_ = 0;
    playing_ = true;
    // A replay reuses the existing stars; if the sheet failed to load there are none, so loading
    // is tried again.
    if (get_child_count() == 0) add_stars();
    place_stars();
}

void GroundPoundStars::add_stars() {
    std::string error;
    std::shared_ptr<SpriteFrames> frames = CharacterSpriteSheet::load(frames_path, &error);
    if (!frames) {
        log_warning("GroundPoundStars::add_stars: " + error);
        return;
    }
    for (int i = 0; i < STAR_COUNT; ++i) {
        auto star = std::make_unique<AnimatedSprite>();
        star->set_name("Star" + std::to_string(i));
        star->set_sprite_frames(frames);
        star->play(STAR_ANIMATION);
        add_child(std::move(star));
    }
}

// The stars fan out over the upper half, fast at first and easing to a stop, and fade out
// in the second half of the animation.
void GroundPoundStars::place_stars() {
    const double t = clamp(time_ / DURATION, 0.0, 1.0);
    // Half-way through, the reach is already 16.5 of 22 pixels; at three quarters the opacity is
    // 0.5.
    const double reach = SPREAD * (1 - (1 - t) * (1 - t));
    const float alpha = float(t < 0.5 ? 1.0 : 2.0 * (1.0 - t));
    for (int i = 0; i < get_child_count(); ++i) {
        auto* star = object_cast<Node2D>(get_child(i));
        if (!star) continue;
        // Five stars sit 36 degrees apart, from -162 through -90, straight up, to -18.
        const double angle = -PI + PI * (i + 0.5) / STAR_COUNT;
        star->set_position(Vector2::from_angle(angle) * reach);
        Color m = star->get_modulate();
        m.a = alpha;
        star->set_modulate(m);
    }
}

void GroundPoundStars::_process(double delta) {
    if (!playing_) return;
    time_ += delta;
    place_stars();
    if (time_ < DURATION) return;
    playing_ = false;
    Node* effect = get_owner() ? get_owner() : this;
    effect->queue_free();
}

}  // namespace pello

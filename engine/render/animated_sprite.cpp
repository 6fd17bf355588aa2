/*
 * Plays named frame sequences from a SpriteFrames and draws the current one. _process() passes the
 * frame's time to advance(), which collects it in frame_time_ and steps frame_ whenever a frame's
 * length has passed; _draw() then looks up the picture for animation_ and frame_. Setters that
 * alter the picture call update() to ask for a redraw. Changes of frame and the end of a sequence
 * are announced by signals, whose handlers may change the sprite while advance() is still running.
 */
#include "engine/render/animated_sprite.h"

#include <algorithm>

#include "engine/core/texture.h"
#include "engine/render/canvas_draw.h"
#include "engine/render/sprite_frames.h"

namespace pello {

namespace {
// A frame may not be shorter than this, so a huge speed cannot spin the loop below forever.
constexpr double MIN_FRAME_TIME = 1.0 / 1000.0;
}

AnimatedSprite::AnimatedSprite() = default;

void AnimatedSprite::bind(ClassBinder<AnimatedSprite>& b) {
    b.property("frames", &AnimatedSprite::get_sprite_frames, &AnimatedSprite::set_sprite_frames)
        .property("animation", &AnimatedSprite::get_animation, &AnimatedSprite::set_animation)
        .property("frame", &AnimatedSprite::get_frame, &AnimatedSprite::set_frame)
        .property("speed_scale", &AnimatedSprite::get_speed_scale, &AnimatedSprite::set_speed_scale)
        .property("playing", &AnimatedSprite::is_playing, &AnimatedSprite::set_playing)
        .property("centered", &AnimatedSprite::is_centered, &AnimatedSprite::set_centered)
        .property("offset", &AnimatedSprite::get_offset, &AnimatedSprite::set_offset)
        .property("flip_h", &AnimatedSprite::is_flipped_h, &AnimatedSprite::set_flip_h)
        .property("flip_v", &AnimatedSprite::is_flipped_v, &AnimatedSprite::set_flip_v)
        .method("play", &AnimatedSprite::play, {Variant("")})
        .method("stop", &AnimatedSprite::stop)
        .method("is_playing", &AnimatedSprite::is_playing)
        .signal("frame_changed")
        .signal("animation_finished");
}

void AnimatedSprite::set_sprite_frames(std::shared_ptr<SpriteFrames> frames) {
    frames_ = std::move(frames);
    // Brings the current index into the range of the new frames and restarts the frame's time. It
    // returns early if the index still fits, so the redraw has to be asked for here as well.
    set_frame(frame_);
    update();
}

void AnimatedSprite::set_animation(const std::string& animation) {
    // Asking for the current animation changes nothing, so calling play() with the same name on
    // every step does not keep throwing it back to frame 0.
    if (animation == animation_) return;
    animation_ = animation;
    frame_time_ = 0;
    if (frame_ != 0) {
        frame_ = 0;
        emit_signal("frame_changed");
    }
    update();
}

int AnimatedSprite::get_frame_count() const { return frames_ ? frames_->get_frame_count(animation_) : 0; }

void AnimatedSprite::set_frame(int frame) {
    int count = get_frame_count();
    // With 4 frames, 9 becomes 3 and -2 becomes 0. While there are none to count, 9 is kept, so
    // the index may be set before the frames; set_sprite_frames() clamps it later.
    int clamped = count > 0 ? std::clamp(frame, 0, count - 1) : std::max(frame, 0);
    frame_time_ = 0;
    if (clamped == frame_) return;
    frame_ = clamped;
    emit_signal("frame_changed");
    update();
}

void AnimatedSprite::set_playing(bool playing) { playing_ = playing; }

void AnimatedSprite::play(const std::string& animation) {
    // An empty name, the default for bound calls, resumes the current animation where it stands.
    if (!animation.empty()) set_animation(animation);
    playing_ = true;
}

void AnimatedSprite::set_centered(bool centered) {
    centered_ = centered;
    update();
}
void AnimatedSprite::set_offset(Vector2 offset) {
    offset_ = offset;
    update();
}
void AnimatedSprite::set_flip_h(bool flip) {
    flip_h_ = flip;
    update();
}
void AnimatedSprite::set_flip_v(bool flip) {
    flip_v_ = flip;
    update();
}

void AnimatedSprite::_process(double delta) { advance(delta); }

void AnimatedSprite::advance(double delta) {
    if (!playing_ || !frames_) return;
    const SpriteFrames::Animation* anim = frames_->find(animation_);
    if (!anim || anim->frames.empty()) return;
    double fps = anim->speed * speed_scale_;
    if (fps <= 0) return;
    // A speed of 10 at a scale of 2 makes 20 frames a second, or 0.05 s each. A delta of 0.12 from
    // zero then steps two frames and leaves 0.02 for the next call.
    double frame_length = std::max(1.0 / fps, MIN_FRAME_TIME);
    frame_time_ += delta;
    // Catches up on several frames when delta is long. playing_ is tested each time because a
    // signal handler may have stopped the sprite.
    while (frame_time_ >= frame_length && playing_) {
        frame_time_ -= frame_length;
        // The last frame is also shown for its full length before the sequence wraps or ends.
        if (frame_ >= int(anim->frames.size()) - 1) {
            if (anim->loop) {
                frame_ = 0;
                emit_signal("frame_changed");
                update();
            } else {
                frame_time_ = 0;
                playing_ = false;
            }
            // Sent on every wrap of a looping animation too, not only at a final end. playing_ is
            // already cleared for one that ends, so a handler can call play() and the loop carries
            // on with the new sequence.
            emit_signal("animation_finished");
            // A handler may have switched animation: its frames count from now on.
            anim = frames_ ? frames_->find(animation_) : nullptr;
            if (!anim || anim->frames.empty()) return;
            // The speed may now be zero or negative, which the check at the top no longer covers.
            // The floor of 1e-9 avoids dividing by zero and makes the frame so long that the loop
            // ends.
            frame_length = std::max(1.0 / std::max(anim->speed * speed_scale_, 1e-9), MIN_FRAME_TIME);
        } else {
            ++frame_;
            emit_signal("frame_changed");
            update();
        }
    }
}

void AnimatedSprite::_draw() {
    if (!frames_) return;
    const SpriteFrames::Frame* frame = frames_->get_frame(animation_, frame_);
    if (!frame || !frame->texture) return;
    // A region without area stands for the whole texture.
    Rect2 src = frame->region.has_area() ? frame->region : Rect2({0, 0}, frame->texture->get_size());
    // Rounding half the size down keeps the picture on whole pixels: a 15 x 9 frame with no offset
    // starts at (-7, -4), not (-7.5, -4.5).
    Vector2 origin = offset_ - (centered_ ? (src.size * 0.5).floor() : Vector2());
    CanvasDraw::textured_quad(*this, frame->texture, {origin, src.size}, src, Color(), flip_h_, flip_v_);
}

}  // namespace pello

#pragma once
// AnimatedSprite: shows the frames of a SpriteFrames animation in turn.
//
// While `playing`, the frame advances at the animation's speed (frames per second) times
// `speed_scale`, in the frame step. Reaching past the last frame either wraps to frame 0
// (looping) or stays on the last frame and stops; both emit "animation_finished", so a
// looping animation reports the end of every loop. Every change of frame emits
// "frame_changed". Choosing another animation starts it at frame 0; choosing the one that
// is playing leaves it running. A speed scale of 0 holds the current frame.

#include <memory>
#include <string>

#include "engine/core/node_2d.h"
#include "engine/math/rect2.h"

namespace pello {

class SpriteFrames;

class AnimatedSprite : public Node2D {
    PELLO_CLASS(AnimatedSprite, Node2D)

public:
    AnimatedSprite();
    static void bind(ClassBinder<AnimatedSprite>& b);

    const std::shared_ptr<SpriteFrames>& get_sprite_frames() const { return frames_; }
    void set_sprite_frames(std::shared_ptr<SpriteFrames> frames);
    const std::string& get_animation() const { return animation_; }
    // Starts at frame 0 when the name differs from the current one.
    void set_animation(const std::string& animation);
    int get_frame() const { return frame_; }
    // Clamped to the animation's frames; restarts the frame's time.
    void set_frame(int frame);
    real_t get_speed_scale() const { return speed_scale_; }
    void set_speed_scale(real_t scale) { speed_scale_ = scale; }
    bool is_playing() const { return playing_; }
    void set_playing(bool playing);

    // Plays `animation` (the current one when empty).
    void play(const std::string& animation = "");
    void stop() { playing_ = false; }

    bool is_centered() const { return centered_; }
    void set_centered(bool centered);
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset);
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip);
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip);

    int get_frame_count() const;
    // Advances the animation by `delta` seconds (what the frame step does).
    void advance(double delta);

protected:
    void _process(double delta) override;
    void _draw() override;

private:
    std::shared_ptr<SpriteFrames> frames_;
    std::string animation_ = "default";
    Vector2 offset_;
    real_t speed_scale_ = 1;
    double frame_time_ = 0;  // seconds shown of the current frame
    int frame_ = 0;
    bool playing_ = false;
    bool centered_ = true;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

}  // namespace pello

#pragma once
// GroundPoundStars: the animation of a ground pound's landing, the node StarsAnim of the
// scene classes/player/ground_pound_effect. Its one animation, "GroundPound", throws a fan
// of stars up and out from the point of impact; they slow down and fade, and when the
// animation ends the whole effect (the scene's root) frees itself.
//
// The stars are sprites of the "pound_star" animation in `frames_path`. When that sheet does
// not load the timing runs all the same, so the effect still ends and frees itself.

#include <memory>
#include <string>

#include "engine/core/node_2d.h"

namespace pello {

class SpriteFrames;

class GroundPoundStars : public Node2D {
    PELLO_CLASS(GroundPoundStars, Node2D)
public:
    static constexpr const char* ANIMATION = "GroundPound";
    static constexpr const char* STAR_ANIMATION = "pound_star";
    static constexpr int STAR_COUNT = 5;
    // Seconds from the impact until the effect is gone.
    static constexpr double DURATION = 0.5;
    // How far the stars fly out, pixels.
    static constexpr double SPREAD = 22;

    static void bind(ClassBinder<GroundPoundStars>& b);

    // Starts `animation` ("GroundPound", the only one) from its beginning.
    void play(const std::string& animation);
    bool is_playing() const { return playing_; }

    std::string frames_path = "res://classes/player/effects/effects.frames.json";

protected:
    void _process(double delta) override;

private:
    void add_stars();
    void place_stars();

    double time_ = 0;
    bool playing_ = false;
};

}  // namespace pello

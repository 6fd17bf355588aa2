#pragma once
// Shine: a level's goal. The player touching it is locked and glides to the shine (the
// player's locked step then ends the level), the camera zooms in, both are drawn in front of
// everything, and a cover dims the rest of the view to COVER_ALPHA over about ten frames and
// stays. The shine's shape is removed on the first touch, so it triggers once. Touching it
// also stops Singleton's speedrun timer, as standing in a TimerEnd does.
//
// Parts, found by name and optional: `Cover` (a ColorRect anywhere below the shine) and the
// sound `SFX`. The cover spans twice the window size around its parent, which covers the
// whole view whatever the zoom; the shine's scene draws it at FRONT_Z - 1, so it dims the
// room but not the player and the shine.

#include "engine/core/object_id.h"
#include "engine/physics/area_2d.h"

namespace pello {

class ColorRect;

class Shine : public Area2D {
    PELLO_CLASS(Shine, Area2D)
public:
    // How dark the view gets.
    static constexpr double COVER_ALPHA = 0.63;
    // play_time gained per frame: the dimming takes ten frames.
    static constexpr double FADE_STEP = 0.1;
    // In front of everything (the renderer's highest z).
    static constexpr int FRONT_Z = 4096;

    static void bind(ClassBinder<Shine>& b);

    void _on_body_entered(Object* body);

    // 0 until touched, then grows to 1.
    double play_time = 0;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    ColorRect* cover() const;
    void stop_speedrun_timer();
    Vector2 window_size() const;

    bool collected_ = false;
};

}  // namespace pello

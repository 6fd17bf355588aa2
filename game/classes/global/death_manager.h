#pragma once
// DeathManager: fades the screen to black when the player dies, reloads the room with the
// state captured at the death, and fades back in.
//
// A screen layer above the game and its interface, holding the black cover DeathCover.
// The fade runs in the frame step and counts in sixtieths of a second, so it takes 30 frames
// at 60 frames per second and the same half second at any other rate.

#include "engine/core/canvas_layer.h"

namespace pello {

class CanvasItem;

class DeathManager : public CanvasLayer {
    PELLO_CLASS(DeathManager, CanvasLayer)
public:
    // Frames (at 60 per second) of the fade each way.
    static constexpr double FADE_FRAMES = 30;
    // Above the HUD and menus; below the scene transitions, which cover everything.
    static constexpr int COVER_LAYER = 100;

    DeathManager();
    static void bind(ClassBinder<DeathManager>& b);

    // Captures the player's state with full health and starts the fade. The player calls it
    // on every step while its health stays at 0; repeated calls only repeat the capture.
    void register_player_death(Object& player);

    // Opacity of the cover, 0 to 1.
    double get_opacity() const { return opacity_; }

    bool player_dead = false;

protected:
    void _process(double delta) override;

private:
    CanvasItem* cover() const;
    void apply_cover();

    double opacity_ = 0;
};

}  // namespace pello

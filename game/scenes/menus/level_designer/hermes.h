#pragma once
// Hermes: the designer's mascot, a little figure that walks round the edges of the window
// beside the item pane: up the left edge (edge 0), along the bottom (edge 1), up the right
// edge (edge 2) and round again. Starting a selection makes it hop; when the hop ends it
// turns round and walks the other way, back through the edges in reverse.
//
// It is a child of the designer's interface, so it works in interface pixels and the
// window size is the interface's size. The walking is plain arithmetic on (edge, progress),
// kept in walk() so it can be checked without a window.

#include "game/classes/misc/sheet_sprite.h"

namespace pello {

class Hermes : public SheetSprite {
    PELLO_CLASS(Hermes, SheetSprite)
public:
    static constexpr const char* FRAMES = "res://scenes/menus/level_designer/hermes.frames.json";
    static constexpr const char* ANIMATION = "hop";
    static constexpr real_t EDGE_L_POS = 96;
    static constexpr real_t EDGE_M_POS = 0;
    static constexpr real_t EDGE_R_POS = 0;
    static constexpr real_t CENTRE_OFFSET = 6.5;
    // Pixels per frame at 60 frames per second.
    static constexpr real_t SPEED = 0.2;

    Hermes();
    static void bind(ClassBinder<Hermes>& b);

    // Runs of the edges for a window of `size` interface pixels.
    static real_t edge_v_length(Vector2 size) { return size.y - 22; }
    static real_t edge_h_length(Vector2 size) { return size.x - 80 - 22; }

    // One frame's walk of `step` pixels in a window of `size`, then placing on the edge.
    void walk(real_t step, Vector2 size);

    int edge = 1;
    real_t progress = -1;  // below 0 until the first frame puts it halfway along the bottom
    bool flip = false;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    // Places the figure on its edge; false when progress is outside the edge's run.
    bool place(Vector2 size);
    void on_animation_finished();
    bool started_ = false;
};

}  // namespace pello

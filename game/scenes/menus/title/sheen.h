#pragma once
// Sheen: a textured band over the logo whose texture stays put on screen while the logo
// moves (the offset follows the band's screen position), swaying a few pixels from side to
// side so the shine seems to ripple. One sway takes 400 frames.
//
// The offset carries the texture coordinates far past the picture's edges, so the band
// tiles its picture: on entering the tree a picture that does not repeat is replaced by a
// repeating texture of the band's own over the same pixels (the shared one is left as it is).

#include "engine/render/polygon_2d.h"

namespace pello {

class Sheen : public Polygon2D {
    PELLO_CLASS(Sheen, Polygon2D)
public:
    static constexpr double SWAY = 5;
    static constexpr double SWAY_RATE = 0.01;

    static void bind(ClassBinder<Sheen>& b);

    double q = 0;

protected:
    void _ready() override;
    void _process(double delta) override;
};

}  // namespace pello

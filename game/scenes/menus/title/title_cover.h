#pragma once
// TitleCover: the full-window colour the title opens behind, fading away over one second
// (real time: its opacity falls by the frame time) and then removing itself.

#include "engine/render/color_rect.h"

namespace pello {

class TitleCover : public ColorRect {
    PELLO_CLASS(TitleCover, ColorRect)
public:
    static void bind(ClassBinder<TitleCover>& b);

protected:
    void _process(double delta) override;
};

}  // namespace pello

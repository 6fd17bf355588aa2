#pragma once
// StyleBoxTexture: a nine-patch. The texture's corners are drawn at their own size, its
// edges stretched along one axis and its middle both ways, so one small image frames boxes
// of any size (the dialog box styles, the pause menu frame).

#include <memory>

#include "engine/math/color.h"
#include "engine/ui/style_box.h"

namespace pello {

class Texture;

class StyleBoxTexture : public StyleBox {
    PELLO_CLASS(StyleBoxTexture, StyleBox)

public:
    static void bind(ClassBinder<StyleBoxTexture>& b);

    void draw(CanvasItem& item, const Rect2& rect) const override;

    std::shared_ptr<Texture> texture;
    // Part of the texture to use; empty means all of it.
    Rect2 region;
    // Width of the fixed border of the image, per side, in texture pixels.
    real_t patch_margin_left = 0;
    real_t patch_margin_top = 0;
    real_t patch_margin_right = 0;
    real_t patch_margin_bottom = 0;
    bool draw_center = true;
    Color modulate{1, 1, 1, 1};

    void set_patch_margin_all(real_t m) { patch_margin_left = patch_margin_top = patch_margin_right = patch_margin_bottom = m; }
};

}  // namespace pello

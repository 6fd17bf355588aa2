#pragma once
// NinePatchRect: a framed box of any `size` from a small texture: the four corners keep
// their pixels, the edges stretch (or tile) along one axis and the centre along both. The
// margins are in texture pixels, measured inside `region_rect` (the whole texture when
// empty). Dialog boxes and menu panels use it. A positioned node with a size until the
// interface layer's controls exist.

#include <memory>

#include "engine/core/node_2d.h"
#include "engine/math/rect2.h"

namespace pello {

class Texture;

class NinePatchRect : public Node2D {
    PELLO_CLASS(NinePatchRect, Node2D)

public:
    enum AxisStretch : int { AXIS_STRETCH = 0, AXIS_TILE = 1 };

    static void bind(ClassBinder<NinePatchRect>& b);

    const std::shared_ptr<Texture>& get_texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> texture);
    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size);
    Rect2 get_region_rect() const { return region_; }
    void set_region_rect(Rect2 region);
    int get_margin_left() const { return left_; }
    void set_margin_left(int v);
    int get_margin_top() const { return top_; }
    void set_margin_top(int v);
    int get_margin_right() const { return right_; }
    void set_margin_right(int v);
    int get_margin_bottom() const { return bottom_; }
    void set_margin_bottom(int v);
    bool get_draw_center() const { return draw_center_; }
    void set_draw_center(bool draw);
    AxisStretch get_h_axis_stretch() const { return h_stretch_; }
    void set_h_axis_stretch(AxisStretch mode);
    AxisStretch get_v_axis_stretch() const { return v_stretch_; }
    void set_v_axis_stretch(AxisStretch mode);

protected:
    void _draw() override;

private:
    std::shared_ptr<Texture> texture_;
    Vector2 size_{40, 40};
    Rect2 region_;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    AxisStretch h_stretch_ = AXIS_STRETCH;
    AxisStretch v_stretch_ = AXIS_STRETCH;
    bool draw_center_ = true;
};

}  // namespace pello

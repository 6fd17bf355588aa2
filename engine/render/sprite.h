#pragma once
// Sprite: a texture, or a region of one, drawn at the node: centred on it by default,
// shifted by `offset`, mirrored by the flips. With `hframes` x `vframes` > 1 the picture (or
// region) is a grid of frames and `frame` picks one, left to right, then top to bottom.

#include <memory>

#include "engine/core/node_2d.h"
#include "engine/math/rect2.h"

namespace pello {

class Texture;

class Sprite : public Node2D {
    PELLO_CLASS(Sprite, Node2D)

public:
    static void bind(ClassBinder<Sprite>& b);

    const std::shared_ptr<Texture>& get_texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> texture);
    bool is_centered() const { return centered_; }
    void set_centered(bool centered);
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset);
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip);
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip);
    bool is_region() const { return region_enabled_; }
    void set_region(bool enabled);
    Rect2 get_region_rect() const { return region_rect_; }
    void set_region_rect(Rect2 rect);
    int get_hframes() const { return hframes_; }
    void set_hframes(int n);
    int get_vframes() const { return vframes_; }
    void set_vframes(int n);
    int get_frame() const { return frame_; }
    // Clamped to the frames there are.
    void set_frame(int frame);

    // The drawn rectangle in local coordinates (click areas use it).
    Rect2 get_rect() const;

protected:
    void _draw() override;

private:
    Rect2 source_rect() const;

    std::shared_ptr<Texture> texture_;
    Vector2 offset_;
    Rect2 region_rect_;
    int hframes_ = 1;
    int vframes_ = 1;
    int frame_ = 0;
    bool centered_ = true;
    bool flip_h_ = false;
    bool flip_v_ = false;
    bool region_enabled_ = false;
};

}  // namespace pello

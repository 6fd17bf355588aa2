#pragma once
// TextureRect: a texture laid into a `size` rectangle from the node's position: stretched
// (SCALE), repeated at its own size (TILE: the clouds and hills that scroll by their
// margins), kept at its size at the top-left or centred (KEEP, KEEP_CENTERED), or scaled to
// fit or to cover while keeping its proportions (KEEP_ASPECT..., KEEP_ASPECT_COVERED).
// A positioned node with a size until the interface layer's controls exist.

#include <memory>

#include "engine/core/node_2d.h"

namespace pello {

class Texture;

class TextureRect : public Node2D {
    PELLO_CLASS(TextureRect, Node2D)

public:
    enum StretchMode : int {
        STRETCH_SCALE = 0,
        STRETCH_TILE = 1,
        STRETCH_KEEP = 2,
        STRETCH_KEEP_CENTERED = 3,
        STRETCH_KEEP_ASPECT = 4,
        STRETCH_KEEP_ASPECT_CENTERED = 5,
        STRETCH_KEEP_ASPECT_COVERED = 6,
    };

    static void bind(ClassBinder<TextureRect>& b);

    const std::shared_ptr<Texture>& get_texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> texture);
    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size);
    StretchMode get_stretch_mode() const { return stretch_; }
    void set_stretch_mode(StretchMode mode);
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip);
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip);

protected:
    void _draw() override;

private:
    std::shared_ptr<Texture> texture_;
    Vector2 size_{40, 40};
    StretchMode stretch_ = STRETCH_SCALE;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

}  // namespace pello

#pragma once
// Light2D: a textured light that changes how nearby canvas items are drawn.
//
// The light's texture, centred on the light (plus `offset`) and scaled by `texture_scale`,
// covers an area of its canvas layer. Items in the same layer whose `light_mask` shares a
// bit with `range_item_cull_mask` and whose z lies in the light's z range are affected
// where they overlap that area:
//   MODE_ADD   the item is drawn again, lit by the texture times `color` and `energy`, and
//              added on top (a sheen sweeping across a logo);
//   MODE_SUB   the same, subtracted;
//   MODE_MIX   the light's colour is blended over the item by the texture's alpha;
//   MODE_MASK  the item shows only where the light's texture is opaque (a moving mask).
// A light without a texture does nothing.

#include <memory>

#include "engine/core/node_2d.h"

namespace pello {

class Texture;

class Light2D : public Node2D {
    PELLO_CLASS(Light2D, Node2D)

public:
    enum Mode : int { MODE_ADD = 0, MODE_SUB = 1, MODE_MIX = 2, MODE_MASK = 3 };

    static void bind(ClassBinder<Light2D>& b);

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    const std::shared_ptr<Texture>& get_texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    Vector2 get_texture_offset() const { return offset_; }
    void set_texture_offset(Vector2 offset) { offset_ = offset; }
    real_t get_texture_scale() const { return texture_scale_; }
    void set_texture_scale(real_t scale) { texture_scale_ = scale; }
    Color get_color() const { return color_; }
    void set_color(Color color) { color_ = color; }
    real_t get_energy() const { return energy_; }
    void set_energy(real_t energy) { energy_ = energy; }
    Mode get_mode() const { return mode_; }
    void set_mode(Mode mode) { mode_ = mode; }
    int get_item_cull_mask() const { return cull_mask_; }
    void set_item_cull_mask(int mask) { cull_mask_ = mask; }
    int get_z_range_min() const { return z_min_; }
    void set_z_range_min(int z) { z_min_ = z; }
    int get_z_range_max() const { return z_max_; }
    void set_z_range_max(int z) { z_max_ = z; }

    // Transform from texture pixels to the light's layer (the light's global transform,
    // then offset, scale and centring).
    Transform2D get_texture_transform() const;

private:
    std::shared_ptr<Texture> texture_;
    Vector2 offset_;
    Color color_{1, 1, 1, 1};
    real_t texture_scale_ = 1;
    real_t energy_ = 1;
    Mode mode_ = MODE_ADD;
    int cull_mask_ = 1;
    int z_min_ = -1024;
    int z_max_ = 1024;
    bool enabled_ = true;
};

}  // namespace pello

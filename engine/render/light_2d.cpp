/*
 * Publishes the light's settings as named properties and derives the matrix that places its
 * texture around the node.
 */
#include "engine/render/light_2d.h"

#include "engine/core/texture.h"

namespace pello {

void Light2D::bind(ClassBinder<Light2D>& b) {
    b.property("enabled", &Light2D::is_enabled, &Light2D::set_enabled)
        .property("texture", &Light2D::get_texture, &Light2D::set_texture)
        .property("offset", &Light2D::get_texture_offset, &Light2D::set_texture_offset)
        .property("texture_scale", &Light2D::get_texture_scale, &Light2D::set_texture_scale)
        .property("color", &Light2D::get_color, &Light2D::set_color)
        .property("energy", &Light2D::get_energy, &Light2D::set_energy)
        .property("mode", &Light2D::get_mode, &Light2D::set_mode)
        .property("range_item_cull_mask", &Light2D::get_item_cull_mask, &Light2D::set_item_cull_mask)
        .property("range_z_min", &Light2D::get_z_range_min, &Light2D::set_z_range_min)
        .property("range_z_max", &Light2D::get_z_range_max, &Light2D::set_z_range_max);
}

Transform2D Light2D::get_texture_transform() const {
    Vector2 size = texture_ ? texture_->get_size() : Vector2();
    // Half the scaled size is subtracted to put the texture's centre on the offset: a 64x32
    // texture at scale 2 with no offset starts at (-64, -32), and texel (32, 16) lands on the
    // origin. The offset itself is not multiplied by the scale. Without a texture the size is
    // zero.
    Transform2D local{{texture_scale_, 0}, {0, texture_scale_}, offset_ - size * (texture_scale_ * 0.5)};
    return get_global_transform() * local;
}

}  // namespace pello

/*
 * Builds the texture on the first call and hands out that same one afterwards.
 */
#include "engine/render/placeholder_texture.h"

#include "engine/core/texture.h"

namespace pello {

std::shared_ptr<Texture> PlaceholderTexture::get() {
    static const std::shared_ptr<Texture> texture = Texture::make_placeholder();
    return texture;
}

}  // namespace pello

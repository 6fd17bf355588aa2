#include "engine/render/placeholder_texture.h"

#include "engine/core/texture.h"

namespace pello {

std::shared_ptr<Texture> PlaceholderTexture::get() {
    static const std::shared_ptr<Texture> texture = [] {
        auto image = std::make_shared<Image>(SIZE, SIZE, Color(1, 0, 1, 1));
        auto t = Texture::from_image(image);
        t->repeat = true;
        t->set_resource_name("placeholder");
        return t;
    }();
    return texture;
}

}  // namespace pello

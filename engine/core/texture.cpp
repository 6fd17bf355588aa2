/*
 * Builds textures around a shared Image and lets the pixels leave memory and come back from the
 * file. release_image drops them and sets released_; the next get_image clears that flag and
 * reloads, while width_ and height_ stay put.
 */
#include "engine/core/texture.h"

#include "engine/core/log.h"

namespace pello {

void Texture::bind(ClassBinder<Texture>& b) {
    b.field("filter", &Texture::filter)
        .field("repeat", &Texture::repeat)
        .property_read_only("width", &Texture::get_width)
        .property_read_only("height", &Texture::get_height);
}

std::shared_ptr<Texture> Texture::from_image(std::shared_ptr<Image> image) {
    auto t = std::make_shared<Texture>();
    t->set_image(std::move(image));
    return t;
}

std::shared_ptr<Texture> Texture::make_placeholder() {
    // One magenta image is built on first use and shared by later placeholders.
    static const auto image = std::make_shared<Image>(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, Color(1, 0, 1, 1));
    auto t = from_image(image);
    t->repeat = true;
    t->set_resource_name("placeholder");
    return t;
}

const std::shared_ptr<Image>& Texture::get_image() const {
    if (released_) {
        // Cleared before the load, so a failed read is logged once and later calls return null
        // without retrying. dirty_ is left alone, as the reload asks for no new upload.
        released_ = false;
        auto image = std::make_shared<Image>();
        std::string error;
        if (image->load_png(get_path(), &error))
            image_ = std::move(image);
        else
            log_error("Texture: reading the pixels again: " + error);
    }
    return image_;
}

void Texture::release_image() {
    // get_image reloads with load_png, hence the .png condition.
    if (!image_ || is_placeholder() || get_path().empty() || !get_path().ends_with(".png")) return;
    image_.reset();
    released_ = true;
}

void Texture::set_image(std::shared_ptr<Image> image) {
    released_ = false;
    image_ = std::move(image);
    width_ = image_ ? image_->get_width() : 0;
    height_ = image_ ? image_->get_height() : 0;
    dirty_ = true;
}

void Texture::set_size(int width, int height) {
    if (image_) return;
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    dirty_ = true;
}

}  // namespace pello

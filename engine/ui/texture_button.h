#pragma once
// TextureButton: a button drawn only with images, one per state; a state without its own
// image shows the normal one. Its minimum size is the normal image's size. `click_mask`,
// when set, limits presses to the image's opaque pixels (the touch controls' round buttons).

#include <memory>

#include "engine/ui/base_button.h"

namespace pello {

class Texture;

class TextureButton : public BaseButton {
    PELLO_CLASS(TextureButton, BaseButton)

public:
    TextureButton();
    static void bind(ClassBinder<TextureButton>& b);

    std::shared_ptr<Texture> texture_normal;
    std::shared_ptr<Texture> texture_pressed;
    std::shared_ptr<Texture> texture_hover;
    std::shared_ptr<Texture> texture_disabled;
    std::shared_ptr<Texture> texture_focused;
    // Stretch the image over the whole rectangle instead of drawing it at its own size.
    bool expand = false;
    bool click_mask = false;

    bool has_point(Vector2 point) const override;
    // Call after changing the textures so containers see the new size.
    void textures_changed() { minimum_size_changed(); update(); }

protected:
    Vector2 _get_minimum_size() const override;
    void _draw() override;

private:
    std::shared_ptr<Texture> current() const;
};

}  // namespace pello

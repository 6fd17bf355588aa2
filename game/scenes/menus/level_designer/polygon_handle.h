#pragma once
// PolygonHandle: one round handle of the polygon editor, a 12 x 12 texture button drawn with
// the designer's drag circles (at rest, under the mouse, pressed). It tells the outline
// control of a left press ("button_down", so a point is picked up the moment it is pressed)
// and of a right press ("alt_pressed", which removes the point); it swallows the right
// button's release too, so a right click on a handle does not also end the edit.
//
// While its point is being dragged it shows the pressed circle whatever the mouse does: the
// handle catches up with the mouse a frame late, and would flicker otherwise.

#include <memory>

#include "engine/ui/texture_button.h"

namespace pello {

class PolygonHandle : public TextureButton {
    PELLO_CLASS(PolygonHandle, TextureButton)
public:
    static constexpr const char* TEXTURE_NORMAL = "res://scenes/menus/level_designer/ldui/drag_circle.png";
    static constexpr const char* TEXTURE_HOVER = "res://scenes/menus/level_designer/ldui/drag_circle_hover.png";
    static constexpr const char* TEXTURE_SELECTED = "res://scenes/menus/level_designer/ldui/drag_circle_selected.png";
    // The drawn circle's side; the handle's top-left sits half of it above and left of its point.
    static constexpr int SIZE = 12;

    PolygonHandle();
    static void bind(ClassBinder<PolygonHandle>& b);

    // Off for a handle that offers a point rather than being one: its right clicks then go
    // on to the designer (with a pass-through mouse filter) instead of being swallowed.
    bool takes_right_button = true;

    bool is_selected() const { return selected_; }
    void set_selected(bool selected);
    // Puts the handle's centre on `point`, in the coordinates of its parent.
    void centre_on(Vector2 point);

    // The circle art of one state: the compiled sprite's single frame (its atlas keeps a
    // transparent border, cut away here), or null when the picture cannot be loaded.
    static std::shared_ptr<Texture> load_circle(const char* path);

protected:
    void _gui_input(InputEvent& event) override;

private:
    void apply_textures();
    std::shared_ptr<Texture> normal_;
    std::shared_ptr<Texture> hover_;
    std::shared_ptr<Texture> selected_texture_;
    bool selected_ = false;
};

}  // namespace pello

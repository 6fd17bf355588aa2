#pragma once
// Mopsi: a talking character with colour variants. Its picture's palette-swap material takes
// six colours "color0".."color5": 0 and 1 from the spot preset, 2 to 5 from the skin preset.
// Each Mopsi gets its own copy of the material, so variants side by side keep their colours.
// The picture starts on a frame picked from its position, so a crowd does not bob in step.

#include <string>

#include "game/classes/interactable/interactable_dialog.h"

namespace pello {

class ShaderMaterial;

class Mopsi : public InteractableDialog {
    PELLO_CLASS(Mopsi, InteractableDialog)
public:
    static constexpr int FRAME_SPREAD = 7;

    static void bind(ClassBinder<Mopsi>& b);

    const std::string& get_spot() const { return spot_; }
    // "red", "green", "blue", "yellow" or "purple"; anything else is refused with a warning.
    void set_spot(const std::string& spot);
    int get_skin() const { return skin_; }
    // 0 or 1.
    void set_skin(int skin);
    // The frame the picture starts on for a position.
    static int start_frame(Vector2 position);

protected:
    void _ready() override;

private:
    void write_palette();

    std::string spot_ = "red";
    int skin_ = 0;
    ShaderMaterial* material_ = nullptr;
};

}  // namespace pello

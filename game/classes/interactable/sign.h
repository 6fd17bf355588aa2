#pragma once
// Sign: a dialog interactable whose outline glows as the player comes near, with a sound
// when it is opened.
//
// Glow: the strongest, over the bodies in GlowCheck, of (100 - distance) / 50, at least 0:
// full strength within 50 pixels, gone at 100. The outline's alpha pulses around it
// ((sin(pulse) * 0.25 + 0.5) * glow); `pulse` runs in the frame step. The picture gets its
// own copy of its material so two signs never share a glow.

#include "game/classes/interactable/interactable_dialog.h"

namespace pello {

class Area2D;
class ShaderMaterial;

class Sign : public InteractableDialog {
    PELLO_CLASS(Sign, InteractableDialog)
public:
    static constexpr double GLOW_FULL_DISTANCE = 50;
    static constexpr double GLOW_END_DISTANCE = 100;
    // Pulse phase per frame at 60 frames per second.
    static constexpr double PULSE_RATE = 0.1;

    static void bind(ClassBinder<Sign>& b);

    void _interact_with(PlayerCharacter& body) override;
    // The glow for the bodies near now (0 when disabled).
    double compute_glow() const;
    // Alpha of the outline as last written.
    double get_outline_alpha() const { return outline_alpha_; }

    double pulse = 0;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Area2D* glow_check_ = nullptr;
    ShaderMaterial* material_ = nullptr;
    double outline_alpha_ = 0;
};

}  // namespace pello

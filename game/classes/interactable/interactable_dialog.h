#pragma once
// InteractableDialog: an interactable that says its lines through the HUD's dialog box
// (Main/Player/Camera/HUD/HUDControl/DialogBox) and holds the player in front of it while
// they are read. The box unlocks the player when it closes.

#include <string>
#include <vector>

#include "game/classes/interactable/interactable.h"

namespace pello {

class DialogBox;

class InteractableDialog : public Interactable {
    PELLO_CLASS(InteractableDialog, Interactable)
public:
    static constexpr const char* DIALOG_BOX_PATH = "Player/Camera/HUD/HUDControl/DialogBox";

    static void bind(ClassBinder<InteractableDialog>& b);

    bool _state_check(PlayerCharacter& body) override;
    void _interact_with(PlayerCharacter& body) override;

    // The room's dialog box, or null.
    DialogBox* dialog_box() const;

    std::vector<std::string> lines = {""};
    // Sideways distance at which the player stands to read.
    int x_offset = 0;
    // The picture turns to face the player.
    bool can_pivot = false;
    // The player is shown from behind while reading.
    bool back_sprite = false;
};

}  // namespace pello

#include "game/classes/interactable/interactable_dialog.h"

#include <cmath>

#include "engine/core/class_binder.h"
#include "engine/core/node_2d.h"
#include "engine/core/scene_tree.h"
#include "game/classes/global/singleton.h"
#include "game/classes/player/character_sprite.h"
#include "game/classes/player/player_character.h"
#include "game/gui/dialog_box/dialog_box.h"

namespace pello {

void InteractableDialog::bind(ClassBinder<InteractableDialog>& b) {
    b.field("lines", &InteractableDialog::lines)
        .field("x_offset", &InteractableDialog::x_offset)
        .field("can_pivot", &InteractableDialog::can_pivot)
        .field("back_sprite", &InteractableDialog::back_sprite);
}

bool InteractableDialog::_state_check(PlayerCharacter& body) {
    // A spinning player may read too: the interaction ends the spin. Jumps and falls are the
    // neutral state here, so the floor is asked for as well: a reader locked in mid-air would
    // hang there until the dialog closed. A player already locked (going through a door) is
    // busy: closing a dialog would free it in the middle of the warp.
    const bool state_ok = body.state == PlayerCharacter::NEUTRAL || body.state == PlayerCharacter::SPIN;
    return state_ok && !body.locked && body.sign_frames <= 0 && body.is_on_floor();
}

DialogBox* InteractableDialog::dialog_box() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    return scene ? object_cast<DialogBox>(scene->get_node_or_null(DIALOG_BOX_PATH)) : nullptr;
}

void InteractableDialog::_interact_with(PlayerCharacter& body) {
    Interactable::_interact_with(body);
    DialogBox* box = dialog_box();
    if (!box) {
        // Locking without a box to unlock would strand the player.
        const std::string msg = "InteractableDialog " + get_path().to_string() + ": no dialog box at Main/" +
                                DIALOG_BOX_PATH + ", not opening";
        if (Singleton* s = Singleton::of(*this)) s->log_msg(msg, Singleton::ERROR);
        return;
    }
    const double x = get_global_position().x;
    const double diff = std::round(body.get_global_position().x - x);
    const int side = diff > 0 ? 1 : (diff < 0 ? -1 : 0);
    if (side != 0) {
        body.facing_direction = -side;
        if (can_pivot && sprite_) sprite_->set("flip_h", side == -1);
    }
    body.read_pos_x = x + x_offset * side;
    body.vel = Vector2();
    body.locked = true;
    body.sign_frames = 1;
    if (auto* cs = object_cast<CharacterSprite>(body.get_node_or_null("CharacterGroup/CharacterSprite"))) {
        cs->reading_sign = back_sprite;
    }
    body.start_interaction();
    box->load_lines(lines);
}

}  // namespace pello

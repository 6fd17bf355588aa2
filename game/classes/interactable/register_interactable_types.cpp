/*
 * Hands the interactable classes to ClassDB in one call. InteractableDialog is registered ahead of
 * Sign, and InteractableWarp ahead of Pipe, which derive from them; a new class belongs below its
 * own base.
 */
#include "game/classes/interactable/register_interactable_types.h"

#include "engine/core/class_db.h"
#include "game/classes/interactable/course_door.h"
#include "game/classes/interactable/door.h"
#include "game/classes/interactable/door_double.h"
#include "game/classes/interactable/door_skin.h"
#include "game/classes/interactable/interactable.h"
#include "game/classes/interactable/interactable_dialog.h"
#include "game/classes/interactable/interactable_warp.h"
#include "game/classes/interactable/npc/mopsi/mopsi.h"
#include "game/classes/interactable/pipe.h"
#include "game/classes/interactable/sign.h"

namespace pello {

void register_interactable_types() {
    ClassDB::register_class<Interactable>();
    ClassDB::register_class<InteractableDialog>();
    ClassDB::register_class<Sign>();
    ClassDB::register_class<Mopsi>();
    // Pipe names this class as its parent in PELLO_CLASS, so this line stays above Pipe's.
    ClassDB::register_class<InteractableWarp>();
    ClassDB::register_class<DoorSkin>();
    ClassDB::register_class<Door>();
    ClassDB::register_class<DoorDouble>();
    ClassDB::register_class<CourseDoor>();
    ClassDB::register_class<Pipe>();
}

}  // namespace pello

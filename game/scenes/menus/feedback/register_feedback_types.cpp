/*
 * Registers the form and its two button classes with ClassDB, which must happen before a scene
 * that uses them is loaded.
 */
#include "game/scenes/menus/feedback/register_feedback_types.h"

#include "engine/core/class_db.h"
#include "game/scenes/menus/feedback/feedback.h"
#include "game/scenes/menus/feedback/tickbox.h"
#include "game/scenes/menus/feedback/traffic_button.h"

namespace pello {

void register_feedback_types() {
    ClassDB::register_class<Feedback>();
    ClassDB::register_class<Tickbox>();
    ClassDB::register_class<TrafficButton>();
}

}  // namespace pello

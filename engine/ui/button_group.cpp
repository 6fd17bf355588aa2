/*
 * Keeps the members of a group as object ids and turns them into pointers on each query, so an id
 * that no longer resolves to a button is skipped. Buttons join and leave through the private
 * calls, and pressed() releases the rest.
 */
#include "engine/ui/button_group.h"

#include <algorithm>

#include "engine/core/object_db.h"
#include "engine/ui/base_button.h"

namespace pello {

void ButtonGroup::bind(ClassBinder<ButtonGroup>& b) { b.field("allow_unpress", &ButtonGroup::allow_unpress); }

std::vector<BaseButton*> ButtonGroup::get_buttons() const {
    std::vector<BaseButton*> out;
    for (ObjectId id : members_)
        if (auto* b = ObjectDB::get_as<BaseButton>(id)) out.push_back(b);
    return out;
}

BaseButton* ButtonGroup::get_pressed_button() const {
    for (BaseButton* b : get_buttons())
        if (b->is_pressed()) return b;
    return nullptr;
}

void ButtonGroup::join(BaseButton* b) {
    // Joining twice keeps one entry and the original place in the order.
    if (std::find(members_.begin(), members_.end(), b->get_instance_id()) == members_.end()) {
        members_.push_back(b->get_instance_id());
    }
}

void ButtonGroup::leave(BaseButton* b) { std::erase(members_, b->get_instance_id()); }

void ButtonGroup::pressed(BaseButton* pressed) {
    // Walks a copy, so a signal handler that joins or leaves does not disturb the loop.
    for (BaseButton* b : get_buttons())
        if (b != pressed && b->is_pressed()) b->set_pressed(false);
}

}  // namespace pello

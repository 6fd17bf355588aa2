#pragma once
// ButtonGroup: toggle buttons of which at most one is pressed (the pause menu's tabs, the
// options' radio choices). Pressing one releases the others. With `allow_unpress` the pressed
// one can be released by pressing it again, leaving none pressed.

#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/resource.h"

namespace pello {

class BaseButton;

class ButtonGroup : public Resource {
    PELLO_CLASS(ButtonGroup, Resource)

public:
    static void bind(ClassBinder<ButtonGroup>& b);

    // Live members, in joining order.
    std::vector<BaseButton*> get_buttons() const;
    BaseButton* get_pressed_button() const;
    bool allow_unpress = false;

private:
    friend class BaseButton;
    void join(BaseButton* b);
    void leave(BaseButton* b);
    // `b` was pressed: release the others.
    void pressed(BaseButton* b);

    std::vector<ObjectId> members_;
};

}  // namespace pello

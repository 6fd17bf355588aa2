/*
 * Runs a box's break sequence by polling the frame number after each base update. first_frame is
 * armed once an animation has advanced, so a low frame seen after that means it has looped.
 */
#include "game/classes/pickup/aquapak_box/box_break_sprite.h"

#include <string>
#include <string_view>

#include "engine/core/class_binder.h"

namespace pello {

namespace {
constexpr std::string_view BOUNCE = "bounce_";
}

void BoxBreakSprite::bind(ClassBinder<BoxBreakSprite>& b) {
    b.field("first_frame", &BoxBreakSprite::first_frame, PropertyUsage::NONE);
}

void BoxBreakSprite::_ready() {
    SheetSprite::_ready();
    set_frame(0);
}

void BoxBreakSprite::_process(double delta) {
    SheetSprite::_process(delta);
    const std::string& anim = get_animation();
    const int frame = get_frame();
    if (anim.starts_with(BOUNCE)) {
        if (frame > BOUNCE_LAST_FRAME) {
            first_frame = true;
        } else if (first_frame) {
            // Cleared so that the open animation must itself leave frame 0 before a return there
            // counts as its end. "bounce_hover" leads to "open_hover".
            first_frame = false;
            play("open_" + anim.substr(BOUNCE.size()));
        }
        return;
    }
    if (frame > 0) {
        first_frame = true;
    } else if (first_frame) {
        queue_free();
    }
}

}  // namespace pello

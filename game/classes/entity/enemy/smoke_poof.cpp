#include "game/classes/entity/enemy/smoke_poof.h"

#include "engine/core/class_binder.h"
#include "engine/render/sprite_frames.h"

namespace pello {

void SmokePoof::bind(ClassBinder<SmokePoof>& /*b*/) {}

void SmokePoof::_ready() {
    SheetSprite::_ready();
    connect("animation_finished", this, [this](const Array&) { queue_free(); });
    // Without frames nothing would ever finish: go at once rather than linger unseen.
    if (!get_sprite_frames() || get_frame_count() == 0) {
        queue_free();
        return;
    }
    set_frame(0);
    play();
}

}  // namespace pello

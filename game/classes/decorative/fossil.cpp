/*
 * Picks the fossil's frame once, on entering the level, from the game's shared generator.
 */
#include "game/classes/decorative/fossil.h"

#include "engine/core/class_binder.h"
#include "engine/core/random.h"
#include "game/classes/global/singleton.h"

namespace pello {

void Fossil::bind(ClassBinder<Fossil>& /*b*/) {}

void Fossil::_ready() {
    SheetSprite::_ready();
    Singleton* singleton = Singleton::of(*this);
    if (!singleton) return;  // the designer's preview: the first fossil
    Random& rng = singleton->rng;
    int frame = int(rng.randi_range(0, FRAMES - 1));
    // In the yellow set frame 2 survives with chance 1/3 * 1/5 = 1/15; frames 0 and 1 share the
    // rest, 7/15 each.
    if (get_animation() == "yellow" && frame == RARE_FRAME && rng.randi_range(1, RARE_KEEP_CHANCE) != 1) {
        frame = int(rng.randi_range(0, RARE_FRAME - 1));
    }
    set_playing(false);
    set_frame(frame);
}

}  // namespace pello

/*
 * Registers eleven solid classes with ClassDB in one call.
 */
#include "game/classes/solid/register_solid_types.h"

#include "engine/core/class_db.h"
#include "game/classes/solid/breakable_box/box_particle.h"
#include "game/classes/solid/breakable_box/breakable_box.h"
#include "game/classes/solid/log_fall/log_fall.h"
#include "game/classes/solid/moving_platform/moving_platform.h"
#include "game/classes/solid/moving_platform/moving_platform_pivot.h"
#include "game/classes/solid/rotating_block/rotating_block.h"
#include "game/classes/solid/static_solid/big_rock.h"
#include "game/classes/solid/static_solid/static_solid.h"
#include "game/classes/solid/static_solid/wooden_platform.h"
#include "game/classes/solid/telescoping/telescoping.h"
#include "game/classes/solid/telescoping/tipping_log.h"

namespace pello {

// A new solid needs its header and a line here before a scene file can name it. MovingPlatform and
// BoxParticle belong in the list even if no level places them directly: MovingPlatformPivot and
// BreakableBox load scenes for them at run time and cast the result to these types, logging an
// error and stopping the spawn if the cast fails.
void register_solid_types() {
    ClassDB::register_class<MovingPlatform>();
    ClassDB::register_class<MovingPlatformPivot>();
    ClassDB::register_class<RotatingBlock>();
    ClassDB::register_class<LogFall>();
    ClassDB::register_class<Telescoping>();
    ClassDB::register_class<TippingLog>();
    ClassDB::register_class<StaticSolid>();
    ClassDB::register_class<BigRock>();
    ClassDB::register_class<WoodenPlatform>();
    ClassDB::register_class<BreakableBox>();
    ClassDB::register_class<BoxParticle>();
}

}  // namespace pello

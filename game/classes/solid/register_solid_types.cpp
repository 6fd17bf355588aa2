#include "game/classes/solid/register_solid_types.h"

#include "engine/core/class_db.h"
#include "game/classes/decorative/auto_play_sprite.h"
#include "game/classes/decorative/butterfly.h"
#include "game/classes/decorative/fossil.h"
#include "game/classes/dejitter_group/dejitter_group.h"
#include "game/classes/entity/enemy/klonder/klonder.h"
#include "game/classes/entity/passive/glidra/glidra.h"
#include "game/classes/ride_area/ride_area.h"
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
#include "game/classes/zone/death_plane.h"
#include "game/classes/zone/safety_net.h"
#include "game/classes/zone/timer_end.h"

namespace pello {

void register_solid_types() {
    ClassDB::register_class<RideArea>();
    ClassDB::register_class<DejitterGroup>();
    ClassDB::register_class<SafetyNet>();
    ClassDB::register_class<DeathPlane>();
    ClassDB::register_class<TimerEnd>();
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
    ClassDB::register_class<Klonder>();
    ClassDB::register_class<Glidra>();
    ClassDB::register_class<AutoPlaySprite>();
    ClassDB::register_class<Butterfly>();
    ClassDB::register_class<Fossil>();
}

}  // namespace pello

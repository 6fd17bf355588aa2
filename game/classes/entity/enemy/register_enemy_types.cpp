/*
 * Hands the enemy classes to ClassDB in one flat list with no conditions, so a new kind needs both
 * its header and a line here before scene files can name it.
 */
#include "game/classes/entity/enemy/register_enemy_types.h"

#include "engine/core/class_db.h"
#include "game/classes/entity/enemy/entity_enemy.h"
#include "game/classes/entity/enemy/entity_enemy_walk.h"
#include "game/classes/entity/enemy/glubfin/glubfin.h"
#include "game/classes/entity/enemy/grubbet/grubbet.h"
#include "game/classes/entity/enemy/kablit/explosion.h"
#include "game/classes/entity/enemy/kablit/kablit.h"
#include "game/classes/entity/enemy/klonder/klonder.h"
#include "game/classes/entity/enemy/smoke_poof.h"
#include "game/classes/entity/enemy/tortel/paratortel.h"
#include "game/classes/entity/enemy/tortel/tortel.h"
#include "game/classes/entity/enemy/tortel/tortel_shell.h"

namespace pello {

void register_enemy_types() {
    ClassDB::register_class<SmokePoof>();
    // Bases stand before what derives from them: EntityEnemy, then EntityEnemyWalk, then Tortel,
    // which extends the walker.
    ClassDB::register_class<EntityEnemy>();
    ClassDB::register_class<EntityEnemyWalk>();
    ClassDB::register_class<Grubbet>();
    ClassDB::register_class<Kablit>();
    ClassDB::register_class<Glubfin>();
    ClassDB::register_class<Explosion>();
    ClassDB::register_class<Tortel>();
    ClassDB::register_class<TortelShell>();
    ClassDB::register_class<Paratortel>();
    ClassDB::register_class<Klonder>();
}

}  // namespace pello

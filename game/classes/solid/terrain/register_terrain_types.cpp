/*
 * Registers the three terrain classes alone, without the water ones; the call must come before
 * loading a scene that names them.
 */
#include "game/classes/solid/terrain/register_terrain_types.h"

#include "engine/core/class_db.h"
#include "game/classes/solid/terrain/terrain_decorations.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/classes/solid/terrain/terrain_top_edges.h"

namespace pello {

void register_terrain_types() {
    ClassDB::register_class<TerrainPolygon>();
    ClassDB::register_class<TerrainDecorations>();
    ClassDB::register_class<TerrainTopEdges>();
}

}  // namespace pello

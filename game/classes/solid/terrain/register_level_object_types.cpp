/*
 * Registers the terrain and water classes in one call, which must come before loading a scene or
 * level that names them. The three terrain classes are those `register_terrain_types` registers,
 * so this covers that call too.
 */
#include "game/classes/solid/terrain/register_level_object_types.h"

#include "engine/core/class_db.h"
#include "game/classes/solid/terrain/terrain_decorations.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/classes/solid/terrain/terrain_top_edges.h"
#include "game/classes/water/water_detection_area.h"
#include "game/classes/water/water_viewport.h"

namespace pello {

void register_level_object_types() {
    ClassDB::register_class<TerrainPolygon>();
    ClassDB::register_class<TerrainDecorations>();
    ClassDB::register_class<TerrainTopEdges>();
    ClassDB::register_class<WaterViewport>();
    ClassDB::register_class<WaterDetectionArea>();
}

}  // namespace pello

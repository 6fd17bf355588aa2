/*
 * Turns queued cap entries into pieces and paints them with the parent polygon's tiles. Painting
 * reads the stored pieces, so a changed queue or colour shows after the next redraw.
 */
#include "game/classes/solid/terrain/terrain_top_edges.h"

#include "engine/core/texture.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/classes/solid/terrain/terrain_sprite_sheet.h"

namespace pello {

void TerrainTopEdges::bind(ClassBinder<TerrainTopEdges>&) {}

void TerrainTopEdges::redraw(const TerrainPolygon& terrain) {
    // The pieces are rebuilt from nothing while the queue stays, so a second redraw doesn't double
    // the caps.
    pieces_.clear();
    Color color = terrain.get_piece_color();
    for (const CapEntry& entry : segment_queue) {
        std::vector<TerrainPiece> cap = TerrainCap::pieces(entry, terrain.get_polygon(), color);
        pieces_.insert(pieces_.end(), cap.begin(), cap.end());
    }
    update();
}

void TerrainTopEdges::_draw() {
    auto* terrain = object_cast<TerrainPolygon>(get_parent());
    if (!terrain) return;
    const double tile = TerrainSpriteSheet::TILE_SIZE;
    for (const TerrainPiece& p : pieces_) {
        if (p.points.size() < 3) continue;
        std::vector<Vector2> uvs;
        // Tile pixels become texture fractions: 48 / 32 = 1.5 tiles.
        for (Vector2 uv : p.uvs) uvs.push_back(uv / tile);
        draw_polygon(p.points, {p.color}, uvs, terrain->get_tile(p.tile));
    }
}

}  // namespace pello

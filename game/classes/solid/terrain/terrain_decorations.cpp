/*
 * Turns a terrain's outline into a list of textured pieces and paints them. `redraw` rebuilds
 * everything: it sets the body, sorts the outline into top, bottom and side runs, records each
 * run's pieces, and passes the outline to the collision polygon. `_draw` then paints from the
 * stored list, so a changed outline or colour shows after another `redraw`. Along the way the top
 * runs fill the cap layer's queue.
 */
#include "game/classes/solid/terrain/terrain_decorations.h"

#include <algorithm>

#include "engine/core/texture.h"
#include "engine/physics/collision_polygon_2d.h"
#include "game/classes/solid/terrain/band_piece.h"
#include "game/classes/solid/terrain/terrain_bands.h"
#include "game/classes/solid/terrain/terrain_cap.h"
#include "game/classes/solid/terrain/terrain_edge_runs.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/classes/solid/terrain/terrain_sprite_sheet.h"
#include "game/classes/solid/terrain/terrain_top_edges.h"

namespace pello {

namespace {

// Side bands lie beneath the top and bottom bands.
constexpr int SIDE_LAYER = 1;
constexpr int BAND_LAYER = 2;

TerrainPiece piece_of(const BandPiece& record, TerrainTile tile, Color color, int layer) {
    return {record.vertices, record.uvs(), tile, color, layer};
}

}  // namespace

void TerrainDecorations::bind(ClassBinder<TerrainDecorations>&) {}

void TerrainDecorations::redraw(TerrainPolygon& terrain) {
    // Old pieces must go first, since `add_full` appends to the list.
    remove_all_children();
    if (Polygon2D* body = terrain.get_body()) {
        body->set_texture(terrain.get_tile(TerrainTile::BODY));
        body->set_polygon(terrain.get_polygon());
        body->set_color(terrain.get_piece_color());
    }
    TerrainTopEdges* caps = terrain.get_top_edges();
    add_full(terrain, caps);
    // Comes after `add_full`, which has just emptied and refilled the cap queue for the current
    // outline.
    if (caps) caps->redraw(terrain);
    if (CollisionPolygon2D* collision = terrain.get_collision()) collision->set_polygon(terrain.get_polygon());
    update();
}

// Empties the list of recorded pieces; no child node is touched.
void TerrainDecorations::remove_all_children() {
    pieces_.clear();
    update();
}

void TerrainDecorations::add_full(TerrainPolygon& terrain, TerrainTopEdges* caps) {
    // Without this the caps of the previous outline would stay queued beside the new ones.
    if (caps) caps->segment_queue.clear();
    TerrainEdgeRuns runs(terrain.get_polygon(), terrain.get_edge_type_overrides(), terrain.max_deviation);
    // A run of fewer than two points has no segment to carry a band, here and in the two loops
    // below.
    for (const auto& run : runs.directional_runs(terrain.get_up_direction(), TOP))
        if (run.size() >= 2) draw_top_from_connected_lines(run, terrain, caps);
    for (const auto& run : runs.directional_runs(terrain.get_down_direction(), BOTTOM))
        if (run.size() >= 2) draw_bottom_from_connected_lines(run, terrain);
    for (const auto& run : runs.side_runs())
        if (run.size() >= 2) draw_edges_from_connected_lines(run, terrain);
}

void TerrainDecorations::draw_top_from_connected_lines(const std::vector<Vector2>& points, TerrainPolygon& terrain,
                                                       TerrainTopEdges* caps) {
    std::vector<BandPiece> records = TerrainBands::top_band(points);
    if (records.empty()) return;
    // The first and last records of a top band are quads, as wedges come between two quads, so
    // each cap sits against a straight piece. A run of one segment queues the same record for both
    // ends.
    if (caps) caps->segment_queue.push_back({true, records.front()});
    Color color = terrain.get_piece_color();
    for (const BandPiece& r : records) {
        pieces_.push_back(piece_of(r, TerrainTile::TOP, color, BAND_LAYER));
        // The shade follows its own tile in the list and so is painted over it, but under the next
        // record. A run of three points with one wedge makes 3 records and 6 pieces, or 3 when
        // shallow.
        if (!terrain.shallow) pieces_.push_back(piece_of(r, TerrainTile::TOP_SHADE, color, BAND_LAYER));
    }
    if (caps) caps->segment_queue.push_back({false, records.back()});
}

void TerrainDecorations::draw_bottom_from_connected_lines(const std::vector<Vector2>& points,
                                                          const TerrainPolygon& terrain) {
    Color color = terrain.get_piece_color();
    for (const BandPiece& r : TerrainBands::plain_band(points))
        pieces_.push_back(piece_of(r, TerrainTile::BOTTOM, color, BAND_LAYER));
}

void TerrainDecorations::draw_edges_from_connected_lines(const std::vector<Vector2>& points,
                                                         const TerrainPolygon& terrain) {
    Color color = terrain.get_piece_color();
    for (const BandPiece& r : TerrainBands::plain_band(points))
        pieces_.push_back(piece_of(r, TerrainTile::EDGE, color, SIDE_LAYER));
}

void TerrainDecorations::_draw() {
    auto* terrain = object_cast<TerrainPolygon>(get_parent());
    if (!terrain) return;
    const double tile = TerrainSpriteSheet::TILE_SIZE;
    // The list is in the order the runs were found, so one pass per layer puts the sides
    // underneath; within a layer the recorded order holds.
    for (int layer : {SIDE_LAYER, BAND_LAYER}) {
        for (const TerrainPiece& p : pieces_) {
            // Fewer than three points make no polygon.
            if (p.layer != layer || p.points.size() < 3) continue;
            std::vector<Vector2> uvs;
            uvs.reserve(p.uvs.size());
            // Pixels become tile units: a piece 64 pixels long runs from u 0 to 2.
            for (Vector2 uv : p.uvs) uvs.push_back(uv / tile);
            // The texture is looked up at each draw, while the colour is the one recorded by
            // `redraw`.
            draw_polygon(p.points, {p.color}, uvs, terrain->get_tile(p.tile));
        }
    }
}

}  // namespace pello

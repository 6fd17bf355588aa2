#pragma once
// TerrainPolygon: a piece of solid ground given by one closed outline, screen-clockwise
// (walking from each vertex to the next, the outside lies on the left).
//
// The node's own outline is the data; what is seen and touched is built from it, whole, on
// every redraw (entering the level, setting the outline, set_glowing), by its layers:
//   Body          the fill, textured with the body tile
//   Decorations   the bands along the edges (side, top with joint wedges, bottom)
//   TopEdges      the square caps at both ends of every run of top edges
//   Static/Collision  the solid the player walks on; its collision layer carries the
//                 terrain kind (bits 16 to 23), set per terrain scene
// Layers missing from the scene are made on the first redraw, so a terrain polygon made in
// code works as well as one loaded from `classes/solid/terrain/terrain_polygon`.
//
// All seven tiles come from one sprite sheet. The tile textures belong to the polygon and
// are refilled in place when the sheet changes, so every piece shows the new tiles at once.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/variant.h"
#include "engine/render/polygon_2d.h"
#include "game/classes/solid/terrain/edge_type.h"
#include "game/classes/solid/terrain/terrain_tile.h"

namespace pello {

class CollisionPolygon2D;
class StaticBody2D;
class TerrainDecorations;
class TerrainTopEdges;
class Texture;

class TerrainPolygon : public Polygon2D {
    PELLO_CLASS(TerrainPolygon, Polygon2D)

public:
    static constexpr int DEFAULT_MAX_DEVIATION = 60;

    TerrainPolygon();
    ~TerrainPolygon() override;
    static void bind(ClassBinder<TerrainPolygon>& b);

    // Sets the outline and redraws (once inside the tree; entering it redraws anyway).
    void set_polygon(std::vector<Vector2> polygon);

    const std::shared_ptr<Texture>& get_texture_spritesheet() const { return spritesheet_; }
    // Keeps the sheet and cuts the tiles from it.
    void set_texture_spritesheet(std::shared_ptr<Texture> sheet);
    // Refills the seven tile textures from the sheet (`update_spritesheets`).
    void update_spritesheets();
    const std::shared_ptr<Texture>& get_tile(TerrainTile tile) const { return tiles_[size_t(tile)]; }

    Vector2 get_up_direction() const { return up_direction_; }
    // Also turns the down direction to the opposite.
    void set_up_direction(Vector2 up);
    Vector2 get_down_direction() const { return down_direction_; }
    // The down direction follows the up direction alone; assigning it does nothing.
    void set_null(Vector2) {}

    // Greatest angle, in degrees, between an edge's normal and the up (down) direction for
    // the edge to count as a top (bottom); the bound is inclusive.
    int max_deviation = DEFAULT_MAX_DEVIATION;
    // Selected in the designer: everything in shallow_color, no top shading.
    bool shallow = false;
    Color shallow_color{1, 1, 1, 0.5f};
    // Segment index -> EdgeType, overriding the angle rule.
    Dictionary edge_types;
    // Property values kept for the level designer.
    Dictionary properties;
    // Material number of a level file's polygon record; the drawing does not read it.
    uint32_t terrain_material = 0;

    // The selection glow: sets `shallow` and redraws.
    void set_glowing(bool on);
    // Rebuilds the fill, bands, caps and collision from the outline now.
    void redraw();

    // `edge_types` as segment index -> type; entries that are not a valid type are left out
    // (and logged).
    std::map<int, EdgeType> get_edge_type_overrides() const;
    // Opaque white, or shallow_color while shallow.
    Color get_piece_color() const;

    // The layers; null before the first redraw or entering the tree for a polygon made in code.
    Polygon2D* get_body() const;
    TerrainDecorations* get_decorations() const;
    TerrainTopEdges* get_top_edges() const;
    StaticBody2D* get_static_body() const;
    CollisionPolygon2D* get_collision() const;

protected:
    void _enter_tree() override;
    // The outline is only data: the layers draw.
    void _draw() override {}

private:
    void ensure_layers();

    std::shared_ptr<Texture> spritesheet_;
    std::array<std::shared_ptr<Texture>, size_t(TerrainTile::COUNT)> tiles_;
    Vector2 up_direction_{0, -1};
    Vector2 down_direction_{0, 1};
};

}  // namespace pello

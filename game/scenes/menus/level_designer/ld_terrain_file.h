#pragma once
// LdTerrainFile: a polygon of the level being edited as the level file sees it: a terrain
// polygon (TerrainPolygon, with its material) or a water body or camera area (LdPolygon).
//
// Writing wraps an existing polygon without owning it. Reading collects what the record
// says (kind, material, drawing order, outline) and makes the polygon when the designer
// takes it (`release`), since which object it is depends on all of that.

#include <functional>
#include <memory>
#include <vector>

#include "game/classes/serializers/level_file_terrain.h"

namespace pello {

class Polygon2D;

class LdTerrainFile : public LevelFileTerrain {
public:
    // Makes the designer's object for a kind and material.
    using Factory = std::function<std::unique_ptr<Polygon2D>(PolygonKind, uint32_t material)>;

    // Wraps a polygon of the level (a TerrainPolygon or an LdPolygon).
    explicit LdTerrainFile(Polygon2D* polygon);
    // Collects a record read from a file.
    explicit LdTerrainFile(Factory factory);
    ~LdTerrainFile() override;

    Polygon2D* get_polygon() const { return polygon_; }
    // The polygon made from the record read, handed over; null when the adapter wraps one.
    std::unique_ptr<Polygon2D> release();

    const std::vector<Vector2>& get_outline() const override;
    void set_outline(std::vector<Vector2> outline) override;
    Vector2 get_level_position() const override;
    int get_drawing_order() const override;
    void set_drawing_order(int z_index) override;
    void set_terrain_material(uint32_t material) override;
    uint32_t get_terrain_material() const override;
    PolygonKind get_polygon_kind() const override;
    void set_polygon_kind(PolygonKind kind) override;

    // What a polygon of the level is.
    static PolygonKind kind_of(const Polygon2D& polygon);

private:
    Polygon2D* polygon_ = nullptr;
    Factory factory_;
    std::vector<Vector2> outline_;
    PolygonKind kind_ = PolygonKind::TERRAIN;
    uint32_t material_ = 0;
    int z_index_ = 0;
};

}  // namespace pello

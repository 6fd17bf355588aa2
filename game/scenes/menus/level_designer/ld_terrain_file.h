#pragma once
// LdTerrainFile: a terrain polygon as the level file sees it. Writing wraps the polygons of
// the terrain container without owning them; reading gets a new polygon that the adapter
// owns until the designer takes it into the level (release()).

#include <memory>
#include <vector>

#include "game/classes/serializers/level_file_terrain.h"

namespace pello {

class TerrainPolygon;

class LdTerrainFile : public LevelFileTerrain {
public:
    explicit LdTerrainFile(TerrainPolygon* polygon) : polygon_(polygon) {}
    explicit LdTerrainFile(std::unique_ptr<TerrainPolygon> polygon);
    ~LdTerrainFile() override;

    TerrainPolygon* get_polygon() const { return polygon_; }
    // The owned polygon, handed over; null when the adapter only wraps one.
    std::unique_ptr<TerrainPolygon> release();

    const std::vector<Vector2>& get_outline() const override;
    void set_outline(std::vector<Vector2> outline) override;
    Vector2 get_level_position() const override;
    int get_drawing_order() const override;
    void set_drawing_order(int z_index) override;
    void set_terrain_material(uint32_t material) override;

private:
    std::unique_ptr<TerrainPolygon> owned_;
    TerrainPolygon* polygon_ = nullptr;
};

}  // namespace pello

#pragma once
// A terrain polygon as the level file reads and writes it. The terrain polygon object (or an
// adapter around it) implements this.

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"
#include "game/classes/serializers/level_settings.h"

namespace pello {

class LevelFileTerrain {
public:
    virtual ~LevelFileTerrain() = default;

    // Outline in the object's own coordinates.
    virtual const std::vector<Vector2>& get_outline() const = 0;
    virtual void set_outline(std::vector<Vector2> outline) = 0;
    // Where the object stands in the level; the file stores position + vertex.
    virtual Vector2 get_level_position() const = 0;
    virtual int get_drawing_order() const = 0;  // the z index
    virtual void set_drawing_order(int z_index) = 0;
    virtual void set_terrain_material(uint32_t material) = 0;
    virtual uint32_t get_terrain_material() const { return 0; }
    // Terrain, water or camera area; a version 0 file holds only terrain.
    virtual PolygonKind get_polygon_kind() const { return PolygonKind::TERRAIN; }
    virtual void set_polygon_kind(PolygonKind) {}
};

}  // namespace pello

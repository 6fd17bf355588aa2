#include "game/scenes/menus/level_designer/ld_terrain_file.h"

#include "game/classes/solid/terrain/terrain_polygon.h"

namespace pello {

LdTerrainFile::LdTerrainFile(std::unique_ptr<TerrainPolygon> polygon)
    : owned_(std::move(polygon)), polygon_(owned_.get()) {}

LdTerrainFile::~LdTerrainFile() = default;

std::unique_ptr<TerrainPolygon> LdTerrainFile::release() { return std::move(owned_); }

const std::vector<Vector2>& LdTerrainFile::get_outline() const { return polygon_->get_polygon(); }

void LdTerrainFile::set_outline(std::vector<Vector2> outline) { polygon_->set_polygon(std::move(outline)); }

// The file keeps vertices in level coordinates: a polygon read back stands at the origin
// of its container with the same vertices, so it is seen at the same place.
Vector2 LdTerrainFile::get_level_position() const { return polygon_->get_position(); }

int LdTerrainFile::get_drawing_order() const { return polygon_->get_z_index(); }

void LdTerrainFile::set_drawing_order(int z_index) { polygon_->set_z_index(z_index); }

void LdTerrainFile::set_terrain_material(uint32_t material) { polygon_->terrain_material = material; }

}  // namespace pello

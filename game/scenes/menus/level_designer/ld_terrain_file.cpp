/*
 * Serves one level polygon to the level file code in one of two ways, fixed by the constructor
 * used. With a wrapped polygon the getters read that object, and the setters fill only fields
 * those getters ignore. With a factory the setters gather a record, which the getters return until
 * release turns it into a polygon.
 */
#include "game/scenes/menus/level_designer/ld_terrain_file.h"

#include "game/classes/ld_item/ld_polygon.h"
#include "game/classes/solid/terrain/terrain_polygon.h"

namespace pello {

LdTerrainFile::LdTerrainFile(Polygon2D* polygon) : polygon_(polygon) {}

LdTerrainFile::LdTerrainFile(Factory factory) : factory_(std::move(factory)) {}

LdTerrainFile::~LdTerrainFile() = default;

PolygonKind LdTerrainFile::kind_of(const Polygon2D& polygon) {
    if (auto* p = dynamic_cast<const LdPolygon*>(&polygon)) return p->get_kind();
    return PolygonKind::TERRAIN;
}

std::unique_ptr<Polygon2D> LdTerrainFile::release() {
    if (polygon_ || !factory_) return nullptr;
    std::unique_ptr<Polygon2D> made = factory_(kind_, material_);
    if (!made) return nullptr;
    made->set_z_index(z_index_);
    if (auto* terrain = dynamic_cast<TerrainPolygon*>(made.get())) {
        terrain->terrain_material = material_;
        // The outline is moved out, so release can hand over a gathered record only once.
        terrain->set_polygon(std::move(outline_));
    } else {
        made->set_polygon(std::move(outline_));
    }
    return made;
}

const std::vector<Vector2>& LdTerrainFile::get_outline() const { return polygon_ ? polygon_->get_polygon() : outline_; }

void LdTerrainFile::set_outline(std::vector<Vector2> outline) { outline_ = std::move(outline); }

// The file keeps vertices in level coordinates: a polygon read back stands at the origin
// of its container with the same vertices, so it is seen at the same place.
Vector2 LdTerrainFile::get_level_position() const { return polygon_ ? polygon_->get_position() : Vector2(); }

int LdTerrainFile::get_drawing_order() const { return polygon_ ? polygon_->get_z_index() : z_index_; }

void LdTerrainFile::set_drawing_order(int z_index) { z_index_ = z_index; }

void LdTerrainFile::set_terrain_material(uint32_t material) { material_ = material; }

uint32_t LdTerrainFile::get_terrain_material() const {
    // The cast gives null both for no polygon and for one of another type; the next line tells
    // them apart, with 0 for a wrapped water body or camera area.
    if (auto* terrain = dynamic_cast<const TerrainPolygon*>(polygon_)) return terrain->terrain_material;
    return polygon_ ? 0 : material_;
}

PolygonKind LdTerrainFile::get_polygon_kind() const { return polygon_ ? kind_of(*polygon_) : kind_; }

void LdTerrainFile::set_polygon_kind(PolygonKind kind) { kind_ = kind; }

}  // namespace pello

/*
 * Holds the outline, colours, edge overrides and tile textures of a ground polygon, and has child
 * layers build the visible and solid parts from them. A redraw first creates missing layers, then
 * passes the polygon to the decoration layer. An outline set outside the tree is just stored,
 * since _enter_tree redraws. The tile textures are made once, in the constructor, and later sheets
 * change their pixels rather than the texture objects.
 */
#include "game/classes/solid/terrain/terrain_polygon.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/physics/collision_polygon_2d.h"
#include "engine/physics/static_body_2d.h"
#include "game/classes/solid/terrain/terrain_decorations.h"
#include "game/classes/solid/terrain/terrain_sprite_sheet.h"
#include "game/classes/solid/terrain/terrain_top_edges.h"

namespace pello {

namespace {

// Shown until a sheet is sliced: the same loud magenta as a picture that failed to load.
constexpr Color UNSLICED_TILE{1, 0, 1, 1};

// Null comes back both for a missing child and for one of another class, so callers test the
// result.
template <class T>
T* child_as(const Node& parent, const char* name) {
    return object_cast<T>(parent.get_node_or_null(NodePath(name)));
}

template <class T>
T* make_child(Node& parent, const char* name) {
    auto node = std::make_unique<T>();
    node->set_name(name);
    return parent.add_child(std::move(node));
}

// Segment indices come as integers from code and level files, and as text keys from scene
// files whose dictionaries are written with string keys.
std::optional<int64_t> segment_index(const Variant& key) {
    if (key.type() == Variant::INT) return key.as_int();
    // A real key of 2.0 names segment 2, while 2.5 equals no integer and is refused.
    if (key.type() == Variant::REAL && key.as_real() == double(key.as_int())) return key.as_int();
    if (key.type() == Variant::STRING) {
        std::optional<Variant> parsed = Variant::parse(key.as_string());
        // The text "3" gives 3; text that parses to another type, or not at all, is refused.
        if (parsed && parsed->type() == Variant::INT) return parsed->as_int();
    }
    return std::nullopt;
}

}  // namespace

void TerrainPolygon::bind(ClassBinder<TerrainPolygon>& b) {
    b.property("polygon", &TerrainPolygon::get_polygon, &TerrainPolygon::set_polygon)
        .property("texture_spritesheet", &TerrainPolygon::get_texture_spritesheet,
                  &TerrainPolygon::set_texture_spritesheet)
        .property("up_direction", &TerrainPolygon::get_up_direction, &TerrainPolygon::set_up_direction)
        .property("down_direction", &TerrainPolygon::get_down_direction, &TerrainPolygon::set_null)
        .field("max_deviation", &TerrainPolygon::max_deviation)
        .field("shallow", &TerrainPolygon::shallow)
        .field("shallow_color", &TerrainPolygon::shallow_color)
        .field("edge_types", &TerrainPolygon::edge_types)
        .field("properties", &TerrainPolygon::properties)
        .field("terrain_material", &TerrainPolygon::terrain_material)
        .method("set_glowing", &TerrainPolygon::set_glowing)
        .method("redraw", &TerrainPolygon::redraw)
        .method("update_spritesheets", &TerrainPolygon::update_spritesheets);
}

// Creates the textures up front, so get_tile has something to return before a sheet arrives.
// Repeat is on because a piece's texture coordinates may run past one tile.
TerrainPolygon::TerrainPolygon() {
    for (auto& tile : tiles_) {
        auto image = std::make_shared<Image>(TerrainSpriteSheet::TILE_SIZE, TerrainSpriteSheet::TILE_SIZE, UNSLICED_TILE);
        tile = Texture::from_image(std::move(image));
        tile->repeat = true;
    }
}

TerrainPolygon::~TerrainPolygon() = default;

void TerrainPolygon::set_polygon(std::vector<Vector2> polygon) {
    Polygon2D::set_polygon(std::move(polygon));
    if (is_inside_tree()) redraw();
}

void TerrainPolygon::set_texture_spritesheet(std::shared_ptr<Texture> sheet) {
    spritesheet_ = std::move(sheet);
    update_spritesheets();
}

void TerrainPolygon::update_spritesheets() {
    // Without a usable sheet the tiles keep their present pixels, so clearing the sheet leaves the
    // last tiles showing.
    if (!spritesheet_ || !spritesheet_->get_image() || spritesheet_->get_image()->is_empty()) return;
    const Image& sheet = *spritesheet_->get_image();
    if (sheet.get_width() < TerrainSpriteSheet::MIN_SHEET_SIZE.x ||
        sheet.get_height() < TerrainSpriteSheet::MIN_SHEET_SIZE.y) {
        log_warning("TerrainPolygon::update_spritesheets: sheet '" + spritesheet_->get_path() + "' is " +
                    std::to_string(sheet.get_width()) + "x" + std::to_string(sheet.get_height()) +
                    ", smaller than the tiles need; the missing parts stay transparent");
    }
    for (int t = 0; t < int(TerrainTile::COUNT); ++t) {
        auto image = std::make_shared<Image>(TerrainSpriteSheet::slice(sheet, TerrainTile(t)));
        // The image is swapped inside the existing texture, so pointers obtained from get_tile
        // stay current. Putting a new Texture into tiles_ would leave their holders with the old
        // picture.
        tiles_[size_t(t)]->set_image(std::move(image));
    }
}

// Keeps the two directions exact opposites: up (0, -1) gives down (0, 1). Nothing is redrawn here,
// so existing pieces stay as they are until the next redraw.
void TerrainPolygon::set_up_direction(Vector2 up) {
    up_direction_ = up;
    down_direction_ = -up;
}

void TerrainPolygon::set_glowing(bool on) {
    shallow = on;
    redraw();
}

// The layers come first because a polygon made in code has no decoration layer to find until they
// exist.
void TerrainPolygon::redraw() {
    ensure_layers();
    if (TerrainDecorations* d = get_decorations()) d->redraw(*this);
}

// Turns the loosely typed dictionary into a plain map. Keys that name the same segment, such as 2
// and "2", collapse into one entry, and the one visited later wins. The index is not checked
// against the outline: TerrainEdgeRuns looks up 0 to n - 1, so entries outside that range go
// unused.
std::map<int, EdgeType> TerrainPolygon::get_edge_type_overrides() const {
    std::map<int, EdgeType> out;
    for (const auto& [key, value] : edge_types) {
        std::optional<int64_t> index = segment_index(key);
        int64_t type = value.as_int();
        // The range test relies on NONE and SIDE being the lowest and highest EdgeType values.
        if (!index || !value.is_number() || type < NONE || type > SIDE) {
            log_warning("TerrainPolygon '" + get_name() + "': edge_types entry " + key.to_text() + ": " + value.to_text() +
                        " is not a segment index and an edge type (0 to 3); ignored");
            continue;
        }
        out[int(*index)] = EdgeType(type);
    }
    return out;
}

Color TerrainPolygon::get_piece_color() const { return shallow ? shallow_color : Color(1, 1, 1, 1); }

Polygon2D* TerrainPolygon::get_body() const { return child_as<Polygon2D>(*this, "Body"); }
TerrainDecorations* TerrainPolygon::get_decorations() const { return child_as<TerrainDecorations>(*this, "Decorations"); }
TerrainTopEdges* TerrainPolygon::get_top_edges() const { return child_as<TerrainTopEdges>(*this, "TopEdges"); }
StaticBody2D* TerrainPolygon::get_static_body() const { return child_as<StaticBody2D>(*this, "Static"); }
CollisionPolygon2D* TerrainPolygon::get_collision() const { return child_as<CollisionPolygon2D>(*this, "Static/Collision"); }

void TerrainPolygon::_enter_tree() {
    ensure_layers();
    redraw();
}

// Makes just the layers that the getters don't find, so it can run before each redraw, and layers
// supplied by a scene are left as they are.
void TerrainPolygon::ensure_layers() {
    // In drawing order: fill, bands over it, caps beside the band ends.
    if (!get_body()) make_child<Polygon2D>(*this, "Body");
    if (!get_decorations()) make_child<TerrainDecorations>(*this, "Decorations");
    if (!get_top_edges()) make_child<TerrainTopEdges>(*this, "TopEdges");
    StaticBody2D* body = get_static_body();
    if (!body) body = make_child<StaticBody2D>(*this, "Static");
    // Collision hangs under Static rather than under the polygon, so the body has to exist by now.
    if (!get_collision()) make_child<CollisionPolygon2D>(*body, "Collision");
}

}  // namespace pello

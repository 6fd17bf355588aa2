/*
 * Rebuilds a Korvo code as the bytes of a level file. The decoded tile groups become in-memory
 * polygons in pixels, a start item is placed by measuring those polygons, and the serializer
 * writes both through the small adapter classes here. The polygons must be complete before the
 * start is placed.
 */
#include "game/scenes/menus/level_designer/korvo_import.h"

#include <algorithm>
#include <limits>

#include "game/classes/serializers/korvo_to_ostrel.h"
#include "game/classes/serializers/serializer.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"
#include "game/scenes/menus/level_designer/level_checker.h"
#include "game/scenes/menus/level_designer/level_model.h"

namespace pello {

namespace {

// Korvo names are URL-encoded ("My%20Level").
std::string url_decoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%2" is copied as it stands. In
        // "My%20Level" the digits 20 are read as hex, giving 32, a space, and i skips past them.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Carries an item number and its values to the serializer. The position lives in values under
// "Position", so the position and texture setters have nothing to do.
class ImportItem : public LevelFileItem {
public:
    int id = 0;
    Dictionary values;
    int get_item_id() const override { return id; }
    void set_item_id(int v) override { id = v; }
    const Dictionary& get_properties() const override { return values; }
    void set_property(const std::string& label, Variant value) override { values.set(Variant(label), std::move(value)); }
    void set_placed_texture(const std::string&) override {}
    void set_item_position(Vector2) override {}
};

// The outline already holds level coordinates, hence the zero position.
class ImportPolygon : public LevelFileTerrain {
public:
    std::vector<Vector2> points;
    const std::vector<Vector2>& get_outline() const override { return points; }
    void set_outline(std::vector<Vector2> outline) override { points = std::move(outline); }
    Vector2 get_level_position() const override { return {}; }
    int get_drawing_order() const override { return 0; }
    void set_drawing_order(int) override {}
    void set_terrain_material(uint32_t) override {}
};

}  // namespace

std::optional<Bytes> KorvoImport::to_level_file(std::string_view code, const ItemCatalogue& catalogue, std::string* error,
                                                int* skipped_items) {
    KorvoToOstrel reader;
    std::optional<KorvoToOstrel::LevelData> level = reader.deserialize(code);
    bool tiles_only = false;
    // One ~ means two fields, so the missing ones are appended and the code is tried again.
    // tiles_only remembers this, so that no item is reported as skipped.
    if (!level && std::count(code.begin(), code.end(), '~') == 1) {
        // A code of only the size and the tiles: the rest as an empty level has it.
        level = reader.deserialize(std::string(code) + "~0,0,0~0~0~");
        tiles_only = level.has_value();
    }
    if (!level) {
        if (error) *error = "this is not a Korvo level code";
        return std::nullopt;
    }
    std::vector<std::unique_ptr<ImportPolygon>> polygons;
    for (const KorvoToOstrel::PolygonData& group : level->polygon_data) {
        for (const std::vector<Vector2>& tiles : group.polygons) {
            auto polygon = std::make_unique<ImportPolygon>();
            // A point at (2.5, 3.5) tiles becomes (80, 112) less 48 on each axis, so (32, 64)
            // pixels.
            for (Vector2 p : tiles) polygon->points.push_back(p * TILE - Vector2(SHIFT, SHIFT));
            // Fewer than three points enclose no area.
            if (polygon->points.size() >= 3) polygons.push_back(std::move(polygon));
        }
    }
    if (skipped_items) *skipped_items = tiles_only ? 0 : int(level->items.size());

    LevelModel model(catalogue);
    std::vector<std::unique_ptr<ImportItem>> items;
    int start_id = -1;
    for (size_t id = 0; id < catalogue.items.size(); ++id)
        if (catalogue.items[id] && catalogue.items[id]->name == LevelChecker::START_NAME) start_id = int(id);
    if (start_id >= 0 && !polygons.empty()) {
        // Above the leftmost ground: the highest outline point within a tile of the left edge.
        real_t left = std::numeric_limits<real_t>::max();
        for (const auto& p : polygons)
            for (Vector2 v : p->points) left = std::min(left, v.x);
        real_t top = std::numeric_limits<real_t>::max();
        // y grows downward, so the smallest y is the highest point. With outline points (0, 64),
        // (32, 32) and (64, 0), left is 0, the third point lies beyond 32, top is 32, and the
        // start goes to (16, 0).
        for (const auto& p : polygons)
            for (Vector2 v : p->points)
                if (v.x <= left + TILE) top = std::min(top, v.y);
        auto start = std::make_unique<ImportItem>();
        start->id = start_id;
        // Defaults go in first, then the measured Position over them.
        for (const auto& [label, value] : catalogue.initial_values(start_id)) start->values.set(label, value);
        start->values.set(Variant("Position"), Variant(Vector2(left + TILE / 2, top - TILE)));
        items.push_back(std::move(start));
    }
    std::vector<const LevelFileItem*> item_views;
    // The views are bare pointers; items and polygons own the objects until the bytes are written.
    for (const auto& i : items) item_views.push_back(i.get());
    std::vector<const LevelFileTerrain*> polygon_views;
    for (const auto& p : polygons) polygon_views.push_back(p.get());
    LevelSettings settings;
    settings.name = url_decoded(level->name);
    Serializer serializer;
    return serializer.generate_level_binary(item_views, polygon_views, model, settings);
}

}  // namespace pello

#pragma once
// LevelModel: a level file read into plain values with the item catalogue, for what looks at
// a level without showing it: the command line's `pello level` and the level checker.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/classes/serializers/level_file_designer.h"
#include "game/scenes/menus/level_designer/item_values.h"

namespace pello {

class ItemCatalogue;

class LevelModel : public LevelFileDesigner {
public:
    struct Item {
        int id = 0;
        // Read from a file: a slot per property of the catalogue entry.
        ItemValues values;
        Vector2 position;
    };
    struct Polygon {
        PolygonKind kind = PolygonKind::TERRAIN;
        uint32_t material = 0;
        int z_index = 0;
        std::vector<Vector2> points;  // level coordinates
    };

    explicit LevelModel(const ItemCatalogue& catalogue) : catalogue_(&catalogue) {}

    // The level of a level file; nullopt with `error` when it is not a whole one.
    static std::optional<LevelModel> read(const Bytes& bytes, const ItemCatalogue& catalogue, std::string* error);

    int version = 0;
    LevelSettings settings;
    std::vector<Item> items;
    std::vector<Polygon> polygons;
    const ItemCatalogue& catalogue() const { return *catalogue_; }
    // The catalogue's name of an item number ("#12" for one it does not know).
    std::string item_name(int id) const;

    // --- LevelFileDesigner ---
    const std::vector<CatalogueProperty>* get_item_properties(int item_id) const override;
    const std::string& get_placed_texture(int item_id) const override;
    std::unique_ptr<LevelFileItem> create_item() override;
    std::unique_ptr<LevelFileTerrain> create_terrain() override;
    void add_item(std::unique_ptr<LevelFileItem> item) override;
    void add_terrain(std::unique_ptr<LevelFileTerrain> terrain) override;
    void adopt_level_settings(const LevelSettings& read) override { settings = read; }

private:
    // The item adapter that the last add_item gave back, for the next create_item; it knows
    // its model, so a copied or moved model starts without one.
    struct SpareItem {
        std::unique_ptr<LevelFileItem> item;
        SpareItem() = default;
        SpareItem(const SpareItem&) {}
        SpareItem(SpareItem&&) noexcept {}
        SpareItem& operator=(const SpareItem&) { return *this; }
        SpareItem& operator=(SpareItem&&) noexcept { return *this; }
    };

    const ItemCatalogue* catalogue_;
    SpareItem spare_item_;
};

}  // namespace pello

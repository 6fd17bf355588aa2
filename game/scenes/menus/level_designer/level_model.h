#pragma once
// LevelModel: a level file read into plain values with the item catalogue, for what looks at
// a level without showing it: the command line's `pello level` and the level checker.

#include <optional>
#include <string>
#include <vector>

#include "game/classes/serializers/level_file_designer.h"

namespace pello {

class ItemCatalogue;

class LevelModel : public LevelFileDesigner {
public:
    struct Item {
        int id = 0;
        Dictionary values;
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
    const ItemCatalogue* catalogue_;
};

}  // namespace pello

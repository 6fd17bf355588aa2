/*
 * Stores what a serializer hands over in plain public containers, so that a test can fill one
 * designer, write it, read the bytes into another and compare the two. Writing uses the borrowed
 * pointers of the view methods together with the catalogue; reading makes its objects through the
 * create methods and gives them back through the add methods. Nothing is sorted or checked here,
 * so the vectors show the order of the calls.
 */
#pragma once
// A designer stand-in for the level file tests: a small catalogue, and containers that keep
// what the serializer adds, in order.

#include <map>
#include <memory>
#include <vector>

#include "game/classes/serializers/level_file_designer.h"

namespace pello {

class FakeItem : public LevelFileItem {
public:
    int get_item_id() const override { return item_id; }
    void set_item_id(int id) override { item_id = id; }
    const Dictionary& get_properties() const override { return properties; }
    void set_property(const std::string& label, Variant value) override { properties.set(label, std::move(value)); }
    void set_placed_texture(const std::string& path) override { texture = path; }
    // Kept apart from properties, so a test can tell whether the object itself was moved as well
    // as its "Position" stored.
    void set_item_position(Vector2 p) override { position = p; }

    int item_id = 0;
    Dictionary properties;
    std::string texture;
    Vector2 position;
};

class FakeTerrain : public LevelFileTerrain {
public:
    const std::vector<Vector2>& get_outline() const override { return outline; }
    void set_outline(std::vector<Vector2> o) override { outline = std::move(o); }
    Vector2 get_level_position() const override { return position; }
    int get_drawing_order() const override { return z_index; }
    void set_drawing_order(int z) override { z_index = z; }
    void set_terrain_material(uint32_t m) override { material = m; }

    std::vector<Vector2> outline;
    Vector2 position;
    int z_index = 0;
    // Starts at a value other than 0, so a material of 0 after loading shows that the reader did
    // set it.
    uint32_t material = 99;
};

class FakeDesigner : public LevelFileDesigner {
public:
    FakeDesigner() {
        catalogue[0] = {{"Position", "Vector2"}};
        catalogue[3] = {{"Position", "Vector2"}, {"Disabled", "bool"}, {"Count", "uint"}, {"Offset", "sint"},
                        {"Speed", "float"}, {"Text", "String"}};
        textures[3] = "sprites/three.png";
    }

    // The pointer leads into the map entry and holds only while that entry stays; null means the
    // number is not in the catalogue.
    const std::vector<CatalogueProperty>* get_item_properties(int id) const override {
        auto it = catalogue.find(id);
        return it == catalogue.end() ? nullptr : &it->second;
    }
    const std::string& get_placed_texture(int id) const override {
        // Static, because the method returns a reference and the empty string must outlive the
        // call.
        static const std::string none;
        auto it = textures.find(id);
        return it == textures.end() ? none : it->second;
    }
    std::unique_ptr<LevelFileItem> create_item() override { return std::make_unique<FakeItem>(); }
    std::unique_ptr<LevelFileTerrain> create_terrain() override { return std::make_unique<FakeTerrain>(); }
    void add_item(std::unique_ptr<LevelFileItem> item) override {
        // Ownership moves into the vector. The static_cast checks nothing at run time, so only
        // objects made as FakeItem may be passed.
        items.emplace_back(static_cast<FakeItem*>(item.release()));
    }
    void add_terrain(std::unique_ptr<LevelFileTerrain> terrain) override {
        terrains.emplace_back(static_cast<FakeTerrain*>(terrain.release()));
    }

    // The pointers are borrowed, in the order of items, and end when the designer or the item
    // goes.
    std::vector<const LevelFileItem*> item_views() const {
        std::vector<const LevelFileItem*> out;
        for (const auto& i : items) out.push_back(i.get());
        return out;
    }
    std::vector<const LevelFileTerrain*> terrain_views() const {
        std::vector<const LevelFileTerrain*> out;
        for (const auto& t : terrains) out.push_back(t.get());
        return out;
    }

    std::map<int, std::vector<CatalogueProperty>> catalogue;
    std::map<int, std::string> textures;
    std::vector<std::unique_ptr<FakeItem>> items;
    std::vector<std::unique_ptr<FakeTerrain>> terrains;
};

}  // namespace pello

#pragma once
// What the level file needs from the level designer: the catalogue's property types for each
// item number, in declaration order; the placed-item and terrain factories; and the two
// containers of the level being edited. The designer root implements this.

#include <memory>
#include <string>
#include <vector>

#include "game/classes/serializers/level_file_item.h"
#include "game/classes/serializers/level_file_terrain.h"
#include "game/classes/serializers/level_settings.h"

namespace pello {

// One property that the catalogue declares for an item.
struct CatalogueProperty {
    std::string label;
    std::string type;  // "bool", "uint", "sint", "float", "Vector2" or "String"
    // False for the name every kind of item may be given: it is kept in the file's name
    // table (version 2), not in the item's record, whose values never change for a kind.
    bool in_record = true;
};

class LevelFileDesigner {
public:
    virtual ~LevelFileDesigner() = default;

    // Properties of an item number in declaration order; null for a number the catalogue
    // does not know. The order is the order of values in the file.
    virtual const std::vector<CatalogueProperty>* get_item_properties(int item_id) const = 0;
    // The catalogue's "Placed" texture for the number, empty when none. Both answers must stay
    // valid while the designer lives: a load looks each number up once.
    virtual const std::string& get_placed_texture(int item_id) const = 0;

    // New objects, not yet in the level.
    virtual std::unique_ptr<LevelFileItem> create_item() = 0;
    virtual std::unique_ptr<LevelFileTerrain> create_terrain() = 0;
    // Appends to the level's item container and terrain container.
    virtual void add_item(std::unique_ptr<LevelFileItem> item) = 0;
    virtual void add_terrain(std::unique_ptr<LevelFileTerrain> terrain) = 0;
    // The level's name, author and settings as read from a file; loading adds to what is
    // there, so a designer keeps what it already has and takes what it lacks.
    virtual void adopt_level_settings(const LevelSettings&) {}
};

}  // namespace pello

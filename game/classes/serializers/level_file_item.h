#pragma once
// A placed designer item as the level file reads and writes it. The designer's placed item
// (or an adapter around it) implements this.

#include <string>

#include "engine/core/variant.h"
#include "engine/math/vector2.h"

namespace pello {

class LevelFileItem {
public:
    virtual ~LevelFileItem() = default;

    // The item's number in the catalogue.
    virtual int get_item_id() const = 0;
    virtual void set_item_id(int item_id) = 0;
    // Label -> value, in the catalogue's declaration order.
    virtual const Dictionary& get_properties() const = 0;
    // Stores the value and applies it to the item's look.
    virtual void set_property(const std::string& label, Variant value) = 0;
    // The catalogue's "Placed" texture (empty when the catalogue gives none).
    virtual void set_placed_texture(const std::string& path) = 0;
    virtual void set_item_position(Vector2 position) = 0;
};

}  // namespace pello

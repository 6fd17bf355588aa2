#pragma once
// A placed designer item as the level file reads and writes it. The designer's placed item
// (or an adapter around it) implements this.

#include <string>
#include <utility>
#include <vector>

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
    // True when the item would rather take a whole record at once (set_record) than value
    // by value; the reader then gathers the values first.
    virtual bool takes_records() const { return false; }
    // A whole record as the reader has it: the values of `labels`, in that order, as if each
    // were set_property'd in turn (which is what this does unless the item can take them at
    // once). The labels are the catalogue's own strings.
    virtual void set_record(const std::vector<const std::string*>& labels, std::vector<Variant>&& values) {
        for (size_t i = 0; i < labels.size() && i < values.size(); ++i) set_property(*labels[i], std::move(values[i]));
    }
};

}  // namespace pello

#pragma once
// ItemValues: the property values of one item of a level model. An item read from a level
// file keeps one slot per property its catalogue entry declares, in the catalogue's order, so
// reading a value is a store into its slot and no label is copied; a label the entry does
// not declare (or any label of an item made without a catalogue entry) goes into a
// dictionary beside the slots. A nil value counts as not set.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/variant.h"
#include "game/classes/serializers/level_file_designer.h"

namespace pello {

class ItemValues {
public:
    ItemValues() = default;
    // Slots for the properties of `layout`, which must outlive the values (the catalogue's).
    explicit ItemValues(const std::vector<CatalogueProperty>* layout);

    const Variant* find(std::string_view label) const;
    const Variant* find(const Variant& label) const;
    const Variant* find(const std::string& label) const { return find(std::string_view(label)); }
    const Variant* find(const char* label) const { return find(std::string_view(label)); }
    // The value of a label to assign to: its slot, or a new entry (nil) after the others.
    Variant& at(std::string_view label);
    void set(std::string_view label, Variant value) { at(label) = std::move(value); }
    void set(const Variant& label, Variant value);
    void set(const std::string& label, Variant value) { at(label) = std::move(value); }
    void set(const char* label, Variant value) { at(label) = std::move(value); }
    // Every value at once, the labels being the layout's own strings in its order (what a
    // read of a whole record gives): false, and nothing taken, when they are not.
    bool take_all(const std::vector<const std::string*>& labels, std::vector<Variant>& values);
    // Nothing set and no layout: a default-made ItemValues.
    bool blank() const { return !layout_ && others_.empty(); }

    // Label -> value: the slots in catalogue order, then the other labels in the order set.
    Dictionary to_dictionary() const;

private:
    // The slot of a label, or -1. The slot `hint` is tried first, by address (a label of the
    // layout itself) and by text: values are mostly set in slot order.
    int slot_of(std::string_view label, size_t hint) const;

    const std::vector<CatalogueProperty>* layout_ = nullptr;
    std::vector<Variant> slots_;
    Dictionary others_;
    size_t next_ = 0;  // the slot after the last one set
};

}  // namespace pello

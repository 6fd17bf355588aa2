/*
 * Keeps an item's values in slots laid out by the catalogue, and the rest in a dictionary. slot_of
 * decides for a text label which side it belongs to, and next_ carries the guess from one store to
 * the next.
 */
#include "game/scenes/menus/level_designer/item_values.h"

namespace pello {

ItemValues::ItemValues(const std::vector<CatalogueProperty>* layout)
    : layout_(layout), slots_(layout ? layout->size() : 0) {}

// Stores made in layout order match the hint at once: after slot 0, next_ is 1. Otherwise the
// layout is searched from the start, and -1 sends the label to others_.
int ItemValues::slot_of(std::string_view label, size_t hint) const {
    if (!layout_) return -1;
    const std::vector<CatalogueProperty>& layout = *layout_;
    if (hint < layout.size()) {
        const std::string& guess = layout[hint].label;
        if ((guess.data() == label.data() && guess.size() == label.size()) || guess == label) return int(hint);
    }
    for (size_t i = 0; i < layout.size(); ++i)
        if (layout[i].label == label) return int(i);
    return -1;
}

bool ItemValues::take_all(const std::vector<const std::string*>& labels, std::vector<Variant>& values) {
    if (!layout_ || labels.size() != layout_->size() || values.size() != labels.size()) return false;
    // Compares addresses, not text: equal words held elsewhere are refused. The move waits until
    // all labels have passed, so on false the caller still has its values.
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] != &(*layout_)[i].label) return false;
    slots_ = std::move(values);
    next_ = slots_.size();
    return true;
}

const Variant* ItemValues::find(std::string_view label) const {
    int slot = slot_of(label, 0);
    // A slot that was never filled is nil and reads as absent.
    if (slot >= 0) return slots_[size_t(slot)].is_nil() ? nullptr : &slots_[size_t(slot)];
    return others_.empty() ? nullptr : others_.find(Variant(label));
}

const Variant* ItemValues::find(const Variant& label) const {
    if (const std::string* text = label.get_if<std::string>()) return find(std::string_view(*text));
    return others_.find(label);
}

Variant& ItemValues::at(std::string_view label) {
    int slot = slot_of(label, next_);
    if (slot < 0) return others_[Variant(label)];
    next_ = size_t(slot) + 1;
    return slots_[size_t(slot)];
}

void ItemValues::set(const Variant& label, Variant value) {
    if (const std::string* text = label.get_if<std::string>()) {
        set(std::string_view(*text), std::move(value));
    } else {
        others_.set(label, std::move(value));
    }
}

Dictionary ItemValues::to_dictionary() const {
    Dictionary out;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].is_nil()) out.set(Variant((*layout_)[i].label), slots_[i]);
    for (const auto& [label, value] : others_) out.set(label, value);
    return out;
}

}  // namespace pello

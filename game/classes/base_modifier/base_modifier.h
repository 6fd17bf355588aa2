#pragma once
// BaseModifier: a property computed from a base value and named modifiers, written into the
// property of some object. The value is (base + every additive modifier) x every factor:
// all additions first, then all multiplications, each in insertion order. The camera area
// moves the player camera through one of these, so several influences (the area's bounds, a
// shake, a zoom offset) can come and go independently without undoing one another.
//
// A plain value type owned by its user. Targets are held by id, so a freed target is simply
// skipped when its value would be written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace pello {

class BaseModifier {
public:
    // Replaces the property's record by one with this base and no modifiers, and writes it.
    void set_base(Object& target, std::string_view property, const Variant& base);
    // Stores `value` under `key` among the additive modifiers (replacing the same key).
    void add_modifier(Object& target, std::string_view property, std::string_view key, const Variant& value);
    // Stores `factor` under `key` among the multiplicative modifiers (replacing the same key).
    void mul_modifier(Object& target, std::string_view property, std::string_view key, double factor);
    // Removes the key from both kinds of modifier.
    void remove_modifier(Object& target, std::string_view property, std::string_view key);
    // Computes the value from the record and writes it into the property.
    void set_calculated_value(Object& target, std::string_view property);

    // The value the record gives, without writing it; nil when there is no record.
    Variant calculated_value(const Object& target, std::string_view property) const;

private:
    struct Record {
        ObjectId target;
        std::string property;
        Variant base;
        std::vector<std::pair<std::string, Variant>> add;
        std::vector<std::pair<std::string, double>> mul;
    };

    Record* find(const Object& target, std::string_view property);
    const Record* find(const Object& target, std::string_view property) const;
    // The record, created from the property's current value when there is none.
    Record& record_for(Object& target, std::string_view property);

    std::vector<Record> items_;
};

}  // namespace pello

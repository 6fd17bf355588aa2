/*
 * Keeps, for each pair of target object and property name, a base value with keyed additions and
 * factors, and writes the result into the property after each change. The mutators fetch a record
 * through record_for, edit it, then call set_calculated_value, which recomputes from the base
 * instead of adjusting the last result. That is why a modifier can be removed without undoing
 * arithmetic. Records live in one vector, so a reference to one holds only until a record is added
 * or erased.
 */
#include "game/classes/base_modifier/base_modifier.h"

#include <algorithm>

#include "engine/core/object_db.h"

namespace pello {

namespace {

// Sum of two numbers or two vectors; a number added to a vector adds to both components.
Variant add_values(const Variant& a, const Variant& b) {
    if (a.type() == Variant::VECTOR2 || b.type() == Variant::VECTOR2) {
        auto as_vec = [](const Variant& v) {
            // A plain number widens to both components: (3, 4) plus 2 gives (5, 6).
            return v.type() == Variant::VECTOR2 ? v.as_vector2() : Vector2(v.as_real(), v.as_real());
        };
        return as_vec(a) + as_vec(b);
    }
    // Two integers stay an integer; a real on either side makes the sum real.
    if (a.type() == Variant::INT && b.type() == Variant::INT) return a.as_int() + b.as_int();
    return a.as_real() + b.as_real();
}

// The result is never an integer: 3 scaled by 2.0 becomes the real 6.0.
Variant scale_value(const Variant& v, double factor) {
    if (v.type() == Variant::VECTOR2) return v.as_vector2() * factor;
    return v.as_real() * factor;
}

template <class List>
void put(List& list, std::string_view key, typename List::value_type::second_type value) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == key; });
    if (it != list.end()) {
        // Replacing in place keeps the key's position in the insertion order.
        it->second = std::move(value);
    } else {
        list.emplace_back(std::string(key), std::move(value));
    }
}

template <class List>
void erase_key(List& list, std::string_view key) {
    std::erase_if(list, [&](const auto& e) { return e.first == key; });
}

}  // namespace

BaseModifier::Record* BaseModifier::find(const Object& target, std::string_view property) {
    for (Record& r : items_) {
        if (r.target == target.get_instance_id() && r.property == property) return &r;
    }
    return nullptr;
}

const BaseModifier::Record* BaseModifier::find(const Object& target, std::string_view property) const {
    // The cast only shares the search, which changes nothing; the result goes back as a pointer to
    // const.
    return const_cast<BaseModifier*>(this)->find(target, property);
}

BaseModifier::Record& BaseModifier::record_for(Object& target, std::string_view property) {
    if (Record* r = find(target, property)) return *r;
    // The property's present value becomes the base. Values written to the property directly after
    // this are not noticed and are overwritten at the next recalculation.
    set_base(target, property, target.get(property));
    // Looked up again because set_base may have erased records or grown the vector.
    return *find(target, property);
}

void BaseModifier::set_base(Object& target, std::string_view property, const Variant& base) {
    // Records of freed targets are dropped here, the one place records are created.
    std::erase_if(items_, [](const Record& r) { return !ObjectDB::get(r.target); });
    if (Record* r = find(target, property)) {
        *r = Record{target.get_instance_id(), std::string(property), base, {}, {}};
    } else {
        items_.push_back(Record{target.get_instance_id(), std::string(property), base, {}, {}});
    }
    set_calculated_value(target, property);
}

void BaseModifier::add_modifier(Object& target, std::string_view property, std::string_view key,
                                const Variant& value) {
    put(record_for(target, property).add, key, value);
    set_calculated_value(target, property);
}

void BaseModifier::mul_modifier(Object& target, std::string_view property, std::string_view key, double factor) {
    put(record_for(target, property).mul, key, factor);
    set_calculated_value(target, property);
}

// With no record yet, record_for starts one from the current value, even though there is no key to
// remove.
void BaseModifier::remove_modifier(Object& target, std::string_view property, std::string_view key) {
    Record& r = record_for(target, property);
    erase_key(r.mul, key);
    erase_key(r.add, key);
    set_calculated_value(target, property);
}

Variant BaseModifier::calculated_value(const Object& target, std::string_view property) const {
    const Record* r = find(target, property);
    if (!r) return {};
    Variant value = r->base;
    // Base 10 with additions 5 and -2 and a factor of 2 gives (10 + 5 - 2) * 2 = 26.
    for (const auto& [key, add] : r->add) value = add_values(value, add);
    for (const auto& [key, factor] : r->mul) value = scale_value(value, factor);
    return value;
}

void BaseModifier::set_calculated_value(Object& target, std::string_view property) {
    // Without this check a property that has no record would be overwritten with nil.
    if (!find(target, property)) return;
    target.set(property, calculated_value(target, property));
}

}  // namespace pello

#pragma once
// What ClassDB knows about one class: its name, its base, how to make one, and its bound
// properties, methods and signals. Lookups by name see inherited members too (the maps are
// flattened when the class is registered, after its base); a class may re-bind a name to
// override the base's binding.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.h"

namespace pello {

class Object;

// Property usage flags.
namespace PropertyUsage {
inline constexpr uint32_t NONE = 0;      // reachable by name only
inline constexpr uint32_t EXPORTED = 1;  // saved in scene files, shown by editors, copied by duplicate()
}  // namespace PropertyUsage

struct PropertyInfo {
    std::string name;
    Variant::Type type = Variant::NIL;  // NIL for a property holding any Variant
    uint32_t usage = PropertyUsage::EXPORTED;
    std::string class_name;  // the class that bound it
    bool read_only = false;
};

struct MethodInfo {
    std::string name;
    std::vector<Variant::Type> arg_types;  // NIL: any Variant
    Variant::Type return_type = Variant::NIL;
    Array default_args;  // for the last arguments
};

struct SignalInfo {
    std::string name;
    std::vector<std::string> arg_names;
};

// Error text goes to `error` when it is non-null.
using PropertyGetter = std::function<Variant(const Object&)>;
using PropertySetter = std::function<bool(Object&, const Variant&, std::string* error)>;
using MethodCaller = std::function<Variant(Object&, const Array&, std::string* error)>;

struct PropertyBinding {
    PropertyInfo info;
    PropertyGetter get;
    PropertySetter set;  // empty for read-only properties
};

struct MethodBinding {
    MethodInfo info;
    MethodCaller call;
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct ClassInfo {
    std::string name;
    const ClassInfo* parent = nullptr;
    // The classes from Object down to this one: `lineage[depth] == this`. Whether an object
    // is of a kind is one comparison at the kind's depth, with no name compared.
    std::vector<const ClassInfo*> lineage;
    size_t depth = 0;
    // The C++ type registered under this name (two types of one name keep the first).
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Object>()> factory;  // empty for abstract classes

    // Own bindings in binding order; the maps below also hold the inherited ones.
    std::vector<std::unique_ptr<PropertyBinding>> own_properties;
    std::vector<std::unique_ptr<MethodBinding>> own_methods;
    std::vector<SignalInfo> own_signals;
    StringMap<const PropertyBinding*> properties;
    StringMap<const MethodBinding*> methods;
    StringMap<SignalInfo> signals;

    // Defaults of the properties, read from one default-made instance on first request.
    mutable bool defaults_ready = false;
    mutable StringMap<Variant> defaults;

    // True for `base` itself or any class deriving from it.
    bool inherits(const ClassInfo& base) const { return base.depth < lineage.size() && lineage[base.depth] == &base; }
    // True for this class or any class it derives from.
    bool is_a(std::string_view class_name) const {
        for (const ClassInfo* c = this; c; c = c->parent)
            if (c->name == class_name) return true;
        return false;
    }
    const PropertyBinding* find_property(std::string_view n) const {
        auto it = properties.find(n);
        return it == properties.end() ? nullptr : it->second;
    }
    const MethodBinding* find_method(std::string_view n) const {
        auto it = methods.find(n);
        return it == methods.end() ? nullptr : it->second;
    }
    const SignalInfo* find_signal(std::string_view n) const {
        auto it = signals.find(n);
        return it == signals.end() ? nullptr : &it->second;
    }
};

}  // namespace pello

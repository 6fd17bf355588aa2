#pragma once
// ClassDB: the registry of object classes, the one place where scene and level files meet
// C++ classes.
//
// A class joins with ClassDB::register_class<T>() (each module's register_*_types() does
// this for its kinds). Registration registers the base first, runs T::bind when T declares
// its own, and records a factory unless T is abstract or not default-constructible. A class
// is also registered on first use of its class info (any get/set/call/connect on an
// instance), so bindings work even for classes no module registered; only instantiate() by
// name needs the explicit registration. Everything here runs on the game's one thread.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/class_binder.h"
#include "engine/core/class_info.h"

namespace pello {

class Object;

class ClassDB {
public:
    // Registers T (and its bases); returns its info. Safe to call again.
    template <class T>
    static const ClassInfo& register_class();

    // Info of T, registering it on first use.
    template <class T>
    static const ClassInfo& info_for() {
        static const ClassInfo& info = register_class<T>();
        return info;
    }

    // Info by class name, or null when no such class is registered.
    static const ClassInfo* get_class_info(std::string_view name);
    static bool class_exists(std::string_view name);
    // True when `name` has a factory (is registered, concrete and default-constructible).
    static bool can_instantiate(std::string_view name);
    // A new object of the named class, or null (with an error logged) when it cannot be made.
    static std::unique_ptr<Object> instantiate(std::string_view name);
    // Same, checked to be of `T`'s kind.
    template <class T>
    static std::unique_ptr<T> instantiate_as(std::string_view name);
    // True when `name` is `base` or derives from it.
    static bool is_parent_class(std::string_view name, std::string_view base);
    // Names of every registered class, sorted.
    static std::vector<std::string> get_class_list();
    // Registered classes that derive from `base` (not `base` itself), sorted.
    static std::vector<std::string> get_inheriters(std::string_view base);

    // Properties of a class in binding order, base classes first.
    static std::vector<PropertyInfo> get_property_list(const ClassInfo& info);
    // Value of the property on a default-made instance; nil when unknown or abstract.
    static Variant get_property_default(const ClassInfo& info, std::string_view property);

private:
    // Creates the entry for `name` with `parent` as base; null when the name is taken by a
    // different class (which is logged).
    static ClassInfo* begin_registration(std::string_view name, const ClassInfo* parent, bool& already);
};

template <class T>
const ClassInfo& ClassDB::register_class() {
    static_assert(std::is_base_of_v<Object, T>, "only Object kinds can be registered");
    const ClassInfo* parent = nullptr;
    if constexpr (!std::is_same_v<T, Object>) parent = &info_for<typename T::Super>();
    bool already = false;
    ClassInfo* info = begin_registration(T::get_class_static(), parent, already);
    if (already) return *info;
    info->type = &typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->factory = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
    }
    if constexpr (!std::is_same_v<T, Object>) {
        // A class without its own bind sees the base's (a different type), which has run.
        if constexpr (std::is_same_v<decltype(&T::bind), void (*)(ClassBinder<T>&)>) {
            ClassBinder<T> binder(*info);
            T::bind(binder);
        }
    }
    return *info;
}

template <class T>
std::unique_ptr<T> ClassDB::instantiate_as(std::string_view name) {
    std::unique_ptr<Object> o = instantiate(name);
    if (!o) return nullptr;
    T* t = object_cast<T>(o.get());
    if (!t) return nullptr;
    o.release();
    return std::unique_ptr<T>(t);
}

}  // namespace pello

/*
 * Keeps a table from class name to ClassInfo and uses it to create objects by name, test
 * inheritance and list properties. The register_class template asks begin_registration for an
 * entry that already holds the base's members, then adds the type, the factory and the class's own
 * bindings. A base therefore has to be registered and bound before its subclasses. Queries by name
 * go through get_class_info, and an unknown name gives null or false.
 */
#include "engine/core/class_db.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace pello {

namespace {

// Entries are never removed, so the ClassInfo pointers handed out stay valid.
StringMap<std::unique_ptr<ClassInfo>>& registry() {
    // Built on first use, so registration does not depend on the order in which static objects are
    // initialised.
    static StringMap<std::unique_ptr<ClassInfo>> classes;
    return classes;
}

}  // namespace

ClassInfo* ClassDB::begin_registration(std::string_view name, const ClassInfo* parent, bool& already) {
    auto& classes = registry();
    auto it = classes.find(name);
    if (it != classes.end()) {
        // The caller gets the existing entry back even after the error below, and `already` stops
        // it from binding a second time.
        already = true;
        if (it->second->parent != parent) {
            log_error("ClassDB::register_class: two classes are named '" + std::string(name) +
                      "'; keeping the first");
        }
        return it->second.get();
    }
    auto info = std::make_unique<ClassInfo>();
    info->name = std::string(name);
    info->parent = parent;
    if (parent) info->lineage = parent->lineage;
    // The depth is read before the class appends itself, which keeps `lineage[depth] == this`.
    // With a base at depth 1, two entries are copied, the depth becomes 2 and the class is the
    // third entry.
    info->depth = info->lineage.size();
    info->lineage.push_back(info.get());
    if (parent) {
        // Flattened lookups: the base's members first, the class's own bindings override.
        info->properties = parent->properties;
        // The maps point at bindings the base owns and are copied once, so a member bound on the
        // base later would not appear here.
        info->methods = parent->methods;
        info->signals = parent->signals;
    }
    ClassInfo* raw = info.get();
    // Moving the unique_ptr leaves the ClassInfo where it is, so `raw` and the pointer already
    // stored in `lineage` stay valid.
    classes.emplace(std::string(name), std::move(info));
    already = false;
    return raw;
}

const ClassInfo* ClassDB::get_class_info(std::string_view name) {
    auto& classes = registry();
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second.get();
}

bool ClassDB::class_exists(std::string_view name) { return get_class_info(name) != nullptr; }

bool ClassDB::can_instantiate(std::string_view name) {
    const ClassInfo* info = get_class_info(name);
    return info && info->factory;
}

std::unique_ptr<Object> ClassDB::instantiate(std::string_view name) {
    const ClassInfo* info = get_class_info(name);
    if (!info) {
        log_error("ClassDB::instantiate: unknown class '" + std::string(name) + "'");
        return nullptr;
    }
    if (!info->factory) {
        log_error("ClassDB::instantiate: class '" + std::string(name) + "' is abstract");
        return nullptr;
    }
    return info->factory();
}

bool ClassDB::is_parent_class(std::string_view name, std::string_view base) {
    const ClassInfo* info = get_class_info(name);
    return info && info->is_a(base);
}

std::vector<std::string> ClassDB::get_class_list() {
    std::vector<std::string> out;
    for (const auto& [name, info] : registry()) out.push_back(name);
    // The hash map has no fixed order, so the names are sorted to give the same list each time.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> ClassDB::get_inheriters(std::string_view base) {
    std::vector<std::string> out;
    for (const auto& [name, info] : registry())
        if (name != base && info->is_a(base)) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<PropertyInfo> ClassDB::get_property_list(const ClassInfo& info) {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = &info; c; c = c->parent) chain.push_back(c);
    std::vector<PropertyInfo> out;
    // Goes from the root class down. If a base binds a and b, and a subclass re-binds a and adds
    // c, the result is a, b, c with the subclass's a.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& p : (*it)->own_properties) {
            // A re-bound name appears once, at its first place, with the final binding.
            auto same = [&](const PropertyInfo& q) { return q.name == p->info.name; };
            auto existing = std::find_if(out.begin(), out.end(), same);
            if (existing != out.end()) {
                *existing = p->info;
            } else {
                out.push_back(p->info);
            }
        }
    }
    return out;
}

Variant ClassDB::get_property_default(const ClassInfo& info, std::string_view property) {
    if (!info.defaults_ready) {
        // Set before the sample is made, so a constructor that asks for a default of its own class
        // gets nil instead of recursing.
        info.defaults_ready = true;
        if (info.factory) {
            std::unique_ptr<Object> sample = info.factory();
            for (const auto& [name, binding] : info.properties) info.defaults[name] = binding->get(*sample);
        }
    }
    auto it = info.defaults.find(property);
    return it == info.defaults.end() ? Variant() : it->second;
}

}  // namespace pello

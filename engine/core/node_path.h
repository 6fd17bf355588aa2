#pragma once
// NodePath: the text naming a node relative to another ("Camera/HUD", "../Player", ".") or
// from the tree's root ("/root/Main/Player"). Kept as the text it was written as; get_node
// walks its names without allocating. In Variants it travels as a STRING.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant_caster.h"

namespace pello {

class NodePath {
public:
    NodePath() = default;
    NodePath(const char* path) : path_(path) {}
    NodePath(std::string path) : path_(std::move(path)) {}
    NodePath(std::string_view path) : path_(path) {}

    bool is_empty() const { return path_.empty(); }
    // Starts at the tree's root.
    bool is_absolute() const { return !path_.empty() && path_[0] == '/'; }
    const std::string& to_string() const { return path_; }
    // The names between the slashes, empty ones skipped ("." and ".." included as written).
    std::vector<std::string_view> get_names() const;
    // The last name, e.g. "Player" for "Main/Player"; empty for an empty path.
    std::string_view get_name() const;

    bool operator==(const NodePath&) const = default;

private:
    std::string path_;
};

template <>
struct VariantCaster<NodePath> {
    static constexpr Variant::Type TYPE = Variant::STRING;
    static Variant to_variant(const NodePath& p) { return p.to_string(); }
    static bool from_variant(const Variant& v, NodePath& out) {
        const std::string* s = v.get_if<std::string>();
        if (!s) return false;
        out = NodePath(*s);
        return true;
    }
};

}  // namespace pello

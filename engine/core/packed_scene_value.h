#pragma once
// Property values of scene files: how each Variant kind is written in JSON, and the parsed
// form a PackedScene keeps between instantiations.
//
//   null, true, 12, -3.5, "text"          nil, bool, int (no '.'), real (with '.' or exponent), string
//   [a, b, ...]                           Array (elements by these same rules)
//   {"Vector2": [x, y]}                   Vector2
//   {"Rect2": [x, y, w, h]}               Rect2
//   {"Color": [r, g, b]} / [r, g, b, a]   Color (0..1)
//   {"NodePath": "../Player"}             a node path (a string to the property)
//   {"Real": "inf"}                       inf, -inf, nan, which JSON numbers cannot hold
//   {"Bytes": "00ff10"}                   byte array, hex
//   {"Dictionary": {"key": value}}        Dictionary with string keys, in file order
//   {"Dictionary": [[key, value], ...]}   Dictionary with keys of any kind
//   {"Resource": "res://art/coin.png"}    a resource file, loaded through the ResourceCache
//   {"SubResource": "RectangleShape2D", "properties": {"extents": {"Vector2": [8, 8]}}}
//                                         a resource made for this node, through ClassDB
//
// A JSON object is always one of the tagged forms, so no plain value can be mistaken for one.
// Files are loaded once and shared; sub-resources are made afresh for every instance, so
// two enemies never share one mutable shape by accident.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resource.h"
#include "engine/core/variant.h"
#include "engine/io/json.h"

namespace pello {

class ResourceCache;

struct SceneValue {
    enum Kind { PLAIN, SUB_RESOURCE, ARRAY, DICTIONARY };

    // Out of line: the containers below hold SceneValue itself, which is complete only there.
    SceneValue();
    ~SceneValue();
    SceneValue(const SceneValue&);
    SceneValue(SceneValue&&) noexcept;
    SceneValue& operator=(const SceneValue&);
    SceneValue& operator=(SceneValue&&) noexcept;

    Kind kind = PLAIN;
    Variant plain;                                           // PLAIN
    std::string type;                                        // SUB_RESOURCE: class name
    std::vector<std::pair<std::string, SceneValue>> fields;  // SUB_RESOURCE properties
    std::vector<SceneValue> items;                           // ARRAY
    std::vector<std::pair<Variant, SceneValue>> entries;     // DICTIONARY

    // The value for Object::set. Sub-resources are made now and kept alive in `made` until
    // the caller has handed them to their owners. Null with `error` set when a sub-resource
    // rejects a property value.
    std::optional<Variant> build(std::vector<std::shared_ptr<Resource>>& made, std::string* error) const;
};

// Deepest nesting of arrays, dictionaries and sub-resources accepted in a file.
inline constexpr int MAX_SCENE_VALUE_DEPTH = 64;

// Reads one value. Resource files are loaded through `cache` and their pointers added to
// `keep` so that the PackedScene holds them. Errors name what is wrong ("Vector2 wants two
// numbers, got ...") but not the file: the caller adds the place.
std::optional<SceneValue> decode_scene_value(const Json& json, ResourceCache& cache,
                                             std::vector<std::shared_ptr<Resource>>& keep, std::string* error);

// Writes one value in the same forms. A resource with a path is written by path; one without
// is written inline with its exported properties that differ from the defaults. Other object
// references cannot be written (error).
std::optional<Json> encode_scene_value(const Variant& value, std::string* error);

}  // namespace pello

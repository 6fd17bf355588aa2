/*
 * Turns the tagged JSON of scene files into Variants and back. Reading has two steps: a recursive
 * Decoder checks the JSON and yields a SceneValue tree, then SceneValue::build walks that tree on
 * each call to produce the Variant to set. Containers with no sub-resource inside are folded into
 * one Variant while decoding, so only branches leading to a sub-resource are left for build to
 * assemble. Files are loaded during decoding, sub-resources are made during build. Encoding goes
 * straight from Variant to JSON under the same depth limit. A failure at any depth comes back as
 * an empty optional, with the reason in the error string.
 */
#include "engine/core/packed_scene_value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/class_db.h"
#include "engine/core/resource_cache.h"

namespace pello {

SceneValue::SceneValue() = default;
SceneValue::~SceneValue() = default;
SceneValue::SceneValue(const SceneValue&) = default;
SceneValue::SceneValue(SceneValue&&) noexcept = default;
SceneValue& SceneValue::operator=(const SceneValue&) = default;
SceneValue& SceneValue::operator=(SceneValue&&) noexcept = default;

namespace {

// The constant false lets a bool caller fail in one return statement. A null `error` is allowed
// and drops the text.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string shown(const Json& json) { return json_excerpt(json); }

// Fills `out` with exactly `n` numbers (or `n_alt` when non-zero).
bool read_numbers(const Json& json, size_t n, size_t n_alt, std::vector<double>& out) {
    // Zero in `n_alt` means there is no second length. Without that test an empty array would
    // match it, and callers would then index into an empty vector.
    if (!json.is_array() || (json.size() != n && (n_alt == 0 || json.size() != n_alt))) return false;
    for (const Json& e : json) {
        // Integers count as numbers too, so [8, 8] and [8.0, 8.0] both pass. On failure `out` may
        // be partly filled, and callers must not use it.
        if (!e.is_number()) return false;
        out.push_back(e.get<double>());
    }
    return true;
}

// The unsigned test has to come first, because the JSON library also reports unsigned numbers as
// integers. 9223372036854775807 still fits int64_t; one more is refused here instead of wrapping
// to a negative number.
std::optional<Variant> plain_number(const Json& json, std::string* error) {
    if (json.is_number_unsigned()) {
        uint64_t u = json.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) {
            fail(error, "integer " + json.dump() + " is too large");
            return std::nullopt;
        }
        return Variant(int64_t(u));
    }
    if (json.is_number_integer()) return Variant(json.get<int64_t>());
    return Variant(json.get<double>());
}

// Takes two digits per byte in either case: "00ff10" gives 0, 255, 16. Refusing odd lengths first
// keeps text[i + 1] inside the string. After a bad digit `out` still holds the bytes before it, so
// the caller must drop it.
bool hex_to_bytes(const std::string& text, Bytes& out) {
    if (text.size() % 2) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return true;
}

std::string resource_path_of(const std::string& written) {
    if (written.starts_with("res://") || written.starts_with("user://")) return written;
    return "res://" + written;
}

// Made for one top-level value, and it must not outlive the cache, list and error string it refers
// to. Files loaded before a failure stay in `keep_`; nothing is rolled back.
class Decoder {
public:
    Decoder(ResourceCache& cache, std::vector<std::shared_ptr<Resource>>& keep, std::string* error)
        : cache_(cache), keep_(keep), error_(error) {}

    // The outermost value has depth 0 and each array element, dictionary key or value, and
    // sub-resource property is one deeper. Depth 64 is still accepted and 65 is refused. A tag
    // such as Vector2 adds no level of its own.
    std::optional<SceneValue> decode(const Json& json, int depth) {
        if (depth > MAX_SCENE_VALUE_DEPTH)
            return bad("values nested more than " + std::to_string(MAX_SCENE_VALUE_DEPTH) + " deep");
        SceneValue out;
        switch (json.type()) {
            case Json::value_t::null:
                // A new SceneValue is already PLAIN with a default Variant, so null needs nothing
                // more.
                return out;
            case Json::value_t::boolean:
                out.plain = json.get<bool>();
                return out;
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
            case Json::value_t::number_float: {
                std::optional<Variant> n = plain_number(json, error_);
                if (!n) return std::nullopt;
                out.plain = std::move(*n);
                return out;
            }
            case Json::value_t::string:
                out.plain = json.get<std::string>();
                return out;
            case Json::value_t::array:
                return decode_array(json, depth);
            case Json::value_t::object:
                return decode_tagged(json, depth);
            default:
                return bad("unsupported value " + shown(json));
        }
    }

private:
    // nullopt_t converts to whichever optional the caller returns, so one statement both records
    // the error and leaves.
    std::nullopt_t bad(std::string text) {
        fail(error_, std::move(text));
        return std::nullopt;
    }

    // Arrays and dictionaries without sub-resources collapse into one plain Variant, so most
    // values cost nothing to build at instantiation.
    static bool all_plain(const std::vector<SceneValue>& items) {
        // Looking one level down is enough: children are decoded first, so a child that is still
        // an ARRAY or DICTIONARY has a sub-resource somewhere inside. An empty list counts as
        // plain.
        for (const SceneValue& v : items)
            if (v.kind != SceneValue::PLAIN) return false;
        return true;
    }

    std::optional<SceneValue> decode_array(const Json& json, int depth) {
        SceneValue out;
        out.kind = SceneValue::ARRAY;
        for (const Json& e : json) {
            std::optional<SceneValue> item = decode(e, depth + 1);
            if (!item) return std::nullopt;
            out.items.push_back(std::move(*item));
        }
        // For [1, [2, 3]] the inner array has already become one Variant, so the outer one sees
        // two plain items and folds as well. With a sub-resource in the inner array, both stay
        // ARRAY.
        if (all_plain(out.items)) {
            Array plain;
            plain.reserve(out.items.size());
            for (SceneValue& v : out.items) plain.push_back(std::move(v.plain));
            SceneValue collapsed;
            collapsed.plain = std::move(plain);
            return collapsed;
        }
        return out;
    }

    std::optional<SceneValue> decode_tagged(const Json& json, int depth) {
        // Must come before the one-key rule, since this form may carry "properties" as a second
        // key.
        if (json.contains("SubResource")) return decode_sub_resource(json, depth);
        // This also refuses {}, so begin() below always points at an entry.
        if (json.size() != 1)
            return bad("a value object needs exactly one tag (Vector2, Rect2, Color, ...), got " + shown(json));
        const std::string& tag = json.begin().key();
        const Json& body = json.begin().value();
        SceneValue out;
        std::vector<double> n;
        if (tag == "Vector2") {
            if (!read_numbers(body, 2, 0, n)) return bad("Vector2 wants [x, y], got " + shown(body));
            out.plain = Vector2(n[0], n[1]);
        } else if (tag == "Rect2") {
            if (!read_numbers(body, 4, 0, n)) return bad("Rect2 wants [x, y, w, h], got " + shown(body));
            out.plain = Rect2(n[0], n[1], n[2], n[3]);
        } else if (tag == "Color") {
            if (!read_numbers(body, 4, 3, n)) return bad("Color wants [r, g, b] or [r, g, b, a], got " + shown(body));
            // Three numbers mean an opaque colour: [1, 0.5, 0] gets alpha 1.
            out.plain = Color(float(n[0]), float(n[1]), float(n[2]), n.size() == 4 ? float(n[3]) : 1.0f);
        } else if (tag == "NodePath") {
            if (!body.is_string()) return bad("NodePath wants a string, got " + shown(body));
            // Kept as an ordinary string, so encoding it later writes plain text without the
            // NodePath tag.
            out.plain = body.get<std::string>();
        } else if (tag == "Real") {
            std::string text = body.is_string() ? body.get<std::string>() : "";
            // Only these three spellings are accepted; {"Real": "1.5"} is an error.
            if (text == "inf")
                out.plain = std::numeric_limits<double>::infinity();
            else if (text == "-inf")
                out.plain = -std::numeric_limits<double>::infinity();
            else if (text == "nan")
                out.plain = std::numeric_limits<double>::quiet_NaN();
            else
                return bad("Real wants \"inf\", \"-inf\" or \"nan\" (write other numbers plainly), got " + shown(body));
        } else if (tag == "Bytes") {
            Bytes bytes;
            if (!body.is_string() || !hex_to_bytes(body.get<std::string>(), bytes)) {
                return bad("Bytes wants a string of hex digit pairs, got " + shown(body));
            }
            out.plain = std::move(bytes);
        } else if (tag == "Dictionary") {
            return decode_dictionary(body, depth);
        } else if (tag == "Resource") {
            if (!body.is_string() || body.get<std::string>().empty())
                return bad("Resource wants a path, got " + shown(body));
            std::string why;
            std::shared_ptr<Resource> res = cache_.load(resource_path_of(body.get<std::string>()), &why);
            if (!res) return bad("Resource: " + why);
            // The pointer has to be read before the next line moves `res` away. The result is
            // PLAIN, so a file resource does not stop its container from folding, and each build
            // refers to the same loaded object.
            out.plain = Variant(static_cast<const Object*>(res.get()));
            keep_.push_back(std::move(res));
        } else {
            return bad("unknown value tag '" + tag + "'");
        }
        return out;
    }

    // Object keys become string Variants as they stand, while keys in the list form are decoded
    // like other values. So {"1": "one"} has the string key "1", and [[1, "one"]] has the integer
    // key 1.
    std::optional<SceneValue> decode_dictionary(const Json& body, int depth) {
        SceneValue out;
        out.kind = SceneValue::DICTIONARY;
        if (body.is_object()) {
            for (auto it = body.begin(); it != body.end(); ++it) {
                std::optional<SceneValue> v = decode(it.value(), depth + 1);
                if (!v) return std::nullopt;
                out.entries.emplace_back(Variant(it.key()), std::move(*v));
            }
        } else if (body.is_array()) {
            for (const Json& pair : body) {
                if (!pair.is_array() || pair.size() != 2)
                    return bad("Dictionary entries are [key, value] pairs, got " + shown(pair));
                std::optional<SceneValue> k = decode(pair[0], depth + 1);
                if (!k) return std::nullopt;
                // Entries store their keys as finished Variants, with no later step that could
                // make a resource for one. An array key is fine unless a sub-resource is inside
                // it, because then it is not PLAIN.
                if (k->kind != SceneValue::PLAIN) return bad("a Dictionary key cannot be a sub-resource");
                std::optional<SceneValue> v = decode(pair[1], depth + 1);
                if (!v) return std::nullopt;
                out.entries.emplace_back(std::move(k->plain), std::move(*v));
            }
        } else {
            return bad("Dictionary wants an object or a list of [key, value] pairs, got " + shown(body));
        }
        bool plain = true;
        for (auto& e : out.entries) plain = plain && e.second.kind == SceneValue::PLAIN;
        if (!plain) return out;
        Dictionary dict;
        // Entries are set in list order, as build does, so a repeated key is handled the same way
        // whether or not the dictionary was folded.
        for (auto& [k, v] : out.entries) dict.set(k, std::move(v.plain));
        SceneValue collapsed;
        collapsed.plain = std::move(dict);
        return collapsed;
    }

    std::optional<SceneValue> decode_sub_resource(const Json& json, int depth) {
        // Refusing other keys makes a misspelt "properties" an error instead of silently leaving
        // the resource at its defaults.
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() != "SubResource" && it.key() != "properties") {
                return bad("SubResource takes only \"properties\", not \"" + it.key() + "\"");
            }
        }
        const Json& type = json["SubResource"];
        if (!type.is_string()) return bad("SubResource wants a class name, got " + shown(type));
        SceneValue out;
        out.kind = SceneValue::SUB_RESOURCE;
        out.type = type.get<std::string>();
        // Class and property names are checked while decoding, so a wrong name is reported before
        // anything is made. Whether the resource accepts each value is only found out in build,
        // through try_set.
        const ClassInfo* info = ClassDB::get_class_info(out.type);
        if (!info) return bad("SubResource: unknown type '" + out.type + "'");
        if (!info->is_a("Resource") || !ClassDB::can_instantiate(out.type)) {
            return bad("SubResource: '" + out.type + "' is not a resource kind that can be made");
        }
        if (json.contains("properties")) {
            const Json& props = json["properties"];
            if (!props.is_object()) return bad("SubResource properties must be an object, got " + shown(props));
            for (auto it = props.begin(); it != props.end(); ++it) {
                if (!info->find_property(it.key())) {
                    return bad("SubResource " + out.type + " has no property '" + it.key() + "'");
                }
                std::optional<SceneValue> v = decode(it.value(), depth + 1);
                if (!v) return std::nullopt;
                // Build sets the fields in the order they are added here, which matters if one
                // setter depends on another.
                out.fields.emplace_back(it.key(), std::move(*v));
            }
        }
        return out;
    }

    ResourceCache& cache_;
    std::vector<std::shared_ptr<Resource>>& keep_;
    std::string* error_;
};

std::string bytes_to_hex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // High four bits first, matching hex_to_bytes: 16 becomes "10" and 255 becomes "ff".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace

// Changes nothing in the tree, so one parsed value can be built many times, with new sub-resources
// each time. Inner resources join `made` before the one that holds them. On failure those already
// added stay there, and the caller has to let them go.
std::optional<Variant> SceneValue::build(std::vector<std::shared_ptr<Resource>>& made, std::string* error) const {
    switch (kind) {
        case PLAIN:
            return plain;
        case ARRAY: {
            Array out;
            for (const SceneValue& item : items) {
                std::optional<Variant> v = item.build(made, error);
                if (!v) return std::nullopt;
                out.push_back(std::move(*v));
            }
            return Variant(std::move(out));
        }
        case DICTIONARY: {
            Dictionary out;
            for (const auto& [key, value] : entries) {
                std::optional<Variant> v = value.build(made, error);
                if (!v) return std::nullopt;
                out.set(key, std::move(*v));
            }
            return Variant(std::move(out));
        }
        case SUB_RESOURCE: {
            std::unique_ptr<Resource> made_res = ClassDB::instantiate_as<Resource>(type);
            if (!made_res) {
                fail(error, "SubResource: cannot make a '" + type + "'");
                return std::nullopt;
            }
            // Held only by this local pointer until every field is set. If a field fails, the
            // half-filled resource never reaches `made`.
            std::shared_ptr<Resource> res(std::move(made_res));
            for (const auto& [name, value] : fields) {
                std::optional<Variant> v = value.build(made, error);
                if (!v) return std::nullopt;
                std::string why;
                if (!res->try_set(name, *v, &why)) {
                    fail(error, "SubResource " + type + ": property '" + name + "': " + why);
                    return std::nullopt;
                }
            }
            // Take the pointer before the move; afterwards `res` is empty.
            Variant ref(static_cast<const Object*>(res.get()));
            made.push_back(std::move(res));
            return ref;
        }
    }
    // Reached only if `kind` holds none of the four values, since each case returns.
    return std::nullopt;
}

std::optional<SceneValue> decode_scene_value(const Json& json, ResourceCache& cache,
                                             std::vector<std::shared_ptr<Resource>>& keep, std::string* error) {
    return Decoder(cache, keep, error).decode(json, 0);
}

namespace {

// Colours are floats: print the float's shortest digits ("0.1", not "0.10000000149011612"),
// which read back to the same float.
double float_as_double(float f) {
    char text[32];
    // to_chars writes no terminator but strtod needs one. The shortest form of a float is far
    // below 32 characters, so there is room for it at `end`.
    auto [end, ec] = std::to_chars(text, text + sizeof text, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Declared ahead because the public function below calls it before its definition.
std::optional<Json> encode(const Variant& value, int depth, std::string* error);

}  // namespace

std::optional<Json> encode_scene_value(const Variant& value, std::string* error) { return encode(value, 0, error); }

namespace {

std::optional<Json> encode(const Variant& value, int depth, std::string* error) {
    // JSON text cannot contain a loop, but resources can refer to each other, and this limit is
    // what ends such a recursion. Depth is counted as in the Decoder, so what is written here is
    // not too deep to be read back.
    if (depth > MAX_SCENE_VALUE_DEPTH) {
        fail(error, "value nested more than " + std::to_string(MAX_SCENE_VALUE_DEPTH) +
                        " deep (a resource that holds itself?)");
        return std::nullopt;
    }
    auto numbers = [](std::initializer_list<double> n) {
        Json a = Json::array();
        for (double d : n) a.push_back(d);
        return a;
    };
    switch (value.type()) {
        case Variant::NIL:
            return Json(nullptr);
        case Variant::BOOL:
            return Json(*value.get_if<bool>());
        case Variant::INT:
            return Json(*value.get_if<int64_t>());
        case Variant::REAL: {
            double d = *value.get_if<double>();
            if (std::isnan(d)) return Json{{"Real", "nan"}};
            if (std::isinf(d)) return Json{{"Real", d > 0 ? "inf" : "-inf"}};
            // The double stays a floating-point JSON number, so 2.0 is not turned into an integer.
            return Json(d);
        }
        case Variant::STRING:
            return Json(*value.get_if<std::string>());
        case Variant::VECTOR2: {
            Vector2 v = *value.get_if<Vector2>();
            // The double braces hold one pair of string and value, which the JSON library reads as
            // an object with a single key.
            return Json{{"Vector2", numbers({v.x, v.y})}};
        }
        case Variant::RECT2: {
            Rect2 r = *value.get_if<Rect2>();
            return Json{{"Rect2", numbers({r.position.x, r.position.y, r.size.x, r.size.y})}};
        }
        case Variant::COLOR: {
            Color c = *value.get_if<Color>();
            return Json{{"Color", numbers({float_as_double(c.r), float_as_double(c.g), float_as_double(c.b),
                                           float_as_double(c.a)})}};
        }
        case Variant::ARRAY: {
            Json out = Json::array();
            for (const Variant& item : value.as_array()) {
                std::optional<Json> j = encode(item, depth + 1, error);
                if (!j) return std::nullopt;
                out.push_back(std::move(*j));
            }
            return out;
        }
        case Variant::DICTIONARY: {
            const Dictionary& dict = value.as_dictionary();
            // One key of another kind switches the whole dictionary to the list form: keys "a" and
            // 2 give [["a", ...], [2, ...]]. An empty dictionary is written as an empty object.
            bool string_keys = true;
            for (const auto& [k, v] : dict) string_keys = string_keys && k.type() == Variant::STRING;
            Json body = string_keys ? Json::object() : Json::array();
            for (const auto& [k, v] : dict) {
                std::optional<Json> jv = encode(v, depth + 1, error);
                if (!jv) return std::nullopt;
                if (string_keys) {
                    body[*k.get_if<std::string>()] = std::move(*jv);
                } else {
                    std::optional<Json> jk = encode(k, depth + 1, error);
                    if (!jk) return std::nullopt;
                    // Json::array is spelled out because the library turns a bare brace list into
                    // an object when each element is itself a two-item array starting with a
                    // string, as with key ["x", 1] and value ["y", 2].
                    body.push_back(Json::array({std::move(*jk), std::move(*jv)}));
                }
            }
            return Json{{"Dictionary", std::move(body)}};
        }
        case Variant::BYTES:
            return Json{{"Bytes", bytes_to_hex(*value.get_if<Bytes>())}};
        case Variant::OBJECT: {
            Object* object = value.as_object();
            // A null reference is written as null and so reads back as nil.
            if (!object) return Json(nullptr);
            auto* res = object_cast<Resource>(object);
            if (!res) {
                fail(error, "a reference to a " + object->get_class() + " cannot be saved (only resources can)");
                return std::nullopt;
            }
            // Recursion stops at a resource with a path: its current property values are not
            // looked at.
            if (!res->get_path().empty()) return Json{{"Resource", res->get_path()}};
            Json props = Json::object();
            for (const PropertyInfo& p : res->get_property_list()) {
                if (!(p.usage & PropertyUsage::EXPORTED) || p.read_only) continue;
                Variant v = res->get(p.name);
                // Leaving defaults out relies on a newly made resource of this class starting with
                // them, since build sets only the fields that are listed.
                if (v == ClassDB::get_property_default(res->get_class_info(), p.name)) continue;
                std::optional<Json> j = encode(v, depth + 1, error);
                if (!j) return std::nullopt;
                props[p.name] = std::move(*j);
            }
            Json out{{"SubResource", res->get_class()}};
            // The Decoder treats "properties" as optional, so a resource with only default values
            // is written as its class name alone.
            if (!props.empty()) out["properties"] = std::move(props);
            return out;
        }
        default:
            break;
    }
    fail(error, std::string("values of kind ") + Variant::type_name(value.type()) + " cannot be saved");
    return std::nullopt;
}

}  // namespace

}  // namespace pello

/*
 * Turns a live node tree into scene text in two stages: Writer walks the nodes and builds a Json
 * tree, then write_pretty lays that tree out as text. Each node is compared with a baseline, which
 * is a fresh copy of its scene for an instance and the class defaults otherwise, and only what
 * differs is kept. A failure at any depth travels up as nullopt, so the caller gets either the
 * whole text or none of it.
 */
#include "engine/core/packed_scene_writer.h"

#include "engine/core/class_db.h"
#include "engine/core/packed_scene.h"
#include "engine/core/packed_scene_value.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"

namespace pello {

namespace {

// Short arrays and tagged values stay on one line, so a Vector2 reads as one line and the
// node structure still shows by indentation.
constexpr size_t INLINE_WIDTH = 72;

// The strict handler makes dump throw on a string that is not UTF-8 instead of replacing or
// dropping bytes; pack_scene catches the exception.
std::string scalar_text(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::strict); }

std::string inline_text(const Json& j) {
    if (j.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + inline_text(j[i]);
        return out + "]";
    }
    if (j.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            out += (first ? "" : ", ") + scalar_text(Json(it.key())) + ": " + inline_text(it.value());
            first = false;
        }
        return out + "}";
    }
    return scalar_text(j);
}

// `indent` is the column of the closing bracket; the contents go two further in. The width test
// counts the indent and the flat text but not a key in front or a comma behind, so a line can run
// a little past the limit. At indent 4, a flat text of 68 characters stays on one line and one of
// 69 is split.
void write_pretty(const Json& j, int indent, std::string& out) {
    std::string flat = inline_text(j);
    if ((!j.is_array() && !j.is_object()) || flat.size() + indent <= INLINE_WIDTH || j.empty()) {
        out += flat;
        return;
    }
    std::string pad(indent + 2, ' ');
    if (j.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += pad;
            write_pretty(j[i], indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "]";
        return;
    }
    out += "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad + scalar_text(Json(it.key())) + ": ";
        write_pretty(it.value(), indent + 2, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + "}";
}

class Writer {
public:
    Writer(const Node& root, ResourceCache& cache, std::string* error) : root_(root), cache_(cache), error_(error) {}

    // Calls itself for each owned child. The root is never treated as an instance, even with a
    // filename set: its filename can be the very file being saved, and the scene would then refer
    // to itself.
    std::optional<Json> node(const Node& n, bool is_root) {
        Json out = Json::object();
        std::unique_ptr<Node> reference;
        bool instance = !is_root && !n.get_filename().empty();
        if (instance) {
            std::string why;
            // The baseline is a separate tree that never enters the scene tree; it is freed when
            // this call returns.
            reference = load_scene(n.get_filename(), cache_, &why);
            if (!reference) return bad(n, "cannot read its scene to compare: " + why);
            out["instance"] = scene_path_from_file(n.get_filename());
        } else {
            out["type"] = n.get_class();
        }
        out["name"] = n.get_name();

        Json props = Json::object();
        for (const PropertyInfo& p : n.get_property_list()) {
            if (!(p.usage & PropertyUsage::EXPORTED) || p.read_only) continue;
            Variant value = n.get(p.name);
            Variant base =
                reference ? reference->get(p.name) : ClassDB::get_property_default(n.get_class_info(), p.name);
            // For an instance the baseline is the instanced scene, not the class. With a class
            // default of 1 and 5 in that scene, a node at 5 is left out, while one set back to 1
            // is written.
            if (value == base) continue;
            std::string why;
            std::optional<Json> j = encode_scene_value(value, &why);
            if (!j) return bad(n, "property '" + p.name + "': " + why);
            props[p.name] = std::move(*j);
        }
        if (!props.empty()) out["properties"] = std::move(props);

        Json groups = Json::array();
        for (const std::string& g : n.get_groups()) {
            if (!reference || !reference->is_in_group(g)) groups.push_back(g);
        }
        if (!groups.empty()) out["groups"] = std::move(groups);

        Json children = Json::array();
        for (const Node* child : n.get_children()) {
            if (child->get_owner() == &root_) {
                std::optional<Json> c = node(*child, false);
                // The failing call has already filled the error text with the deeper node's path,
                // so it is passed up untouched.
                if (!c) return std::nullopt;
                children.push_back(std::move(*c));
            } else if (instance && owns_any_below(*child)) {
                return bad(*child, "holds nodes of the saved scene inside an instanced scene, which cannot be saved");
            }
        }
        if (!children.empty()) out["children"] = std::move(children);
        return out;
    }

private:
    // Looks for owned nodes at any depth below `n` and stops at the first. `n` itself is not
    // tested, as node() has already done that.
    bool owns_any_below(const Node& n) const {
        for (const Node* c : n.get_children()) {
            if (c->get_owner() == &root_ || owns_any_below(*c)) return true;
        }
        return false;
    }

    // Returns nullopt so that a caller can report and leave in one statement. The path is relative
    // to the saved root, which makes it valid inside the scene file.
    std::nullopt_t bad(const Node& n, const std::string& what) {
        if (error_) *error_ = "pack_scene: node '" + root_.get_path_to(&n).to_string() + "': " + what;
        return std::nullopt;
    }

    const Node& root_;
    ResourceCache& cache_;
    std::string* error_;
};

}  // namespace

std::string scene_path_from_file(std::string_view file) {
    std::string_view path = file;
    if (path.starts_with("res://") && path.ends_with(".scene")) {
        path.remove_prefix(6);
        path.remove_suffix(6);
    }
    return std::string(path);
}

std::optional<std::string> pack_scene(const Node& root, ResourceCache& cache, std::string* error) {
    Writer writer(root, cache, error);
    std::optional<Json> node = writer.node(root, true);
    if (!node) return std::nullopt;
    Json file = Json::object();
    file["format"] = PackedScene::FORMAT_VERSION;
    file["root"] = std::move(*node);
    std::string out;
    // Json takes any bytes when a string is stored and checks them only when dumping, so the
    // exception comes from here and not from the node walk.
    try {
        write_pretty(file, 0, out);
    } catch (const Json::exception& e) {
        // Only a string that is not UTF-8 can get here; writing it would lose bytes.
        if (error) *error = std::string("pack_scene: a text value is not valid UTF-8: ") + e.what();
        return std::nullopt;
    }
    return out + "\n";
}

}  // namespace pello

/*
 * Turns a scene's JSON into a tree of node entries plus a list of connections, and builds live
 * node trees from them. Loading reads the text, parses it and checks keys, classes and property
 * names, so most mistakes surface before a node exists. Instantiating walks the entries without
 * changing them, so one parsed scene can produce many trees. It works in a fixed order: build
 * nodes with their properties and children, set owners, then connect signals. Failures at either
 * stage abandon the whole result and report one message.
 */
#include "engine/core/packed_scene.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"

namespace pello {

namespace {

std::string shown(const Json& json) { return json_excerpt(json); }

}  // namespace

// Turns the JSON of one file into NodeEntry trees, stopping at the first problem.
class PackedScene::Parser {
public:
    // Borrows the scene, cache and error string by reference or pointer, so a parser must not
    // outlive the call that made it.
    Parser(PackedScene& scene, ResourceCache& cache, std::string* error)
        : scene_(scene), cache_(cache), error_(error) {}

    // Keys are checked before anything is read, and the root is parsed before the connections. A
    // false return can leave the scene partly filled; the caller has to discard it.
    bool parse_file(const Json& json) {
        if (!json.is_object()) return bad("", "the file must hold one JSON object, not " + json_type_name(json));
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            if (key != "format" && key != "root" && key != "connections") return bad("", "unknown key \"" + key + "\"");
        }
        // A file without "format" is accepted and read as the current version.
        if (json.contains("format")) {
            const Json& format = json["format"];
            // The type test comes first, so a string or a fraction is refused without attempting
            // the integer conversion.
            if (!format.is_number_integer() || format.get<int64_t>() != FORMAT_VERSION) {
                return bad("", "unsupported format " + shown(format) + " (this game reads format " +
                                   std::to_string(FORMAT_VERSION) + ")");
            }
        }
        if (!json.contains("root")) return bad("", "no \"root\" node");
        if (!parse_node(json["root"], "", 0, scene_.root_)) return false;
        // When the root is itself an instance, the class comes from that scene, which worked out
        // its own the same way. Scenes that instance this one use it to check their property
        // names.
        scene_.root_class_ = scene_.root_.instance ? scene_.root_.instance->root_class_ : scene_.root_.type;
        if (json.contains("connections")) return parse_connections(json["connections"]);
        return true;
    }

private:
    bool bad(const std::string& place, const std::string& what) { return scene_.fail(error_, place, what); }

    // Fills `out` from one JSON node and recurses into its children. `parent_place` is the
    // slash-joined path of names used in messages and is empty only for the root, which has depth
    // 0. A false return means the error is already reported, so callers just pass it up.
    bool parse_node(const Json& json, const std::string& parent_place, int depth, NodeEntry& out) {
        // The limit itself is still allowed: the root is at 0, so MAX_NODE_DEPTH levels can sit
        // below it. This bounds the recursion on deeply nested input.
        if (depth > MAX_NODE_DEPTH) {
            return bad(parent_place, "nodes nested more than " + std::to_string(MAX_NODE_DEPTH) + " deep");
        }
        std::string place_hint = parent_place.empty() ? "(root)" : parent_place + "/?";
        if (!json.is_object()) return bad(place_hint, "a node must be a JSON object, not " + json_type_name(json));

        // The name first, so every later message can name the node.
        if (json.contains("name")) {
            const Json& name = json["name"];
            if (!name.is_string() || name.get<std::string>().empty()) {
                return bad(place_hint, "\"name\" must be a non-empty string, got " + shown(name));
            }
            out.name = name.get<std::string>();
        }
        const ClassInfo* info = nullptr;
        // Equal answers mean both keys are present or both are missing, and either case is
        // refused.
        if (json.contains("type") == json.contains("instance")) {
            return bad(place_for(parent_place, out.name.empty() ? "?" : out.name),
                       "a node needs either \"type\" or \"instance\" (exactly one)");
        }
        if (json.contains("type")) {
            const Json& type = json["type"];
            if (!type.is_string())
                return bad(place_for(parent_place, out.name.empty() ? "?" : out.name), "\"type\" must be a class name");
            out.type = type.get<std::string>();
            // An unnamed node takes its class name, so a "Sprite" under "Main" is reported as
            // "Main/Sprite".
            if (out.name.empty()) out.name = out.type;
            out.place = place_for(parent_place, out.name);
            info = ClassDB::get_class_info(out.type);
            if (!info) return bad(out.place, "unknown type '" + out.type + "'");
            // Checked while parsing so that a class that is not a node, or cannot be created, is
            // reported here instead of at every instantiation.
            if (!info->is_a("Node") || !ClassDB::can_instantiate(out.type)) {
                return bad(out.place, "'" + out.type + "' is not a node kind that can be made");
            }
        } else {
            const Json& instance = json["instance"];
            if (!instance.is_string() || instance.get<std::string>().empty()) {
                return bad(place_for(parent_place, out.name.empty() ? "?" : out.name),
                           "\"instance\" must be a scene path");
            }
            out.instance_path = instance.get<std::string>();
            std::string why;
            std::shared_ptr<Resource> res = cache_.load(scene_file_path(out.instance_path), &why);
            // The cast gives null both for a failed load and for a resource of another kind. `res`
            // is therefore tested first below, to keep the two messages apart.
            out.instance = std::dynamic_pointer_cast<PackedScene>(res);
            if (out.name.empty() && out.instance) out.name = out.instance->get_root_name();
            // Until the sub-scene has loaded, the last part of its path stands in for the name.
            std::string shown_name = out.name;
            // With no slash, rfind returns npos and adding 1 wraps to 0, so the whole path is
            // used: "ui/door" gives "door", and "door" stays "door".
            if (shown_name.empty()) shown_name = out.instance_path.substr(out.instance_path.rfind('/') + 1);
            out.place = place_for(parent_place, shown_name);
            if (!res) return bad(out.place, "instance '" + out.instance_path + "': " + why);
            if (!out.instance) return bad(out.place, "instance '" + out.instance_path + "' is not a scene");
            info = ClassDB::get_class_info(out.instance->root_class_);
        }

        // Done after the place is known so the message can name the node. Refusing unknown keys
        // makes a misspelt "children" an error, where it would otherwise lose a subtree silently.
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            if (key != "type" && key != "instance" && key != "name" && key != "properties" && key != "groups" &&
                key != "children") {
                return bad(out.place, "unknown key \"" + key + "\"");
            }
        }

        if (json.contains("properties")) {
            const Json& props = json["properties"];
            if (!props.is_object()) return bad(out.place, "\"properties\" must be an object");
            for (auto it = props.begin(); it != props.end(); ++it) {
                const std::string& name = it.key();
                // Properties are checked against the class of the node, or of the instanced
                // scene's root. Only the name and the presence of a setter are tested here;
                // whether the value fits is found out by try_set when the node is built.
                const PropertyBinding* binding = info ? info->find_property(name) : nullptr;
                if (!binding) {
                    return bad(out.place, "property '" + name + "': " + (info ? info->name : std::string("the node")) +
                                              " has no such property");
                }
                if (!binding->set) return bad(out.place, "property '" + name + "': is read-only");
                std::string why;
                std::optional<SceneValue> value = decode_scene_value(it.value(), cache_, scene_.resources_, &why);
                if (!value) return bad(out.place, "property '" + name + "': " + why);
                // Kept in the order the JSON object is iterated, which is the order build() sets
                // them in.
                out.properties.emplace_back(name, std::move(*value));
            }
        }

        if (json.contains("groups")) {
            const Json& groups = json["groups"];
            if (!groups.is_array()) return bad(out.place, "\"groups\" must be a list of names");
            for (const Json& g : groups) {
                if (!g.is_string() || g.get<std::string>().empty()) {
                    return bad(out.place, "group names must be non-empty strings, got " + shown(g));
                }
                out.groups.push_back(g.get<std::string>());
            }
        }

        if (json.contains("children")) {
            const Json& children = json["children"];
            if (!children.is_array()) return bad(out.place, "\"children\" must be a list of nodes");
            for (const Json& c : children) {
                NodeEntry child;
                // The child receives this node's place as its parent path, so messages grow one
                // name per level, such as "Main/Room/Door".
                if (!parse_node(c, out.place, depth + 1, child)) return false;
                out.children.push_back(std::move(child));
            }
        }
        return true;
    }

    // Checks only the shape of each entry. Whether the nodes, signals and methods exist is decided
    // by connect_all, against a built tree.
    bool parse_connections(const Json& list) {
        if (!list.is_array()) return bad("", "\"connections\" must be a list");
        int index = 0;
        for (const Json& c : list) {
            std::string place = "connections[" + std::to_string(index) + "]";
            if (!c.is_object()) return bad("", place + ": must be an object");
            ConnectionEntry entry;
            // The place text above has already used the old value, so the first entry is
            // "connections[0]" there and stores index 0 for later messages.
            entry.index = index++;
            // "." is the scene's root, so an entry that omits "from" or "to" connects from or to
            // the root.
            entry.from = ".";
            entry.to = ".";
            for (auto it = c.begin(); it != c.end(); ++it) {
                const std::string& key = it.key();
                const Json& v = it.value();
                if (key == "from" || key == "to" || key == "signal" || key == "method") {
                    if (!v.is_string() || v.get<std::string>().empty())
                        return bad("", place + ": \"" + key + "\" must be a non-empty string");
                    std::string text = v.get<std::string>();
                    if (key == "from")
                        entry.from = text;
                    else if (key == "to")
                        entry.to = text;
                    else if (key == "signal")
                        entry.signal = text;
                    else
                        entry.method = text;
                } else if (key == "flags") {
                    if (!v.is_array())
                        return bad("", place + ": \"flags\" must be a list such as [\"deferred\", \"one_shot\"]");
                    for (const Json& f : v) {
                        // Flags are combined with OR, so listing both sets both bits and repeating
                        // one changes nothing. An element that is not a string equals neither name
                        // and ends up as an unknown flag.
                        if (f == "deferred")
                            entry.flags |= CONNECT_DEFERRED;
                        else if (f == "one_shot")
                            entry.flags |= CONNECT_ONESHOT;
                        else
                            return bad("", place + ": unknown flag " + shown(f) + " (deferred, one_shot)");
                    }
                } else if (key == "binds") {
                    if (!v.is_array()) return bad("", place + ": \"binds\" must be a list of values");
                    std::string why;
                    std::optional<SceneValue> binds = decode_scene_value(v, cache_, scene_.resources_, &why);
                    if (!binds) return bad("", place + ": binds: " + why);
                    // An entry stores its binds as a ready-made array, with no build step per
                    // instance as properties have, so only plain values can be kept.
                    if (binds->kind != SceneValue::PLAIN) return bad("", place + ": binds cannot hold sub-resources");
                    entry.binds = binds->plain.as_array();
                } else {
                    return bad("", place + ": unknown key \"" + key + "\"");
                }
            }
            // These two have no default, unlike "from" and "to".
            if (entry.signal.empty() || entry.method.empty())
                return bad("", place + ": needs \"signal\" and \"method\"");
            scene_.connections_.push_back(std::move(entry));
        }
        return true;
    }

    static std::string place_for(const std::string& parent, const std::string& name) {
        return parent.empty() ? name : parent + "/" + name;
    }

    PackedScene& scene_;
    ResourceCache& cache_;
    std::string* error_;
};

// Returns false every time so that a check can report and leave in one statement. The message goes
// to `error` when given and is logged otherwise, never both. A full one reads "main.json: node
// 'Main/Door': unknown type 'Dor'".
bool PackedScene::fail(std::string* error, const std::string& place, const std::string& what) const {
    std::string text = source_path_ + ": " + (place.empty() ? std::string() : "node '" + place + "': ") + what;
    if (error) {
        *error = std::move(text);
    } else {
        log_error("PackedScene: " + text);
    }
    return false;
}

std::shared_ptr<PackedScene> PackedScene::parse(std::string_view text, std::string_view path, ResourceCache& cache,
                                                std::string* error) {
    auto scene = std::make_shared<PackedScene>();
    // Must be set before parsing starts, because fail() begins each message with it.
    scene->source_path_ = std::string(path);
    std::string why;
    std::optional<Json> json = parse_json(text, path, &why);
    if (!json) {
        if (error)
            *error = why;
        else
            log_error("PackedScene: " + why);
        return nullptr;
    }
    Parser parser(*scene, cache, error);
    // On failure the shared pointer is the only holder of the half-filled scene, so returning null
    // frees it.
    if (!parser.parse_file(*json)) return nullptr;
    return scene;
}

std::shared_ptr<PackedScene> PackedScene::load_file(std::string_view path, ResourceCache& cache, std::string* error) {
    std::string why;
    std::optional<std::string> text = read_file(path, &why);
    if (!text) {
        if (error)
            *error = why;
        else
            log_error("PackedScene: " + why);
        return nullptr;
    }
    return parse(*text, path, cache, error);
}

// Creates the node for one entry and then its subtree, depth first. Each node made here is
// appended to `described`, parents before children. On failure the partial tree is destroyed on
// return, which leaves dangling pointers in `described`, so the caller must not use the list after
// a null result.
std::unique_ptr<Node> PackedScene::build(const NodeEntry& entry, std::vector<Node*>& described,
                                         std::vector<std::shared_ptr<Resource>>& made, std::string* error) const {
    std::unique_ptr<Node> node;
    if (entry.instance) {
        std::string why;
        // The nested call finishes the sub-scene completely, with its owners and connections,
        // before this entry's own name, properties and children are applied. Properties set here
        // therefore override the values the sub-scene gave its root.
        node = entry.instance->instantiate(&why);
        if (!node) {
            fail(error, entry.place, "instance '" + entry.instance_path + "': " + why);
            return nullptr;
        }
    } else {
        node = ClassDB::instantiate_as<Node>(entry.type);
        if (!node) {
            fail(error, entry.place, "cannot make a '" + entry.type + "'");
            return nullptr;
        }
    }
    node->set_name(entry.name);
    // Only the root of an instance is listed. The nodes inside it keep the owner their own scene
    // assigned.
    described.push_back(node.get());

    for (const auto& [name, value] : entry.properties) {
        std::string why;
        std::optional<Variant> v = value.build(made, &why);
        // `why` is filled by whichever step failed: building the value or setting it. Properties
        // are set before this entry's children are added and before the node joins its parent, so
        // setters cannot rely on either.
        if (!v || !node->try_set(name, *v, &why)) {
            fail(error, entry.place, "property '" + name + "': " + why);
            return nullptr;
        }
    }
    for (const std::string& group : entry.groups) node->add_to_group(group);
    for (const NodeEntry& child_entry : entry.children) {
        std::unique_ptr<Node> child = build(child_entry, described, made, error);
        if (!child) return nullptr;
        node->add_child(std::move(child));
    }
    return node;
}

// Runs on the finished tree, so an entry may name nodes in any order and connect in either
// direction. Stops at the first entry that cannot be made.
bool PackedScene::connect_all(Node& root, std::string* error) const {
    // Messages name nodes from the root like every other scene error ("Main/Door").
    auto place_of = [this](const std::string& path) { return path == "." ? root_.name : root_.name + "/" + path; };
    for (const ConnectionEntry& c : connections_) {
        std::string place = "connections[" + std::to_string(c.index) + "]: ";
        Node* from = root.get_node_or_null(NodePath(c.from));
        if (!from) return fail(error, place_of(c.from), place + "no such node to connect from");
        Node* to = root.get_node_or_null(NodePath(c.to));
        if (!to) return fail(error, place_of(c.to), place + "no such node to connect to");
        // Signal and method are tested before connecting because connect() only logs a refusal and
        // returns 0. Testing here puts the node's place and class in the reported message.
        if (!from->has_signal(c.signal)) {
            return fail(error, place_of(c.from), place + from->get_class() + " has no signal '" + c.signal + "'");
        }
        if (!to->has_method(c.method)) {
            return fail(error, place_of(c.to), place + to->get_class() + " has no method '" + c.method + "'");
        }
        if (from->connect(c.signal, to, c.method, c.flags, c.binds) == 0) {
            return fail(error, place_of(c.from),
                        place + "cannot connect '" + c.signal + "' to " + c.to + "." + c.method);
        }
    }
    return true;
}

// Returns a complete tree owned by the caller, or null with everything built so far destroyed.
std::unique_ptr<Node> PackedScene::instantiate(std::string* error) const {
    std::vector<Node*> described;
    // Sub-resources live in their properties once set; this keeps them alive until then.
    std::vector<std::shared_ptr<Resource>> made;
    std::unique_ptr<Node> root = build(root_, described, made, error);
    if (!root) return nullptr;
    for (Node* node : described) {
        // Ownership is set once the tree is whole, so each listed node already sits below the
        // root. The root is skipped because it cannot own itself; an outer scene that instances it
        // sets its owner later.
        if (node != root.get()) node->set_owner(root.get());
    }
    // When the root is itself an instance, this replaces the path of the inner scene with this
    // scene's own.
    root->set_filename(source_path_);
    if (!connect_all(*root, error)) return nullptr;
    return root;
}

}  // namespace pello

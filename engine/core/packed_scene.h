#pragma once
// PackedScene: a scene file, parsed once, from which node trees are made.
//
// The file (see docs/scene-format.md) is JSON: {"root": NODE, "connections": [...]}, where a
// NODE is {"type" or "instance", "name", "properties", "groups", "children"}. Parsing checks
// everything that can be checked without making nodes: the JSON, every key, every class name
// against ClassDB, every property name against the class (or the instanced scene's root
// class), every value's form, every resource file and sub-scene (loaded through the cache).
// Instantiation then only fails for a value a property refuses or a connection that cannot
// be made. Every error is one line: "<file>: node '<path>': <what>", where the path runs from
// the scene's root by the names in the file ("Main/Player/Camera"); a problem inside an
// instanced scene carries that scene's own line after the instancing node's place.
//
// Ownership of what instantiate() makes: the root's filename is this scene's path; every node
// this file describes (instance roots and extra children included) has the root as owner;
// the nodes inside an instanced scene keep that scene's root as their owner, as it set them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/packed_scene_value.h"
#include "engine/core/resource.h"

namespace pello {

class ResourceCache;

class PackedScene : public Resource {
    PELLO_CLASS(PackedScene, Resource)

public:
    // Files deeper than this are refused rather than risking the stack.
    static constexpr int MAX_NODE_DEPTH = 128;
    static constexpr int FORMAT_VERSION = 1;

    // Parses scene text; `path` names it in errors and becomes the instances' filename.
    // Sub-scenes and resources load through `cache`. Null with `error` set on any problem.
    static std::shared_ptr<PackedScene> parse(std::string_view text, std::string_view path, ResourceCache& cache,
                                              std::string* error);
    // Reads the file at `path` (virtual path) and parses it.
    static std::shared_ptr<PackedScene> load_file(std::string_view path, ResourceCache& cache, std::string* error);

    // A new node tree; null with `error` set (or logged when null) when a property refuses its
    // value or a connection fails. The tree is not inside any SceneTree yet.
    std::unique_ptr<Node> instantiate(std::string* error = nullptr) const;

    // Class of the root node, through instanced scenes ("KinematicBody2D").
    const std::string& get_root_class() const { return root_class_; }
    const std::string& get_root_name() const { return root_.name; }
    // The path given to parse(): what the instances' filename says and what errors name.
    const std::string& get_source_path() const { return source_path_; }

private:
    struct NodeEntry {
        std::string type;                        // empty for an instance
        std::shared_ptr<PackedScene> instance;   // the instanced scene, when any
        std::string instance_path;               // as written in the file
        std::string name;                        // as written (empty: the default)
        std::string place;                       // path for messages: "Main/Player"
        std::vector<std::pair<std::string, SceneValue>> properties;
        std::vector<std::string> groups;
        std::vector<NodeEntry> children;
    };

    struct ConnectionEntry {
        std::string from, signal, to, method;
        uint32_t flags = 0;
        Array binds;
        int index = 0;  // place in the list, for messages
    };

    class Parser;

    std::unique_ptr<Node> build(const NodeEntry& entry, std::vector<Node*>& described,
                                std::vector<std::shared_ptr<Resource>>& made, std::string* error) const;
    bool connect_all(Node& root, std::string* error) const;
    bool fail(std::string* error, const std::string& place, const std::string& what) const;

    std::string source_path_;
    std::string root_class_;
    NodeEntry root_;
    std::vector<ConnectionEntry> connections_;
    // Resource files named by property values: held here so they live as long as the scene.
    std::vector<std::shared_ptr<Resource>> resources_;
};

}  // namespace pello

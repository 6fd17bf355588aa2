/*
 * Reduces the bound properties of objects to 32-bit numbers that can be compared between runs.
 * hash_value() feeds one value into a Hasher, hash_object_into() feeds all readable properties of
 * an object, and the tree walkers do this or a cheaper variant for a node and its children. Each
 * public function starts a fresh Hasher, and the scene functions also build a ViewKinds, which
 * prunes what only presents the game. Since every step depends on the one before, the order of the
 * visits is part of the result.
 */
#include "engine/platform/state_hash.h"

#include <array>
#include <bit>
#include <cstring>

#include "engine/core/class_db.h"
#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/node_2d.h"
#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace pello {

namespace {

// 64-bit FNV-1a over words, folded to 32 bits at the end.
struct Hasher {
    uint64_t h = 0xcbf29ce484222325ull;
    void word(uint64_t w) {
        h ^= w;
        h *= 0x100000001b3ull;
    }
    void text(std::string_view s) {
        // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        word(s.size());
        for (char c : s) word(uint8_t(c));
    }
    // Takes the exact bits, not a rounded value, so the smallest numeric drift changes the hash,
    // and 0.0 and -0.0 count as different.
    void real(double d) { word(std::bit_cast<uint64_t>(d)); }
    // Mixes the upper half into the lower one, so that all 64 bits affect the number that is kept.
    uint32_t result() const { return uint32_t(h ^ (h >> 32)); }
};

void hash_value(Hasher& out, const Variant& v) {
    // The type goes in before the value, which keeps equal words of different types apart: true
    // and the integer 1 both add the word 1 but have different types.
    out.word(v.type());
    switch (v.type()) {
        case Variant::NIL:
            break;
        case Variant::BOOL:
            out.word(*v.get_if<bool>());
            break;
        case Variant::INT:
            out.word(uint64_t(*v.get_if<int64_t>()));
            break;
        case Variant::REAL:
            out.real(*v.get_if<double>());
            break;
        case Variant::STRING:
            out.text(*v.get_if<std::string>());
            break;
        case Variant::VECTOR2: {
            Vector2 p = *v.get_if<Vector2>();
            out.real(p.x);
            out.real(p.y);
            break;
        }
        case Variant::RECT2: {
            Rect2 r = *v.get_if<Rect2>();
            for (double d : {double(r.position.x), double(r.position.y), double(r.size.x), double(r.size.y)}) out.real(d);
            break;
        }
        case Variant::COLOR: {
            Color c = *v.get_if<Color>();
            for (double d : {double(c.r), double(c.g), double(c.b), double(c.a)}) out.real(d);
            break;
        }
        case Variant::ARRAY:
            for (const Variant& item : v.as_array()) hash_value(out, item);
            break;
        case Variant::DICTIONARY:
            for (const auto& [key, value] : v.as_dictionary()) {
                hash_value(out, key);
                hash_value(out, value);
            }
            break;
        case Variant::OBJECT:
            // Does not descend into the object's own properties. Nodes that refer to each other
            // would otherwise recurse without end. A null object adds nothing beyond its type.
            if (Object* o = v.as_object()) {
                out.text(o->get_class());
                if (auto* node = object_cast<Node>(o)) out.text(node->get_name());
            }
            break;
        case Variant::BYTES:
            for (uint8_t b : *v.get_if<Bytes>()) out.word(b);
            break;
        default:
            break;
    }
}

void hash_object_into(Hasher& out, const Object& object) {
    const ClassInfo& info = object.get_class_info();
    out.text(info.name);
    // Walks from the object's own class up to the root class, because each ClassInfo lists only
    // the properties it adds itself. Renaming a class or reordering its bindings therefore changes
    // the hashes.
    for (const ClassInfo* c = &info; c; c = c->parent) {
        for (const auto& binding : c->own_properties) {
            // A property without a getter cannot be read and is passed over.
            if (!binding->get) continue;
            hash_value(out, binding->get(object));
        }
    }
}

// The kinds that only show or play the state (cameras, layers, viewports, sound players).
// This layer cannot include their modules, so they are looked up by name once per hash, and
// each node is then asked by class info; a kind the registry does not have matches nothing.
struct ViewKinds {
    std::array<const ClassInfo*, 5> kinds{};
    ViewKinds() {
        static constexpr std::array<std::string_view, 5> NAMES = {"Camera2D", "CanvasLayer", "Viewport",
                                                                  "AudioStreamPlayer", "AudioStreamPlayer2D"};
        for (size_t i = 0; i < NAMES.size(); ++i) kinds[i] = ClassDB::get_class_info(NAMES[i]);
    }
    bool is_view(const Node& node) const {
        const ClassInfo& info = node.get_class_info();
        for (const ClassInfo* kind : kinds)
            if (kind && info.inherits(*kind)) return true;
        return node.is_in_group(VIEW_STATE_GROUP);
    }
};

void hash_tree(Hasher& out, const ViewKinds& views, const Node& node) {
    // Returning before the children are visited drops the whole subtree, so an ordinary node under
    // a camera or a layer is not hashed either.
    if (views.is_view(node)) return;
    hash_object_into(out, node);
    for (const Node* child : node.get_children()) hash_tree(out, views, *child);
}

void hash_positions(Hasher& out, const ViewKinds& views, const Node& node) {
    if (views.is_view(node)) return;
    // A node that is not a Node2D adds nothing itself, but the walk goes on through it to any 2D
    // nodes below.
    if (auto* n2d = object_cast<Node2D>(&node)) {
        Vector2 p = n2d->get_position();
        out.real(p.x);
        out.real(p.y);
        out.real(n2d->get_rotation());
        out.word(n2d->is_visible());
    }
    for (const Node* child : node.get_children()) hash_positions(out, views, *child);
}

void list_tree(std::vector<ObjectStateHash>& out, const ViewKinds& views, const Node& node, const std::string& path,
               int depth) {
    if (views.is_view(node)) return;
    // At the depth limit one entry covers the node and all it contains; above it an entry covers
    // only the node's own properties. With a limit of 1, "Main" stands for the root alone and
    // "Main/Player" for the player with its descendants, so a change inside the player leaves the
    // hash of "Main" as it was.
    if (depth == OBJECT_DEPTH) {
        Hasher h;
        hash_tree(h, views, node);
        out.push_back({path, h.result()});
        return;
    }
    out.push_back({path, hash_object_state(node)});
    for (const Node* child : node.get_children())
        list_tree(out, views, *child, path + "/" + child->get_name(), depth + 1);
}

}  // namespace

uint32_t hash_object_state(const Object& object) {
    Hasher h;
    hash_object_into(h, object);
    return h.result();
}

uint32_t hash_scene_state(const Node& scene) {
    Hasher h;
    hash_tree(h, ViewKinds{}, scene);
    return h.result();
}

uint32_t hash_scene_positions(const Node& scene) {
    Hasher h;
    hash_positions(h, ViewKinds{}, scene);
    return h.result();
}

std::vector<ObjectStateHash> hash_scene_objects(const Node& scene) {
    std::vector<ObjectStateHash> out;
    // The path starts as the root's name and the depth at 0. A root that is itself a view kind
    // gives an empty list.
    list_tree(out, ViewKinds{}, scene, scene.get_name(), 0);
    return out;
}

}  // namespace pello

#include "game/scenes/menus/level_designer/ld_main.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/render/camera_2d.h"
#include "game/classes/global/singleton.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/classes/serializers/serializer.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/scenes/menus/level_designer/ld_terrain_file.h"
#include "game/scenes/menus/level_designer/test_play.h"

namespace pello {

namespace {

void report(const Node& node, const std::string& message) {
    if (Singleton* singleton = Singleton::of(node)) {
        singleton->log_msg(message, Singleton::ERROR);
    } else {
        log_error(message);
    }
}

}  // namespace

LdMain::LdMain() = default;
LdMain::~LdMain() = default;

void LdMain::bind(ClassBinder<LdMain>& b) {
    b.field("in_level", &LdMain::in_level, PropertyUsage::NONE)
        .field("catalogue_path", &LdMain::catalogue_path)
        .property(
            "editor_state", [](const LdMain& m) { return int(m.get_editor_state()); },
            [](LdMain& m, int state) { m.set_editor_state(EditorState(state)); }, PropertyUsage::NONE)
        .method("place_item", [](LdMain& m, int id) { return Variant(static_cast<Object*>(m.place_item(id))); })
        .method("save_level", &LdMain::save_level)
        .method("open_level", &LdMain::open_level)
        .method("start_test_play", &LdMain::start_test_play)
        .signal("editor_state_changed", {"old", "new"});
}

LdMain* LdMain::of(const Node& node) {
    for (const Node* n = &node; n; n = n->get_parent()) {
        if (auto* main = dynamic_cast<const LdMain*>(n)) return const_cast<LdMain*>(main);
    }
    SceneTree* tree = node.get_tree();
    return tree ? dynamic_cast<LdMain*>(tree->get_current_scene()) : nullptr;
}

void LdMain::set_editor_state(EditorState state) {
    EditorState old = editor_state_;
    editor_state_ = state;
    emit_signal("editor_state_changed", int(old), int(state));
}

Node2D* LdMain::get_level() const { return dynamic_cast<Node2D*>(get_node_or_null("Level")); }

Node2D* LdMain::container(const char* name) const {
    Node2D* level = get_level();
    return level ? dynamic_cast<Node2D*>(level->get_node_or_null(name)) : nullptr;
}

Node2D* LdMain::get_items_container() const { return container("Items"); }
Node2D* LdMain::get_terrain_container() const { return container("Terrain"); }

Vector2 LdMain::snap_to(Vector2 vec, double grid) {
    auto snap = [grid](real_t c) { return real_t(std::floor(double(c) / grid + 0.5) * grid); };
    return Vector2(snap(vec.x), snap(vec.y));
}

Vector2 LdMain::snap_vector(Vector2 vec, double grid) const {
    SceneTree* tree = get_tree();
    if (tree && tree->get_input().is_action_pressed("ld_precise")) grid = PRECISE_GRID;
    return snap_to(vec, grid);
}

Vector2 LdMain::get_mouse_position_in_level() const {
    SceneTree* tree = get_tree();
    if (!tree) return Vector2();
    Vector2 window_point = tree->get_input().get_mouse_position();
    auto* camera = dynamic_cast<Camera2D*>(get_node_or_null("Camera"));
    Transform2D canvas = camera ? camera->get_canvas_transform(camera->get_view_size()) : Transform2D();
    return get_global_transform().xform_inv(canvas.xform_inv(window_point));
}

Vector2 LdMain::get_snapped_mouse_position() const { return snap_vector(get_mouse_position_in_level()); }

Vector2 LdMain::level_to_window(Vector2 level_point) const {
    auto* camera = dynamic_cast<Camera2D*>(get_node_or_null("Camera"));
    Transform2D canvas = camera ? camera->get_canvas_transform(camera->get_view_size()) : Transform2D();
    return canvas.xform(get_global_transform().xform(level_point));
}

TerrainPolygon* LdMain::place_terrain(const std::vector<Vector2>& poly) {
    Node2D* terrain = get_terrain_container();
    if (!terrain) {
        report(*this, "LdMain::place_terrain: the level has no Terrain container");
        return nullptr;
    }
    std::unique_ptr<LevelFileTerrain> made = create_terrain();
    auto* file = dynamic_cast<LdTerrainFile*>(made.get());
    if (!file) return nullptr;
    std::unique_ptr<TerrainPolygon> polygon = file->release();
    polygon->set_polygon(poly);
    return terrain->add_child(std::move(polygon));
}

LdItem* LdMain::place_item(int item_id) {
    const CatalogueItem* entry = catalogue.item(item_id);
    Node2D* items = get_items_container();
    if (!entry || !items) {
        report(*this, "LdMain::place_item: " + std::string(entry ? "the level has no Items container"
                                                                 : "no catalogue item " + std::to_string(item_id)));
        return nullptr;
    }
    // One ghost at a time: choosing another item drops the one still following the mouse.
    for (Node* child : items->get_children()) {
        auto* item = dynamic_cast<LdItem*>(child);
        if (item && item->ghost && !item->is_queued_for_deletion()) item->queue_free();
    }
    set_editor_state(EditorState::PLACING);
    auto ghost = std::make_unique<LdItem>();
    ghost->ghost = true;
    ghost->set_name(entry->name.empty() ? "Item" : entry->name);
    ghost->set_placed_texture(catalogue.texture(item_id, ItemCatalogue::PLACED));
    ghost->item_id = item_id;
    for (const auto& [label, value] : catalogue.initial_values(item_id)) ghost->set_property(label.as_string(), value);
    return items->add_child(std::move(ghost));
}

bool LdMain::read_items() {
    catalogue = ItemCatalogue();
    return catalogue.read_items(catalogue_path);
}

Bytes LdMain::level_bytes() const {
    std::vector<const LevelFileItem*> items;
    if (Node2D* container = get_items_container()) {
        for (Node* child : container->get_children()) {
            auto* item = dynamic_cast<LdItem*>(child);
            // A ghost has not been put down, and a deleted item is on its way out.
            if (item && !item->ghost && !item->is_queued_for_deletion()) items.push_back(item);
        }
    }
    std::vector<std::unique_ptr<LdTerrainFile>> wrapped;
    if (Node2D* container = get_terrain_container()) {
        for (Node* child : container->get_children()) {
            auto* polygon = dynamic_cast<TerrainPolygon*>(child);
            if (polygon && !polygon->is_queued_for_deletion()) wrapped.push_back(std::make_unique<LdTerrainFile>(polygon));
        }
    }
    std::vector<const LevelFileTerrain*> polygons;
    for (const auto& t : wrapped) polygons.push_back(t.get());
    Serializer serializer;
    return serializer.generate_level_binary(items, polygons, *this);
}

bool LdMain::load_bytes(const Bytes& bytes) {
    Serializer serializer;
    serializer.load_buffer(bytes, *this);
    return !serializer.read_failed() && serializer.pointer == int64_t(bytes.size());
}

bool LdMain::save_level(const std::string& path) {
    Bytes bytes = level_bytes();
    std::string error;
    if (!write_file_atomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        report(*this, "LdMain::save_level: " + error);
        return false;
    }
    return true;
}

bool LdMain::open_level(const std::string& path) {
    std::string error;
    std::optional<std::string> text = read_file(path, &error);
    if (!text) {
        report(*this, "LdMain::open_level: " + error);
        return false;
    }
    if (!load_bytes(Bytes(text->begin(), text->end()))) {
        report(*this, "LdMain::open_level: " + path + " is not a whole level file; what could be read was added");
        return false;
    }
    return true;
}

bool LdMain::start_test_play() { return TestPlay::start(*this); }

const std::vector<CatalogueProperty>* LdMain::get_item_properties(int item_id) const {
    const CatalogueItem* entry = catalogue.item(item_id);
    return entry ? &entry->file_properties : nullptr;
}

const std::string& LdMain::get_placed_texture(int item_id) const {
    return catalogue.texture(item_id, ItemCatalogue::PLACED);
}

std::unique_ptr<LevelFileItem> LdMain::create_item() {
    auto item = std::make_unique<LdItem>();
    return item;
}

std::unique_ptr<LevelFileTerrain> LdMain::create_terrain() {
    std::string error;
    std::unique_ptr<Node> node = load_scene(TERRAIN_PREFAB, ResourceCache::get(), &error);
    std::unique_ptr<TerrainPolygon> polygon;
    if (node && dynamic_cast<TerrainPolygon*>(node.get())) {
        polygon.reset(static_cast<TerrainPolygon*>(node.release()));
    } else {
        // Without the scene the polygon still works: it makes its layers itself.
        if (!error.empty()) report(*this, "LdMain::create_terrain: " + error);
        polygon = std::make_unique<TerrainPolygon>();
    }
    return std::make_unique<LdTerrainFile>(std::move(polygon));
}

void LdMain::add_item(std::unique_ptr<LevelFileItem> item) {
    auto* raw = dynamic_cast<LdItem*>(item.get());
    Node2D* items = get_items_container();
    if (!raw || !items) return;
    item.release();
    const CatalogueItem* entry = catalogue.item(raw->item_id);
    if (entry && !entry->name.empty()) raw->set_name(entry->name);
    items->add_child(std::unique_ptr<LdItem>(raw));
}

void LdMain::add_terrain(std::unique_ptr<LevelFileTerrain> terrain) {
    auto* file = dynamic_cast<LdTerrainFile*>(terrain.get());
    Node2D* container = get_terrain_container();
    if (!file || !container) return;
    if (std::unique_ptr<TerrainPolygon> polygon = file->release()) container->add_child(std::move(polygon));
}

void LdMain::_ready() {
    std::string error;
    std::unique_ptr<Node> level = load_scene(TEMPLATE_SCENE, ResourceCache::get(), &error);
    if (!level) {
        report(*this, "LdMain::_ready: " + error);
    } else {
        level->set_name("Level");
        Node* added = add_child(std::move(level));
        // Below the tools and the interface.
        move_child(added, 0);
    }
    read_items();
    if (Node* ui = get_node_or_null("UILayer/LDUI"); ui && ui->has_method("fill_grid")) ui->call("fill_grid");
    Serializer().run_tests(false);
    if (Singleton* singleton = Singleton::of(*this); singleton && !singleton->ld_buffer.empty()) {
        Bytes buffer = std::move(singleton->ld_buffer);
        singleton->ld_buffer.clear();
        load_bytes(buffer);
    }
}

void LdMain::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    if (in_level && tree && tree->get_input().is_action_just_pressed("ld_exit")) {
        in_level = false;
        // The scene this designer was started as (a variant of the designer scene with its own
        // catalogue comes back as itself, so the level reads back with the same catalogue).
        const std::string& path = tree->current_scene_path();
        tree->change_scene(path.empty() ? std::string(DESIGNER_SCENE) : path);
    }
}

}  // namespace pello

/*
 * Runs the level designer: it holds the edited level, the catalogue and the settings, and joins
 * the tools, history, files, clipboard and test play around them. Objects are addressed by
 * container and index, as level_objects counts them; history and selection rely on that count.
 * Level bytes enter through load_bytes, where the serializer calls back to create and add objects,
 * and leave through level_bytes or code_of. Commands record the level before and after they change
 * it, so that a command becomes one undo step. _ready must read the catalogue before a level is
 * loaded.
 */
#include "game/scenes/menus/level_designer/ld_main.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/render/camera_2d.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/singleton.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/classes/ld_item/ld_polygon.h"
#include "game/classes/serializers/level_code.h"
#include "game/classes/serializers/serializer.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/scenes/menus/level_designer/arc_overlay.h"
#include "game/scenes/menus/level_designer/canvas_cursor.h"
#include "game/scenes/menus/level_designer/designer_autosave.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/designer_shortcuts.h"
#include "game/scenes/menus/level_designer/korvo_import.h"
#include "game/scenes/menus/level_designer/ld_terrain_file.h"
#include "game/scenes/menus/level_designer/ld_ui.h"
#include "game/scenes/menus/level_designer/level_checker.h"
#include "game/scenes/menus/level_designer/level_model.h"
#include "game/scenes/menus/level_designer/property_menu.h"
#include "game/scenes/menus/level_designer/reach_cache.h"
#include "game/scenes/menus/level_designer/selection_action_handler.h"
#include "game/scenes/menus/level_designer/selection_handler.h"
#include "game/scenes/menus/level_designer/test_play.h"

#include <algorithm>
#include <array>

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

// Defined here, where DesignerSession and ReachCache are complete types, because the unique_ptr
// members holding them need that to destroy their objects.
LdMain::LdMain() = default;
LdMain::~LdMain() = default;

// Scripts see the state as a plain int. Setting it goes through set_editor_state, so listeners
// hear of it as they do for a change made in C++.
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

// Looks through the parents first, so a node inside a designer finds its own one. The current
// scene is the fallback for nodes in another branch, and the result is null when that scene is no
// designer.
LdMain* LdMain::of(const Node& node) {
    for (const Node* n = &node; n; n = n->get_parent()) {
        if (auto* main = dynamic_cast<const LdMain*>(n)) return const_cast<LdMain*>(main);
    }
    SceneTree* tree = node.get_tree();
    return tree ? dynamic_cast<LdMain*>(tree->get_current_scene()) : nullptr;
}

// The new state is stored before the signal goes out, so a handler that asks for the state gets
// the new one. The signal is sent even when old and new are equal.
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

Node2D* LdMain::get_container(int index) const {
    return index >= 0 && index < LEVEL_CONTAINER_COUNT ? container(LEVEL_CONTAINERS[index]) : nullptr;
}

// Defines what an index means in the history, the selection and locate. Ghosts, nodes waiting to
// be freed and children of other kinds are left out, so it can differ from the child index: with a
// ghost as child 0, the item at child 1 has index 0.
std::vector<Node*> LdMain::level_objects(int index) const {
    std::vector<Node*> out;
    Node2D* c = get_container(index);
    if (!c) return out;
    for (Node* child : c->get_children()) {
        if (child->is_queued_for_deletion()) continue;
        if (auto* item = dynamic_cast<LdItem*>(child)) {
            if (!item->ghost) out.push_back(child);
        } else if (dynamic_cast<Polygon2D*>(child)) {
            out.push_back(child);
        }
    }
    return out;
}

// The inverse of object_at. An object that level_objects does not count, such as a ghost, gives
// (-1, -1).
std::pair<int, int> LdMain::locate(const Node* object) const {
    if (!object || !object->get_parent()) return {-1, -1};
    for (int c = 0; c < LEVEL_CONTAINER_COUNT; ++c) {
        if (object->get_parent() != get_container(c)) continue;
        std::vector<Node*> list = level_objects(c);
        auto it = std::find(list.begin(), list.end(), object);
        if (it != list.end()) return {c, int(it - list.begin())};
    }
    return {-1, -1};
}

Node* LdMain::object_at(int container_index, int index) const {
    std::vector<Node*> list = level_objects(container_index);
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : nullptr;
}

// Writes the objects as separate byte records, so that insert_record can bring back a single one.
// Container 0 holds items and the others hold polygons; the static_casts depend on that split.
LevelSnapshot LdMain::snapshot() const {
    LevelSnapshot snap;
    snap.settings = settings;
    Serializer serializer;
    for (Node* n : level_objects(0)) {
        Bytes record;
        if (serializer.append_item_record(record, *static_cast<LdItem*>(n), *this)) snap.objects[0].push_back(std::move(record));
    }
    for (int c = 1; c < LEVEL_CONTAINER_COUNT; ++c) {
        for (Node* n : level_objects(c)) {
            Bytes record;
            serializer.append_polygon_record(record, LdTerrainFile(static_cast<Polygon2D*>(n)), Serializer::LD_VERSION);
            snap.objects[size_t(c)].push_back(std::move(record));
        }
    }
    return snap;
}

// Makes a private session on first use when DesignerSession::of finds none, so callers get a
// reference without a null check.
DesignerSession& LdMain::session() {
    if (DesignerSession* s = DesignerSession::of(*this)) return *s;
    if (!own_session_) own_session_ = std::make_unique<DesignerSession>();
    return *own_session_;
}

// Does nothing during test play or without a level. The snapshot covers the whole level, so one
// call is enough after several edits.
bool LdMain::record_change(const std::string& merge_key) {
    if (in_level || !get_level()) return false;
    return session().history.record(snapshot(), merge_key);
}

// Brings the designer to rest: ghosts go, a drag is dropped and the state returns to IDLE.
// new_level, paste_code, import_korvo and open_level call it before record_change, so the recorded
// level has no tool still at work on it.
void LdMain::cancel_tools() {
    if (Node2D* items = get_items_container()) {
        for (Node* child : items->get_children()) {
            auto* item = dynamic_cast<LdItem*>(child);
            if (item && item->ghost && !item->is_queued_for_deletion()) item->queue_free();
        }
    }
    if (auto* actions = dynamic_cast<SelectionActionHandler*>(get_node_or_null("UILayer/SelectionActions")))
        actions->cancel_drag();
    // The polygon editor and the selection end their tools when the state is set from outside.
    if (editor_state_ != EditorState::IDLE) set_editor_state(EditorState::IDLE);
}

void LdMain::select_objects(const std::vector<Node*>& objects) {
    auto* selection = dynamic_cast<SelectionHandler*>(get_node_or_null("SelectionHandler"));
    if (selection) selection->select(objects);
}

// Wraps one record as a complete little level and lets load_buffer build the node, so undo makes
// objects the same way as opening a file does. live is the caller's list of level objects and is
// kept in step. Null when the container is missing or nothing was made.
Node* LdMain::insert_record(int container_index, int index, const Bytes& record, std::vector<Node*>& live) {
    Node2D* target = get_container(container_index);
    if (!target) return nullptr;
    Serializer serializer;
    Bytes buffer = serializer.encode_header(Serializer::LD_VERSION, LevelSettings());
    // FF FF is 65535, the number that ends the item list. An item record goes before it and a
    // polygon record after it; the last of the five bytes is 1 when a polygon follows and 0 when
    // none does.
    if (container_index == 0) {
        buffer.insert(buffer.end(), record.begin(), record.end());
        buffer.insert(buffer.end(), {0xFF, 0xFF, 0, 0, 0});
    } else {
        buffer.insert(buffer.end(), {0xFF, 0xFF, 0, 0, 1});
        buffer.insert(buffer.end(), record.begin(), record.end());
    }
    int before = target->get_child_count();
    serializer.quiet = true;
    serializer.load_buffer(buffer, *this);
    // The child count tells whether a node was made. add_item and add_terrain append, so the new
    // node is the last child.
    if (target->get_child_count() == before) return nullptr;
    Node* made = target->get_child(target->get_child_count() - 1);
    // index counts level objects while move_child wants a child index, so the neighbour at that
    // place is asked for its own. With three objects and index 1, the new node goes in front of
    // live[1]. An index past the end leaves it last, and a negative one counts as 0.
    size_t at = std::min(size_t(std::max(index, 0)), live.size());
    if (at < live.size()) target->move_child(made, live[at]->get_index());
    live.insert(live.begin() + ptrdiff_t(at), made);
    return made;
}

// Replays the ops in order on lists taken at the start. An op's index is looked up in the list as
// the ops before it left it, so inserts and removals change the list at once, while a removed node
// is merely queued to be freed.
void LdMain::apply_change(const DesignerHistory::Change& change) {
    cancel_tools();
    if (auto* menu = dynamic_cast<PropertyMenu*>(get_node_or_null("UILayer/PropertyMenu"))) menu->hide();
    std::array<std::vector<Node*>, LEVEL_CONTAINER_COUNT> live;
    for (int c = 0; c < LEVEL_CONTAINER_COUNT; ++c) live[size_t(c)] = level_objects(c);
    // Ids rather than pointers, because a later op may remove a node that an earlier one put in.
    std::vector<ObjectId> put_in;
    for (const DesignerHistory::Op& op : change.ops) {
        std::vector<Node*>& list = live[size_t(op.container)];
        if (op.insert) {
            if (Node* made = insert_record(op.container, op.index, op.record, list)) put_in.push_back(made->get_instance_id());
        } else if (op.index >= 0 && size_t(op.index) < list.size()) {
            list[size_t(op.index)]->queue_free();
            list.erase(list.begin() + op.index);
        }
    }
    if (change.settings_changed) settings = change.settings;
    std::vector<Node*> touched;
    for (ObjectId id : put_in) {
        Node* n = ObjectDB::get_as<Node>(id);
        if (n && !n->is_queued_for_deletion()) touched.push_back(n);
    }
    select_objects(touched);
}

// Records first, so edits that _process has not picked up yet become a step and are the first
// thing undone.
bool LdMain::undo() {
    DesignerSession& s = session();
    record_change();
    if (!s.history.can_undo()) {
        show_status("Nothing to undo");
        return false;
    }
    apply_change(s.history.undo());
    show_status("Undone");
    return true;
}

// Records first as undo does, so pending edits are in the history before can_redo is asked.
bool LdMain::redo() {
    DesignerSession& s = session();
    record_change();
    if (!s.history.can_redo()) {
        show_status("Nothing to redo");
        return false;
    }
    apply_change(s.history.redo());
    show_status("Redone");
    return true;
}

// Recorded before and after clearing, so undo can take the emptying back as one step. The queued
// nodes may still be children at the second record, but level_objects no longer counts them.
// mark_saved comes last, so the empty level counts as the saved state.
void LdMain::new_level() {
    cancel_tools();
    record_change();
    select_objects({});
    for (int c = 0; c < LEVEL_CONTAINER_COUNT; ++c)
        for (Node* n : level_objects(c)) n->queue_free();
    settings = LevelSettings();
    record_change();
    DesignerSession& s = session();
    s.file_path.clear();
    s.mark_saved();
    show_status("New level");
}

// Encodes the given objects without the level's settings. locate sorts them into items and
// polygons and drops what is no level object. wrapped keeps the adapters alive while polygons
// points at them.
std::string LdMain::code_of(const std::vector<Node*>& objects) const {
    std::vector<const LevelFileItem*> items;
    std::vector<std::unique_ptr<LdTerrainFile>> wrapped;
    for (Node* n : objects) {
        auto [c, i] = locate(n);
        if (c == 0) {
            items.push_back(static_cast<LdItem*>(n));
        } else if (c > 0) {
            wrapped.push_back(std::make_unique<LdTerrainFile>(static_cast<Polygon2D*>(n)));
        }
    }
    std::vector<const LevelFileTerrain*> polygons;
    for (const auto& t : wrapped) polygons.push_back(t.get());
    Serializer serializer;
    return LevelCode::encode(serializer.generate_level_binary(items, polygons, *this));
}

void LdMain::copy_selection(bool cut) {
    auto* selection = dynamic_cast<SelectionHandler*>(get_node_or_null("SelectionHandler"));
    SceneTree* tree = get_tree();
    std::vector<Node*> selected = selection ? selection->get_selection() : std::vector<Node*>();
    if (!tree || selected.empty()) {
        show_status("Nothing selected to copy");
        return;
    }
    // The code is on the clipboard before a cut deletes anything.
    tree->service<GuiRoot>().set_clipboard(code_of(selected));
    std::string what = std::to_string(selected.size()) + (selected.size() == 1 ? " object" : " objects");
    if (cut) {
        selection->delete_selection();
        record_change();
        show_status("Cut " + what);
    } else {
        show_status("Copied " + what + " as a level code");
    }
}

// Decoding comes before anything is touched, so a bad code leaves the level, the tools and the
// history alone.
bool LdMain::paste_code(const std::string& code, Vector2 at, std::string* error) {
    std::string why;
    std::optional<Bytes> bytes = LevelCode::decode(code, Serializer::LD_VERSION, &why);
    if (!bytes) {
        if (error) *error = why;
        show_status("Not pasted: " + why);
        return false;
    }
    cancel_tools();
    record_change();
    // Loading appends, so what lies past the old count in a container is what was pasted: with 4
    // items before and 6 after, items 4 and 5 are new.
    std::array<size_t, LEVEL_CONTAINER_COUNT> before{};
    for (int c = 0; c < LEVEL_CONTAINER_COUNT; ++c) before[size_t(c)] = level_objects(c).size();
    bool whole = load_bytes(*bytes, &why, true);
    std::vector<Node*> pasted;
    for (int c = 0; c < LEVEL_CONTAINER_COUNT; ++c) {
        std::vector<Node*> list = level_objects(c);
        pasted.insert(pasted.end(), list.begin() + ptrdiff_t(std::min(before[size_t(c)], list.size())), list.end());
    }
    // The pasted objects' top-left corner goes to the cursor.
    bool any = false;
    Vector2 corner;
    // any tells whether corner holds a point yet; without it the initial (0, 0) would count as
    // one. Polygon points are relative to their node, hence the added position below.
    auto take = [&](Vector2 p) {
        corner = any ? Vector2(std::min(corner.x, p.x), std::min(corner.y, p.y)) : p;
        any = true;
    };
    for (Node* n : pasted) {
        if (auto* item = dynamic_cast<LdItem*>(n)) {
            take(item->get_position());
        } else if (auto* polygon = dynamic_cast<Polygon2D*>(n)) {
            for (Vector2 p : polygon->get_polygon()) take(p + polygon->get_position());
        }
    }
    // An item at (64, 96) and a polygon point at (32, 128) give the corner (32, 96); pasted at
    // (160, 160), both objects move by (128, 64).
    Vector2 offset = any ? at - corner : Vector2();
    for (Node* n : pasted) {
        if (auto* item = dynamic_cast<LdItem*>(n)) {
            item->set_property("Position", Variant(item->get_position() + offset));
        } else if (auto* node_2d = dynamic_cast<Node2D*>(n)) {
            node_2d->translate(offset);
        }
    }
    select_objects(pasted);
    record_change();
    // What could be read stays pasted, selected and recorded, even though the call answers false.
    if (!whole) {
        if (error) *error = why;
        show_status("Pasted what could be read: " + why);
        return false;
    }
    show_status("Pasted " + std::to_string(pasted.size()) + (pasted.size() == 1 ? " object" : " objects"));
    return true;
}

bool LdMain::paste_clipboard() {
    SceneTree* tree = get_tree();
    if (!tree) return false;
    std::string text = tree->service<GuiRoot>().get_clipboard();
    if (text.empty()) {
        show_status("The clipboard is empty");
        return false;
    }
    return paste_code(text, get_snapped_mouse_position());
}

// Unlike copy_selection, this takes the whole level with its settings.
void LdMain::copy_level_code() {
    SceneTree* tree = get_tree();
    if (!tree) return;
    record_change();
    tree->service<GuiRoot>().set_clipboard(LevelCode::encode(level_bytes()));
    show_status("Copied the level code: paste it into a chat, or into a designer with Ctrl+V");
}

// Writes the level and reads it back as a model, so the checks run on what a saved file would
// hold. Bytes that do not read as a model also give an empty list. The reach cache is made once
// and kept for later calls.
std::vector<LevelProblem> LdMain::check_level() const {
    std::optional<LevelModel> model = LevelModel::read(level_bytes(), catalogue, nullptr);
    if (!model) return {};
    if (!reach_cache_) reach_cache_ = std::make_unique<ReachCache>();
    return LevelChecker::check(*model, reach_cache_.get());
}

// The code is converted before anything is touched, so a refused one changes nothing. The result
// is added to what is already on the canvas, between two records.
bool LdMain::import_korvo(const std::string& code) {
    std::string error;
    int skipped = 0;
    std::optional<Bytes> bytes = KorvoImport::to_level_file(code, catalogue, &error, &skipped);
    if (!bytes) {
        show_status("Not imported: " + error);
        return false;
    }
    cancel_tools();
    record_change();
    load_bytes(*bytes, &error, true);
    record_change();
    show_status("Imported the Korvo level" + (skipped ? " (" + std::to_string(skipped) + " Korvo items have no counterpart here and were left out)" : std::string()));
    return true;
}

// Replaces the first %s alone: "Saved %s" with "cave.lvl" gives "Saved cave.lvl". Without a scene
// tree the key itself is the text.
std::string LdMain::translated(const std::string& key, const std::string& value) const {
    SceneTree* tree = get_tree();
    std::string text = tree ? tree->service<TranslationServer>().translate(key) : key;
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

bool LdMain::dialog_shown() const {
    SceneTree* tree = get_tree();
    return tree && tree->service<GuiRoot>().get_modal();
}

void LdMain::show_status(const std::string& text) {
    status_ = text;
    if (auto* ui = dynamic_cast<LdUi*>(get_node_or_null("UILayer/LDUI"))) ui->set_status(text);
}

// Adding 0.5 before floor rounds to the nearest grid line, halves upward, also below zero: on a
// grid of 32, 47 gives 32, 48 gives 64 and -16 gives 0. grid is a divisor, so it must not be 0.
Vector2 LdMain::snap_to(Vector2 vec, double grid) {
    auto snap = [grid](real_t c) { return real_t(std::floor(double(c) / grid + 0.5) * grid); };
    return Vector2(snap(vec.x), snap(vec.y));
}

// Holding ld_precise replaces whatever grid the caller asked for.
Vector2 LdMain::snap_vector(Vector2 vec, double grid) const {
    SceneTree* tree = get_tree();
    if (tree && tree->get_input().is_action_pressed("ld_precise")) grid = PRECISE_GRID;
    return snap_to(vec, grid);
}

CanvasCursor* LdMain::get_cursor() const { return dynamic_cast<CanvasCursor*>(get_node_or_null("Cursor")); }

// An awake canvas cursor takes the place of the mouse. Otherwise the window point goes back
// through the camera's canvas transform and then through this node's own, the reverse of
// level_to_window. Without a camera the canvas step changes nothing.
Vector2 LdMain::get_mouse_position_in_level() const {
    SceneTree* tree = get_tree();
    if (!tree) return Vector2();
    if (CanvasCursor* cursor = get_cursor(); cursor && cursor->is_awake()) return cursor->get_point();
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
    return dynamic_cast<TerrainPolygon*>(place_polygon(PolygonKind::TERRAIN, 0, poly));
}

// The container takes ownership of the polygon and the caller gets a bare pointer, null when the
// level has no container for the kind.
Polygon2D* LdMain::place_polygon(PolygonKind kind, uint32_t material, const std::vector<Vector2>& poly) {
    Node2D* target = get_container(container_of_kind(kind));
    if (!target) {
        report(*this, std::string("LdMain::place_polygon: the level has no ") + LEVEL_CONTAINERS[container_of_kind(kind)] +
                          " container");
        return nullptr;
    }
    std::unique_ptr<Polygon2D> polygon = make_polygon(kind, material);
    if (auto* terrain = dynamic_cast<TerrainPolygon*>(polygon.get())) {
        terrain->set_polygon(poly);
    } else {
        polygon->set_polygon(poly);
    }
    return target->add_child(std::move(polygon));
}

std::unique_ptr<Polygon2D> LdMain::make_polygon(PolygonKind kind, uint32_t material) {
    if (kind != PolygonKind::TERRAIN) {
        auto polygon = std::make_unique<LdPolygon>();
        polygon->set_name(kind == PolygonKind::WATER ? "WaterPolygon" : "CameraAreaPolygon");
        polygon->set_kind(kind);
        return polygon;
    }
    // A material past the end of the table gets the general prefab, while its number is still
    // stored in terrain_material below.
    const char* scene = material < std::size(TERRAIN_MATERIALS) ? TERRAIN_MATERIALS[material] : TERRAIN_PREFAB;
    std::string error;
    std::unique_ptr<Node> node = load_scene(scene, ResourceCache::get(), &error);
    std::unique_ptr<TerrainPolygon> polygon;
    // The type is checked before release, so a scene with another kind of root stays owned by node
    // and is destroyed with it.
    if (node && dynamic_cast<TerrainPolygon*>(node.get())) {
        polygon.reset(static_cast<TerrainPolygon*>(node.release()));
    } else {
        // Without the scene the polygon still works: it makes its layers itself.
        if (!error.empty()) report(*this, "LdMain::make_polygon: " + error);
        polygon = std::make_unique<TerrainPolygon>();
    }
    polygon->terrain_material = material;
    return polygon;
}

// The ghost is an LdItem with its default values already set, but its flag keeps it out of
// level_objects, and so out of saves and the history.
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

// Starts from an empty catalogue, since reading adds to what is there. Pointers given out by
// get_item_properties lead into the old entries, so this has to run before items are made.
bool LdMain::read_items() {
    catalogue = ItemCatalogue();
    return catalogue.read_items(catalogue_path);
}

// Items come from container 0 and polygons from the others in container order. wrapped owns the
// adapters until the bytes are written.
Bytes LdMain::level_bytes() const {
    std::vector<const LevelFileItem*> items;
    for (Node* n : level_objects(0)) items.push_back(static_cast<LdItem*>(n));
    std::vector<std::unique_ptr<LdTerrainFile>> wrapped;
    for (int c = 1; c < LEVEL_CONTAINER_COUNT; ++c)
        for (Node* n : level_objects(c)) wrapped.push_back(std::make_unique<LdTerrainFile>(static_cast<Polygon2D*>(n)));
    std::vector<const LevelFileTerrain*> polygons;
    for (const auto& t : wrapped) polygons.push_back(t.get());
    Serializer serializer;
    return serializer.generate_level_binary(items, polygons, *this, settings);
}

// Adds to the open level and clears nothing. The read is whole when no failure was noted and the
// pointer stands at the end, so extra bytes after the level also give false. error is left alone
// on success, and objects made before a failure stay.
bool LdMain::load_bytes(const Bytes& bytes, std::string* error, bool quiet) {
    Serializer serializer;
    serializer.quiet = quiet;
    serializer.load_buffer(bytes, *this);
    bool whole = !serializer.read_failed() && serializer.pointer == int64_t(bytes.size());
    if (error && !whole) {
        *error = serializer.logged_errors.empty() ? std::string("the data does not end where the level does")
                                                  : serializer.logged_errors.front();
    }
    return whole;
}

namespace {

// "levels/cave.lvl" gives "cave.lvl"; a path without a slash comes back whole.
std::string file_name_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The session takes the path and the saved mark after the write has succeeded, so a failed save
// leaves both as they were. Recording first puts the newest edits into the history, so the mark
// stands for the level that was written.
bool LdMain::save_level(const std::string& path) {
    record_change();
    Bytes bytes = level_bytes();
    std::string error;
    if (!write_file_atomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        report(*this, "LdMain::save_level: " + error);
        show_status("Not saved: " + error);
        return false;
    }
    DesignerSession& s = session();
    s.file_path = path;
    s.mark_saved();
    // Nothing is at risk now: a crash from here loses nothing.
    DesignerAutosave::remove_copy();
    // The checker warns and never blocks.
    std::vector<LevelProblem> problems = check_level();
    show_status(translated("Saved %s", file_name_of(path)) +
                (problems.empty() ? std::string()
                                  : " (the checker found " + std::to_string(problems.size()) + ": " +
                                        problems.front().message + (problems.size() > 1 ? ", ..." : "") + ")"));
    return true;
}

// The file is read before the tools are cancelled, so an unreadable path disturbs nothing in the
// level.
bool LdMain::open_level(const std::string& path) {
    std::string error;
    std::optional<std::string> text = read_file(path, &error);
    if (!text) {
        report(*this, "LdMain::open_level: " + error);
        show_status("Not opened: " + error);
        return false;
    }
    cancel_tools();
    record_change();
    // Asked before loading, because the load fills both the objects and the settings.
    bool was_empty = snapshot().objects == LevelSnapshot().objects && settings.empty();
    size_t items_before = level_objects(0).size();
    size_t polygons_before = 0;
    for (int c = 1; c < LEVEL_CONTAINER_COUNT; ++c) polygons_before += level_objects(c).size();
    bool whole = load_bytes(Bytes(text->begin(), text->end()), &error);
    // The difference in counts is what the file brought: 3 items before and 10 after means 7
    // added.
    size_t items_added = level_objects(0).size() - items_before;
    size_t polygons_added = 0;
    for (int c = 1; c < LEVEL_CONTAINER_COUNT; ++c) polygons_added += level_objects(c).size();
    polygons_added -= polygons_before;
    record_change();
    DesignerSession& s = session();
    // A level opened into an empty designer is that file; one opened into another adds to it.
    if (was_empty && whole) {
        // A partly read file does not become the session's file, nor is the level marked as saved.
        s.file_path = path;
        s.mark_saved();
    }
    std::string added = "Added " + std::to_string(items_added) + " items and " + std::to_string(polygons_added) +
                        " polygons from " + file_name_of(path);
    if (!whole) {
        report(*this, "LdMain::open_level: " + path + " is not a whole level file; what could be read was added");
        show_status(added + ": " + error);
        return false;
    }
    show_status(added);
    return true;
}

bool LdMain::start_test_play() { return TestPlay::start(*this); }

bool LdMain::start_test_play_at(Vector2 at) { return TestPlay::start(*this, at); }

// The pointer leads into the catalogue and holds until read_items replaces it; null for a number
// without an item.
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

// The node is made through the callback, since its class depends on kind and material. The
// callback holds this, so the terrain object must not outlive the designer.
std::unique_ptr<LevelFileTerrain> LdMain::create_terrain() {
    return std::make_unique<LdTerrainFile>(
        [this](PolygonKind kind, uint32_t material) { return make_polygon(kind, material); });
}

// Ownership passes over once the cast and the container are settled; on an early return the
// unique_ptr destroys the item. An item number the catalogue does not know is still added, without
// a name from there.
void LdMain::add_item(std::unique_ptr<LevelFileItem> item) {
    auto* raw = dynamic_cast<LdItem*>(item.get());
    Node2D* items = get_items_container();
    if (!raw || !items) return;
    item.release();
    const CatalogueItem* entry = catalogue.item(raw->item_id);
    if (entry && !entry->name.empty()) raw->set_name(entry->name);
    items->add_child(std::unique_ptr<LdItem>(raw));
}

// The polygon's kind picks the container. release hands over the node; a null one adds nothing.
void LdMain::add_terrain(std::unique_ptr<LevelFileTerrain> terrain) {
    auto* file = dynamic_cast<LdTerrainFile*>(terrain.get());
    if (!file) return;
    Node2D* target = get_container(container_of_kind(file->get_polygon_kind()));
    if (!target) return;
    if (std::unique_ptr<Polygon2D> polygon = file->release()) target->add_child(std::move(polygon));
}

// Fills only what is empty, so pasting into a named level keeps its name: "Cave" stays "Cave" when
// the level read is called "Hill".
void LdMain::adopt_level_settings(const LevelSettings& read) {
    if (settings.name.empty()) settings.name = read.name;
    if (settings.author.empty()) settings.author = read.author;
    for (const auto& [key, value] : read.values)
        if (settings.get(key).empty()) settings.set(key, value);
}

// The order matters. The template scene brings the containers that loading fills, the catalogue
// has to be there before the grid and the buffered level use it, and restore_session comes after
// the load because it compares the level with the history.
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
    // play_only ends here, without grid, overlays, autosave, shortcuts or a restored session. A
    // catalogue that already has items is used as it is.
    if (play_only) {
        if (catalogue.items.empty()) read_items();
        TestPlay::start_replayed(*this);
        return;
    }
    read_items();
    if (Node* ui = get_node_or_null("UILayer/LDUI"); ui && ui->has_method("fill_grid")) ui->call("fill_grid");
    Serializer().run_tests(false);
    bool returning = false;
    // The level kept in the Singleton is moved out and the buffer cleared, so it is read back once
    // and not again at the next start.
    if (Singleton* singleton = Singleton::of(*this); singleton && !singleton->ld_buffer.empty()) {
        Bytes buffer = std::move(singleton->ld_buffer);
        singleton->ld_buffer.clear();
        load_bytes(buffer, nullptr, true);
        returning = true;
    }
    auto arcs = std::make_unique<ArcOverlay>();
    arcs->set_name("ArcOverlay");
    arcs->set_z_index(90);
    add_child(std::move(arcs));
    auto cursor = std::make_unique<CanvasCursor>();
    cursor->set_name("Cursor");
    cursor->set_z_index(100);
    add_child(std::move(cursor));
    auto autosave = std::make_unique<DesignerAutosave>();
    autosave->set_name("Autosave");
    add_child(std::move(autosave));
    // Last in tree order, so it sees every key first (see DesignerShortcuts).
    auto shortcuts = std::make_unique<DesignerShortcuts>();
    shortcuts->set_name("Shortcuts");
    add_child(std::move(shortcuts));
    restore_session();
    (void)returning;
}

// Chooses between going on with the old session and starting a new history, by comparing the level
// and settings with what the history last held. While started is false it takes the second way.
void LdMain::restore_session() {
    DesignerSession& s = session();
    LevelSnapshot now = snapshot();
    // Back from test play the level is what the history last saw: keep the history, view
    // and selection. Anything else starts a history of its own.
    if (s.started && now.objects == s.history.current().objects && now.settings == s.history.current().settings) {
        if (s.has_view) {
            if (auto* camera = dynamic_cast<Camera2D*>(get_node_or_null("Camera"))) {
                camera->set_position(s.view_position);
                if (camera->has_method("set_view_zoom")) camera->call("set_view_zoom", Array{Variant(s.view_zoom)});
            }
        }
        std::vector<Node*> selected;
        // The selection is stored as container and index, which can be looked up again among newly
        // made nodes; a pair that finds nothing is dropped.
        for (auto [c, i] : s.selection)
            if (Node* n = object_at(c, i)) selected.push_back(n);
        if (!selected.empty()) select_objects(selected);
    } else {
        // Worked out before the reset and mark_saved below, since is_dirty has to answer for the
        // old history. The file stays attached when there were no unsaved changes.
        bool keep_file = s.started && !s.file_path.empty() && !s.is_dirty();
        std::string file = keep_file ? s.file_path : std::string();
        s.history.reset(std::move(now));
        s.file_path = file;
        s.mark_saved();
    }
    s.started = true;
}

void LdMain::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    bool at_rest = editor_state_ == EditorState::IDLE || editor_state_ == EditorState::PLACING;
    // Recording waits for IDLE or PLACING, so work in another state that spans many frames ends as
    // one step. input_seen_ spares the snapshot in frames without input, and the merge key serves
    // one record before it is cleared.
    if (input_seen_ && at_rest && !in_level) {
        input_seen_ = false;
        record_change(merge_key_);
        merge_key_.clear();
    }
    const bool edit_here = in_level && tree && tree->get_input().is_action_just_pressed("ld_edit_here");
    if (in_level && tree && (edit_here || tree->get_input().is_action_just_pressed("ld_exit"))) {
        // Both actions end test play; edit_here is passed on so that leave can tell them apart.
        // leave runs before change_scene, which replaces this designer with a new one.
        TestPlay::leave(*this, edit_here);
        in_level = false;
        // The scene this designer was started as (a variant of the designer scene with its own
        // catalogue comes back as itself, so the level reads back with the same catalogue).
        const std::string& path = tree->current_scene_path();
        tree->change_scene(path.empty() ? std::string(DESIGNER_SCENE) : path);
    }
}

}  // namespace pello

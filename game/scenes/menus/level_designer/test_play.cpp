#include "game/scenes/menus/level_designer/test_play.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/platform/replay.h"
#include "engine/platform/replay_playback.h"
#include "engine/platform/replay_recorder.h"
#include "engine/render/camera_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/render_server.h"
#include "engine/ui/gui_root.h"
#include "game/classes/global/replay_keeper.h"
#include "game/classes/global/singleton.h"
#include "game/classes/ld_item/ld_item.h"
#include "game/classes/script/script_trigger.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/scenes/menus/level_designer/designer_autosave.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/ld_main.h"
#include "game/scenes/menus/level_designer/selection_handler.h"
#include "game/scenes/menus/level_designer/test_play_bar.h"

namespace pello {

namespace {

void report(const Node& node, const std::string& message, Singleton::LogType type = Singleton::ERROR) {
    if (Singleton* singleton = Singleton::of(node)) {
        singleton->log_msg(message, type);
    } else {
        log_error(message);
    }
}

// A level file holds one text per property; a field that keeps a list of lines (what a sign
// says) takes that text cut at each '|'.
Array split_lines(const std::string& text) {
    Array lines;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        lines.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

// A value the field refuses as it is may still fit as a number of the other kind (a "uint"
// edited to 2.5 in the property menu, set on an int field), or as a list of lines.
bool set_field(Node& inst, const std::string& field, const Variant& value) {
    if (inst.try_set(field, value)) return true;
    if (value.type() == Variant::REAL) return inst.try_set(field, Variant(value.as_int()));
    if (value.type() == Variant::INT) return inst.try_set(field, Variant(value.as_real()));
    if (value.type() == Variant::STRING) return inst.try_set(field, Variant(split_lines(value.as_string())));
    return false;
}

Node* find_start(Node& node) {
    if (node.is_in_group(TestPlay::START_GROUP)) return &node;
    for (Node* child : node.get_children())
        if (Node* found = find_start(*child)) return found;
    return nullptr;
}

}  // namespace

std::string TestPlay::background_scene(const std::string& setting) {
    if (!setting.empty()) {
        std::string named = "scenes/levels/" + setting + "/bg/bg_" + std::string(1, setting.front()) +
                            setting.substr(setting.find_last_of('_') == std::string::npos ? 0 : setting.find_last_of('_') + 1);
        for (const std::string& candidate : {named, setting})
            if (candidate.find("..") == std::string::npos && file_exists(scene_file_path(candidate))) return candidate;
    }
    return file_exists(scene_file_path(BACKGROUND_SCENE)) ? BACKGROUND_SCENE : FALLBACK_BACKGROUND_SCENE;
}

std::string TestPlay::to_var_name(const std::string& label) {
    std::string out;
    out.reserve(label.size());
    for (char c : label) {
        unsigned char u = static_cast<unsigned char>(c);
        out += std::isspace(u) ? '_' : char(std::tolower(u));
    }
    return out;
}

void TestPlay::apply_properties(Node& inst, const LdItem& item_data, const LdMain& main) {
    apply_values(inst, item_data.get_position(), item_data.properties, main.catalogue.item(item_data.item_id));
}

void TestPlay::apply_values(Node& inst, Vector2 position, const Dictionary& values, const CatalogueItem* entry) {
    if (auto* node_2d = dynamic_cast<Node2D*>(&inst)) node_2d->set_position(position);
    for (const auto& [key, value] : values) {
        std::string label = key.as_string();
        const PropertyRecord* record = entry ? entry->properties.find(label) : nullptr;
        std::string field = record && record->var_name ? *record->var_name : to_var_name(label);
        // "Child/field" names a field of a node inside the object (a coin body's pickup area).
        Node* target = &inst;
        if (size_t slash = field.rfind('/'); slash != std::string::npos) {
            target = inst.get_node_or_null(field.substr(0, slash));
            field = field.substr(slash + 1);
            if (!target) {
                report(inst, "TestPlay: " + inst.get_class() + " has no node for the field of \"" + label + "\"",
                       Singleton::WARNING);
                continue;
            }
        }
        if (!target->has_property(field)) continue;
        // The name every kind may be given: left empty, the object keeps the name it has.
        if (record && !record->in_record && value == ItemCatalogue::default_of_type(record->type)) continue;
        if (!set_field(*target, field, value))
            report(inst, "TestPlay: " + target->get_class() + "." + field + " does not take " + value.to_text(),
                   Singleton::WARNING);
    }
}

void TestPlay::scoop_children(Node& target, Node& source) {
    for (Node* child : std::vector<Node*>(target.get_children())) child->queue_free();
    for (Node* child : std::vector<Node*>(source.get_children())) {
        std::unique_ptr<Node> moved = source.remove_child(child);
        target.add_child(std::move(moved));
    }
}

bool TestPlay::start(LdMain& main) { return start(main, std::nullopt); }

bool TestPlay::start(LdMain& main, std::optional<Vector2> start_here) {
    Singleton* singleton = Singleton::of(main);
    Node2D* items = main.get_items_container();
    Node2D* terrain = main.get_terrain_container();
    if (main.in_level || !items || !terrain) {
        report(main, "TestPlay::start: the designer holds no level to play");
        return false;
    }
    // The level is made from the template: without it nothing starts and nothing is touched.
    if (std::string error; !load_scene(LdMain::TEMPLATE_SCENE, ResourceCache::get(), &error)) {
        report(main, "TestPlay::start: " + error);
        return false;
    }
    // What the user did last is a step of its own, and the way back finds the view, the
    // selection and the history as they are now.
    main.cancel_tools();
    main.record_change();
    DesignerSession& session = main.session();
    if (auto* camera = dynamic_cast<Camera2D*>(main.get_node_or_null("Camera"))) {
        session.has_view = true;
        session.view_position = camera->get_position();
        session.view_zoom = camera->has_method("get_view_zoom") ? real_t(camera->call("get_view_zoom").as_real()) : 1;
    }
    session.selection.clear();
    if (auto* selection = dynamic_cast<SelectionHandler*>(main.get_node_or_null("SelectionHandler"))) {
        for (Node* n : selection->get_selection()) {
            auto where = main.locate(n);
            if (where.first >= 0) session.selection.push_back(where);
        }
    }
    if (session.is_dirty()) {
        if (auto* autosave = dynamic_cast<DesignerAutosave*>(main.get_node_or_null("Autosave"))) autosave->write_now();
    }
    Bytes level_file = main.level_bytes();
    if (singleton) singleton->ld_buffer = level_file;

    // Recorded like a run in a room, unless runs are not recorded (headless, a replay playing).
    SceneTree* tree = main.get_tree();
    ReplayKeeper* keeper = tree ? ReplayKeeper::of(*tree) : nullptr;
    ReplayPlayback* playback = tree ? tree->find_service<ReplayPlayback>() : nullptr;
    const bool record = keeper && keeper->is_enabled() && !(playback && playback->is_playing());
    Replay header;
    if (!build(main, start_here, record ? &header : nullptr)) return false;
    if (!record) return true;
    header.scene =
        tree->current_scene_path().empty() ? std::string(LdMain::DESIGNER_SCENE) : tree->current_scene_path();
    header.level = std::move(level_file);
    header.recorded_at = recorded_at_now();
    ReplayRecorder& recorder = tree->service<ReplayRecorder>();
    // A run already going (a room before the designer was opened from the console) ends here.
    if (recorder.is_recording()) keeper->finish("warp");
    recorder.start(std::move(header));
    return true;
}

bool TestPlay::start_replayed(LdMain& main) {
    if (!main.play_only) return false;
    Singleton* singleton = Singleton::of(main);
    if (singleton && singleton->ld_buffer.empty()) singleton->ld_buffer = main.play_only->level;
    std::string error;
    if (!main.load_bytes(main.play_only->level, &error, true)) {
        report(main, "TestPlay: the recorded level does not read back: " + error);
        return false;
    }
    return build(main, main.play_only->at, nullptr);
}

std::unique_ptr<Node> TestPlay::make_replayed_scene(SceneTree& tree, const Replay& replay, std::string* error) {
    if (replay.level.empty()) {
        *error = "the replay holds no designer level";
        return nullptr;
    }
    auto main = std::make_unique<LdMain>();
    main->set_name("Main");
    // The catalogue the run was played with: the one of the designer playing now when it is
    // the same scene (rewinding), else the one the recorded scene names.
    auto* current = dynamic_cast<LdMain*>(tree.get_current_scene());
    if (current && tree.current_scene_path() == replay.scene) {
        main->catalogue_path = current->catalogue_path;
        main->catalogue = current->catalogue;
        main->set_filename(current->get_filename());
    } else if (!replay.scene.empty()) {
        std::string why;
        std::unique_ptr<Node> scene = load_scene(replay.scene, ResourceCache::get(), &why);
        auto* designer = dynamic_cast<LdMain*>(scene.get());
        if (!designer) {
            *error = "the replay's designer scene '" + replay.scene + "' " +
                     (scene ? std::string("is not a designer") : "does not load: " + why);
            return nullptr;
        }
        main->catalogue_path = designer->catalogue_path;
        main->set_filename(designer->get_filename());
    }
    TestPlaySetup setup;
    setup.level = replay.level;
    if (auto at = replay.start.find(START_AT_KEY);
        at != replay.start.end() && at->is_array() && at->size() == 2 && (*at)[0].is_number() && (*at)[1].is_number())
        setup.at = Vector2((*at)[0].get<double>(), (*at)[1].get<double>());
    main->play_only = std::move(setup);
    return main;
}

bool TestPlay::edit_here(LdMain& main) {
    auto* player = dynamic_cast<Node2D*>(main.get_node_or_null("Player"));
    if (!main.in_level || !player) return false;
    DesignerSession& session = main.session();
    SceneTree* tree = main.get_tree();
    // The camera's place is the view's top-left corner; the view shows the game's view size
    // over the interface scale times the zoom, in level pixels.
    Vector2i view_pixels = tree ? tree->service<RenderServer>().get_view_size() : Vector2i(640, 360);
    Vector2 view(real_t(view_pixels.x), real_t(view_pixels.y));
    real_t scale = tree ? real_t(std::max(1, tree->service<GuiRoot>().get_ui_scale())) : 1;
    real_t zoom = session.has_view && session.view_zoom > 0 ? session.view_zoom : 1;
    session.view_position = player->get_global_position() - view / (scale * zoom * 2);
    session.view_zoom = zoom;
    session.has_view = true;
    return true;
}

void TestPlay::leave(LdMain& main, bool edit_here) {
    if (edit_here) TestPlay::edit_here(main);
    SceneTree* tree = main.get_tree();
    ReplayKeeper* keeper = tree ? ReplayKeeper::of(*tree) : nullptr;
    const ReplayRecorder* recorder = tree ? tree->find_service<ReplayRecorder>() : nullptr;
    if (keeper && recorder && recorder->is_recording() && !recorder->current().level.empty())
        keeper->finish(LEFT_OUTCOME);
}

bool TestPlay::build(LdMain& main, std::optional<Vector2> start_here, Replay* header) {
    Singleton* singleton = Singleton::of(main);
    Node2D* items = main.get_items_container();
    Node2D* terrain = main.get_terrain_container();
    std::string error;
    std::unique_ptr<Node> level = load_scene(LdMain::TEMPLATE_SCENE, ResourceCache::get(), &error);
    if (!level) {
        report(main, "TestPlay::start: " + error);
        return false;
    }

    Node* new_items = level->get_node_or_null("Items");
    Node* new_terrain = level->get_node_or_null("Terrain");
    if (!new_items) new_items = level.get();
    if (!new_terrain) new_terrain = level.get();
    for (Node* child : items->get_children()) {
        auto* item = dynamic_cast<LdItem*>(child);
        if (!item || item->ghost || item->is_queued_for_deletion()) continue;
        const std::string& scene = main.catalogue.scene(item->item_id);
        if (scene.empty()) {
            report(main, "TestPlay::start: catalogue item " + std::to_string(item->item_id) +
                             " has no scene; it is left out");
            continue;
        }
        std::unique_ptr<Node> inst = load_scene(scene, ResourceCache::get(), &error);
        if (!inst) {
            report(main, "TestPlay::start: item " + std::to_string(item->item_id) + ": " + error);
            continue;
        }
        apply_properties(*inst, *item, main);
        new_items->add_child(std::move(inst));
    }
    bool camera_set = false;
    // The level's own script runs as a trigger of the whole level, when it starts.
    if (const std::string& script = main.settings.get(LevelSettings::SCRIPT); !script.empty()) {
        auto trigger = std::make_unique<ScriptTrigger>();
        trigger->set_name(LEVEL_SCRIPT);
        trigger->script = script;
        trigger->when = "start";
        new_items->add_child(std::move(trigger));
    }
    for (Node* child : std::vector<Node*>(terrain->get_children())) {
        auto* polygon = dynamic_cast<TerrainPolygon*>(child);
        if (!polygon || polygon->is_queued_for_deletion()) continue;
        polygon->set_glowing(false);
        new_terrain->add_child(terrain->remove_child(polygon));
    }
    // Water polygons become water bodies; the first camera area polygon bounds the camera
    // (without one the template's area lets it go anywhere).
    for (int c : {LdMain::container_of_kind(PolygonKind::WATER), LdMain::container_of_kind(PolygonKind::CAMERA_AREA)}) {
        for (Node* n : main.level_objects(c)) {
            auto* drawn = dynamic_cast<Polygon2D*>(n);
            std::vector<Vector2> outline = drawn->get_polygon();
            if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
            if (outline.size() < 3) continue;
            Array points;
            if (c == LdMain::container_of_kind(PolygonKind::WATER)) {
                std::unique_ptr<Node> water = load_scene(WATER_SCENE, ResourceCache::get(), &error);
                if (!water) {
                    report(main, "TestPlay::start: " + error);
                    continue;
                }
                for (Vector2 p : outline) points.push_back(Variant(p));
                water->set("polygon", Variant(points));
                if (auto* body = dynamic_cast<Node2D*>(water.get())) body->set_position(drawn->get_position());
                new_items->add_child(std::move(water));
            } else if (Node* area = level->get_node_or_null("CameraArea"); area && !camera_set) {
                for (Vector2 p : outline) points.push_back(Variant(p + drawn->get_position()));
                area->set("polygon", Variant(points));
                camera_set = true;
            }
        }
    }
    Node* start_marker = find_start(*level);
    Vector2 start_at;
    bool has_start = false;
    if (start_here) {
        start_at = *start_here;
        has_start = true;
    } else if (auto* marker = dynamic_cast<Node2D*>(start_marker)) {
        start_at = marker->get_position();
        has_start = true;
    }

    // Every test play starts fresh: nothing carried from the last run or room (coins,
    // collected flags, the life meter, a warp's position and state) reaches this one.
    if (singleton) singleton->reset_game_state();
    // The run starts from here: what the level's objects read as they come in.
    if (header) {
        SceneTree* tree = main.get_tree();
        ReplayHooks* hooks = tree ? tree->find_service<ReplayHooks>() : nullptr;
        if (hooks && hooks->new_header) *header = hooks->new_header();
        header->start[START_AT_KEY] = start_here ? Json::array({start_here->x, start_here->y}) : Json(nullptr);
    }
    // The player goes in first: the camera area looks for "Main/Player" when it starts.
    std::unique_ptr<Node> player = load_scene(PLAYER_SCENE, ResourceCache::get(), &error);
    if (player) {
        player->set_name("Player");
        if (auto* body = dynamic_cast<Node2D*>(player.get()); body && has_start) body->set_position(start_at);
        Node* added = level->add_child(std::move(player));
        level->move_child(added, 0);
    } else {
        report(main, "TestPlay::start: " + error);
    }

    scoop_children(main, *level);
    main.set_editor_state(EditorState::IDLE);

    // The level's own background when its settings name one the game has ("tutorial_1" or a
    // scene path), else the tutorial's.
    std::string background_path = background_scene(main.settings.get(LevelSettings::BACKGROUND));
    if (std::unique_ptr<Node> background = load_scene(background_path, ResourceCache::get(), &error)) {
        main.add_child(std::move(background));
    } else {
        report(main, "TestPlay::start: " + error, Singleton::WARNING);
    }
    main.add_child(std::make_unique<TestPlayBar>());
    main.in_level = true;
    return true;
}

}  // namespace pello

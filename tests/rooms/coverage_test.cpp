// The game's rooms between them use everything the game has: every kind of the designer's
// item catalogue, every terrain material and every nozzle box stands in at least one room a
// player reaches (the lobby and every room of the course list). The rooms are read as files: each object a room file
// places is known by the scenes it is an instance of (a variant of a variant names them all) or, for the designer's own
// markers that a room writes as plain nodes (warp zones, death planes), by its node type. A failure names each kind,
// material and nozzle box that no room holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "game/classes/global/course_list.h"
#include "game/classes/global/singleton.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"

namespace pello {
namespace {

namespace fs = std::filesystem;

const fs::path DATA = PELLO_DATA_DIR;

// "res://classes/x/y.scene" and "classes/x/y" both name "classes/x/y".
std::string scene_key(std::string path) {
    if (path.starts_with("res://")) path.erase(0, 6);
    if (path.ends_with(".scene")) path.resize(path.size() - 6);
    return path;
}

const Json& scene_file(const std::string& key) {
    static std::map<std::string, Json> files;
    auto it = files.find(key);
    if (it != files.end()) return it->second;
    std::string error;
    std::optional<Json> doc = read_json_file((DATA / (key + ".scene")).string(), &error);
    EXPECT_TRUE(doc) << error;
    return files[key] = doc ? *doc : Json::object();
}

// One object a room places: the scenes it is an instance of, outermost first, its node type
// (the innermost scene's root type for an instance) and its properties, the outer scenes'
// values over the inner ones'.
struct Placed {
    std::vector<std::string> scenes;
    std::string type;
    Json properties = Json::object();

    bool is(const std::string& scene) const { return std::find(scenes.begin(), scenes.end(), scene) != scenes.end(); }
    // Set to something other than 0, false or "".
    bool sets(const std::string& field) const {
        if (!properties.contains(field)) return false;
        const Json& v = properties[field];
        return !(v.is_null() || v == 0 || v == false || v == "");
    }
};

Placed describe(const Json& node, int depth = 0) {
    Placed self;
    if (node.contains("instance") && depth < 16) {
        const std::string key = scene_key(node["instance"].get<std::string>());
        const Json& file = scene_file(key);
        if (file.contains("root")) self = describe(file["root"], depth + 1);
        self.scenes.insert(self.scenes.begin(), key);
    } else {
        self.type = node.value("type", "");
    }
    if (node.contains("properties"))
        for (const auto& [field, value] : node["properties"].items()) self.properties[field] = value;
    return self;
}

// Every node a room file writes, at any depth; a piece of a course instanced by the room (a
// scene under scenes/levels) is read as part of the room.
void collect(const Json& node, std::vector<Placed>& out) {
    out.push_back(describe(node));
    for (const Json& child : node.value("children", Json::array())) collect(child, out);
    if (node.contains("instance")) {
        const std::string key = scene_key(node["instance"].get<std::string>());
        if (key.starts_with("scenes/levels/") && scene_file(key).contains("root"))
            for (const Json& child : scene_file(key)["root"].value("children", Json::array())) collect(child, out);
    }
}

// The rooms a player reaches: the lobby and the rooms of every course in the course list.
std::map<std::string, std::vector<Placed>> read_rooms() {
    CourseList list;
    std::string error;
    EXPECT_TRUE(list.read((DATA / "scenes/levels/courses.json").string(), &error)) << error;
    std::vector<std::string> scenes = {list.lobby};
    for (const CourseInfo& course : list.courses)
        for (const CourseRoom& room : course.rooms) scenes.push_back(room.scene);
    std::map<std::string, std::vector<Placed>> rooms;
    for (const std::string& scene : scenes) {
        const std::string key = scene_key(scene);
        const Json& file = scene_file(key);
        EXPECT_TRUE(file.contains("root")) << key << ": the course list names a room that does not read";
        if (file.contains("root")) collect(file["root"], rooms[key]);
    }
    return rooms;
}

bool any_room(const std::map<std::string, std::vector<Placed>>& rooms, const auto& matches) {
    for (const auto& [room, placed] : rooms)
        if (std::any_of(placed.begin(), placed.end(), matches)) return true;
    return false;
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// What in a room stands for a catalogue kind that rooms never hold as such: the player is
// where the designer's start marker would be.
const std::map<std::string, std::string> STANDS_FOR = {{"PlayerStart", "classes/player/player"}};

struct Coverage {
    std::vector<std::string> kinds, materials, nozzles;  // what no room holds
};

Coverage missing_from(const std::map<std::string, std::vector<Placed>>& rooms) {
    Coverage missing;

    ItemCatalogue catalogue;
    EXPECT_TRUE(catalogue.read_items((DATA / "scenes/menus/level_designer/items.xml").string()));
    std::map<std::string, std::vector<int>> by_scene;
    for (int id = 0; id < int(catalogue.items.size()); ++id)
        if (catalogue.item(id)) by_scene[scene_key(catalogue.scene(id))].push_back(id);
    auto vars_of = [&catalogue](int id) {
        std::set<std::string> vars;
        for (const auto& [label, record] : catalogue.item(id)->properties.entries())
            if (record.var_name) vars.insert(*record.var_name);
        return vars;
    };
    for (const auto& [scene, ids] : by_scene) {
        // Kinds that share a scene tell their objects apart by the fields only one of them has
        // (a coloured Tortel sets its colour).
        for (int id : ids) {
            const std::set<std::string> own = vars_of(id);
            std::set<std::string> mine, theirs;
            for (int other : ids) {
                if (other == id) continue;
                const std::set<std::string> other_vars = vars_of(other);
                for (const std::string& v : own)
                    if (!other_vars.count(v)) mine.insert(v);
                for (const std::string& v : other_vars)
                    if (!own.count(v)) theirs.insert(v);
            }
            const std::string& name = catalogue.item(id)->name;
            const auto stands = STANDS_FOR.find(name);
            const std::string wanted = stands != STANDS_FOR.end() ? stands->second : scene;
            const std::string type = describe(scene_file(wanted).value("root", Json::object())).type;
            const bool by_type = type != "Node2D" && type != "Node";
            const bool found = any_room(rooms, [&](const Placed& p) {
                if (!p.is(wanted) && !(by_type && p.type == type)) return false;
                return std::all_of(mine.begin(), mine.end(), [&](const std::string& v) { return p.sets(v); }) &&
                       std::none_of(theirs.begin(), theirs.end(), [&](const std::string& v) { return p.sets(v); });
            });
            if (!found) missing.kinds.push_back(name);
        }
    }

    for (const auto& entry : fs::directory_iterator(DATA / "classes/solid/terrain")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".scene" || !stem.starts_with("terrain_polygon")) continue;
        const std::string key = "classes/solid/terrain/" + stem;
        const std::string material =
            stem == "terrain_polygon" ? "grass" : stem.substr(std::string("terrain_polygon_").size());
        if (!any_room(rooms, [&](const Placed& p) { return p.is(key); })) missing.materials.push_back(material);
    }
    std::sort(missing.materials.begin(), missing.materials.end());

    const std::string box = "classes/pickup/aquapak_box/aquapak_box";
    for (int nozzle : {Singleton::HOVER, Singleton::ROCKET, Singleton::TURBO})
        if (!any_room(rooms, [&](const Placed& p) { return p.is(box) && p.properties.value("nozzle", 0) == nozzle; }))
            missing.nozzles.push_back(std::to_string(nozzle));
    return missing;
}

// The check itself, on a made-up room of one red Tortel, one warp zone written as a plain
// node and one sand floor: a kind that shares its scene with another is told apart by its
// own field, a marker is found by its type, and the rest is named.
TEST(Coverage, NamesWhatAFewObjectsLeaveOut) {
    Placed red_tortel{{"classes/entity/enemy/tortel/tortel"}, "Tortel", Json::parse(R"({"color": 1})")};
    Placed zone{{}, "WarpZone"};
    Placed sand{{"classes/solid/terrain/terrain_polygon_sand"}, "TerrainPolygon"};
    const Coverage missing = missing_from({{"room", {red_tortel, zone, sand}}});
    auto named = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_FALSE(named(missing.kinds, "TortelColored"));
    EXPECT_TRUE(named(missing.kinds, "Tortel")) << "a coloured Tortel is not a plain one";
    EXPECT_FALSE(named(missing.kinds, "WarpZone"));
    EXPECT_TRUE(named(missing.kinds, "Glubfin"));
    EXPECT_FALSE(named(missing.materials, "sand"));
    EXPECT_TRUE(named(missing.materials, "grass"));
    EXPECT_EQ(missing.nozzles, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Coverage, EveryCatalogueKindTerrainMaterialAndNozzleBoxIsInARoom) {
    const auto rooms = read_rooms();
    ASSERT_FALSE(rooms.empty());
    const Coverage missing = missing_from(rooms);
    EXPECT_TRUE(missing.kinds.empty()) << "catalogue kinds in no room: " << listed(missing.kinds);
    EXPECT_TRUE(missing.materials.empty()) << "terrain materials in no room: " << listed(missing.materials);
    EXPECT_TRUE(missing.nozzles.empty()) << "nozzle boxes (by nozzle number) in no room: " << listed(missing.nozzles);
}

}  // namespace
}  // namespace pello

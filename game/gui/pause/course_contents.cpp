/*
 * Walks room scene trees for red coins and nozzle boxes and merges what it finds over a course's
 * rooms. CourseContents::of() asks room_contents() for each room; that loads the scene on the
 * first request, has of_room() walk it and keeps the result in a static map keyed by scene path.
 */
#include "game/gui/pause/course_contents.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/io/file_access.h"

namespace pello {

namespace {

// The kinds counted, by class name: the map does not need the pickups' code, only their kinds.
constexpr const char* RED_COIN = "CoinPickupRed";
constexpr const char* NOZZLE_BOX = "AquapakBox";

// `room` stays fixed through the recursion so that coin paths start at the room's root, while
// `node` moves down the tree.
void collect(const Node& room, const Node& node, const std::string& scene, CourseContents& out) {
    for (const Node* child : node.get_children()) {
        if (child->is_class(RED_COIN)) {
            out.red_coins.push_back({scene, room.get_path_to(child).to_string()});
        } else if (child->is_class(NOZZLE_BOX)) {
            out.nozzles.insert(int(child->get("nozzle").as_int()));
        }
        collect(room, *child, scene, out);
    }
}

const CourseContents& room_contents(const std::string& scene) {
    static std::map<std::string, CourseContents> rooms;
    if (auto it = rooms.find(scene); it != rooms.end()) return it->second;
    // The empty entry goes in before the file is tried, so a room that fails is not tried again.
    // std::map never moves its elements, so returned references stay valid as rooms are added.
    CourseContents& contents = rooms[scene];
    if (!file_exists(scene_file_path(scene))) return contents;
    std::string error;
    std::unique_ptr<Node> room = load_scene(scene, ResourceCache::get(), &error);
    if (!room) {
        log_error("map: " + error);
        return contents;
    }
    contents = CourseContents::of_room(*room, scene);
    return contents;
}

}  // namespace

CourseContents CourseContents::of_room(const Node& room, const std::string& scene) {
    CourseContents out;
    collect(room, room, scene, out);
    return out;
}

CourseContents CourseContents::of(const CourseInfo& course) {
    CourseContents out;
    for (const CourseRoom& room : course.rooms) {
        const CourseContents& in = room_contents(room.scene);
        out.red_coins.insert(out.red_coins.end(), in.red_coins.begin(), in.red_coins.end());
        out.nozzles.insert(in.nozzles.begin(), in.nozzles.end());
    }
    return out;
}

}  // namespace pello

// The game's course list against the rooms it names: it reads in full, each course's rooms lie
// in its folder, and every shine it lists is a shine in its room. A course whose rooms are not
// built yet is skipped, room by room.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/io/file_access.h"
#include "engine/platform/register_engine_types.h"
#include "game/classes/global/course_list.h"
#include "game/classes/pickup/shine/shine.h"
#include "game/register_game_types.h"

namespace pello {
namespace {

bool room_exists(const std::string& scene) { return file_exists("res://" + scene + ".scene"); }

TEST(Courses, TheListReadsAndNamesRealShines) {
    register_engine_types();
    register_game_types();
    CourseList list;
    std::string error;
    ASSERT_TRUE(list.read(CourseList::PATH, &error)) << error;
    ASSERT_FALSE(list.courses.empty());
    EXPECT_TRUE(room_exists(list.lobby)) << list.lobby;
    EXPECT_TRUE(room_exists(list.tutorial()->first_room)) << "the tutorial is playable";
    for (const CourseInfo& course : list.courses) {
        std::set<std::string> rooms;
        for (const CourseRoom& room : course.rooms) {
            EXPECT_TRUE(course.holds_room(room.scene)) << course.id << ": " << room.scene;
            rooms.insert(room.scene);
        }
        EXPECT_TRUE(rooms.count(course.first_room)) << course.id << ": the first room is one of its rooms";
        for (const CourseShine& shine : course.shines) {
            EXPECT_TRUE(rooms.count(shine.where.room)) << course.id << ": " << shine.where.room;
            if (!room_exists(shine.where.room)) continue;
            std::unique_ptr<Node> room = load_scene(shine.where.room, ResourceCache::get(), &error);
            ASSERT_TRUE(room) << error;
            EXPECT_TRUE(dynamic_cast<Shine*>(room->get_node_or_null(shine.where.node)))
                << course.id << ": no shine " << shine.where.node << " in " << shine.where.room;
        }
    }
}

}  // namespace
}  // namespace pello

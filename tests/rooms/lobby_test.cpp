// The castle lobby: a door for every course, each showing its name and shine count; a locked
// door says what it needs and stays shut, an open one leads into its course's first room.

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/interactable/course_door.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

constexpr const char* LOBBY = "scenes/levels/castle/lobby/castle_lobby";

CourseDoor* door_of(GameRun& run, const std::string& course) {
    for (Node* child : run.tree.get_current_scene()->get_children()) {
        auto* door = dynamic_cast<CourseDoor*>(child);
        if (door && door->course == course) return door;
    }
    return nullptr;
}

// Puts the player on the ground in front of `door`, presses up and waits for a room change.
bool enter(GameRun& run, CourseDoor& door, const std::string& room) {
    run.player()->set_global_position(door.get_global_position() + Vector2(0, -16));
    run.step(20);
    run.press("up");
    run.step(2);
    run.release("up");
    for (int i = 0; i < 120 && run.tree.current_scene_path() != room; ++i) run.step();
    return run.tree.current_scene_path() == room;
}

TEST(Lobby, EveryCourseHasADoorShowingItsNameAndShines) {
    GameRun run(LOBBY);
    run.step(2);
    const CourseList& list = ProgressKeeper::of(*run.tree.get_root())->courses();
    for (const CourseInfo& course : list.courses) {
        CourseDoor* door = door_of(run, course.id);
        ASSERT_TRUE(door) << course.id;
        auto* name = dynamic_cast<Label*>(door->get_node_or_null("Name"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->get_text(), course.name);
    }
    EXPECT_EQ(door_of(run, "tutorial_1")->count_text(), "0 / 1");
    EXPECT_EQ(door_of(run, "mountain_1")->count_text(), "Needs 1 shine");
    EXPECT_EQ(door_of(run, "lake_1")->count_text(), "Needs 3 shines");
}

TEST(Lobby, ALockedDoorStaysShutAndAnOpenOneLeadsIntoItsCourse) {
    GameRun run(LOBBY);
    run.step(2);
    const CourseInfo* mountain = ProgressKeeper::of(*run.tree.get_root())->courses().find("mountain_1");
    ASSERT_TRUE(mountain);
    EXPECT_FALSE(enter(run, *door_of(run, "mountain_1"), mountain->first_room)) << "locked before any shine";
    EXPECT_TRUE(enter(run, *door_of(run, "tutorial_1"), "scenes/levels/tutorial_1/tutorial_1_1"));
}

}  // namespace
}  // namespace pello

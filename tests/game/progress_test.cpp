// Saved progress: the course list, what the keeper records as the player plays a course, the
// file kept across a restart, and a damaged file set aside rather than reset.

#include "game/classes/global/progress_keeper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "engine/io/user_file.h"
#include "game/classes/global/speedrun_timer.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;
namespace fs = std::filesystem;

// ROOM lies inside the first course's folder and HUB outside it, so a warp between the two enters
// or leaves the course.
constexpr const char* ROOM = "tests/progress/course/room";
constexpr const char* HUB = "tests/progress/hub";

// A world of two courses: the first is the test room's, the second opens at one shine.
constexpr const char* COURSES = R"({
  "lobby": "tests/progress/hub",
  "courses": [
    {"id": "first", "name": "First", "folder": "tests/progress/course", "first_room": "tests/progress/course/room",
     "lobby_spot": [40, -1], "rooms": [{"scene": "tests/progress/course/room", "name": "Room"}],
     "shines": [{"room": "tests/progress/course/room", "node": "ShineEnd", "name": "End"}]},
    {"id": "second", "name": "Second", "folder": "tests/elsewhere", "first_room": "tests/elsewhere/a",
     "lobby_spot": [80, -1], "shines_to_open": 1}
  ]
})";

// Parsed at the first call and kept until the process ends, so pointers to its courses stay valid
// for every test that uses them.
const CourseList& test_courses() {
    static const CourseList list = [] {
        CourseList l;
        std::string error;
        EXPECT_TRUE(l.read_text(COURSES, "courses.json", &error)) << error;
        return l;
    }();
    return list;
}

// Gives each test a user folder named after it, emptied first so that files of an earlier run do
// not count. The folder is named before any game starts, and GameRun keeps a folder named this
// way; that is how two games in one test share a progress file.
class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(PELLO_TEST_TMP) / "progress" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        setenv("PELLO_USER_DIR", dir_.c_str(), 1);
    }
    // With the variable gone, the next GameRun outside this fixture makes a folder of its own
    // instead of using this one.
    void TearDown() override { unsetenv("PELLO_USER_DIR"); }

    // Also puts the test's courses in place of the keeper's list. Each new game needs this call
    // before it plays, or the test rooms are not matched to these courses.
    static ProgressKeeper& keeper(GameRun& run) {
        ProgressKeeper* k = ProgressKeeper::of(*run.tree.get_root());
        EXPECT_TRUE(k);
        k->use_course_list(test_courses());
        return *k;
    }
    // Enters the course from the hub as a door would, then walks right into the red coin, the
    // yellow coin and the shine, and goes on from the end screen after the celebration (its
    // Continue) to the hub.
    static void play_course(GameRun& run) {
        run.singleton().warp_to(ROOM, nullptr);
        // The warp has to be done before the loop, which ends at once if the room is not yet the
        // current scene.
        run.step(2);
        run.press("right");
        // Leaving the room ends the walk; 400 steps is the limit for a player who never gets to
        // the shine.
        for (int i = 0; i < 400 && run.tree.current_scene_path() == ROOM; ++i) {
            run.step();
            // This ShineEnd is the end screen under Singleton, not the room's shine node of the
            // same name. It is looked up after each step because it is not there until the shine
            // has been taken.
            if (Node* end = run.singleton().get_node_or_null("ShineEnd")) end->call("go_on");
        }
        run.release("right");
        // Lets the arrival in the hub finish before a test looks at the player's place or the
        // file.
        run.step(30);
    }
    fs::path dir_;
};

TEST_F(Progress, ACourseShineIsSavedAndTheCelebrationEndsInTheLobby) {
    GameRun run(HUB);
    ProgressKeeper& k = keeper(run);
    EXPECT_FALSE(k.is_open(*test_courses().find("second")));
    play_course(run);
    EXPECT_EQ(run.tree.current_scene_path(), HUB) << "back to the lobby after the shine";
    ASSERT_TRUE(run.player());
    // 40 is the x of the first course's "lobby_spot".
    EXPECT_NEAR(run.player()->get_global_position().x, 40, 1) << "in front of the course's door";

    // Read from disk and not from the keeper, which shows that the progress was saved without
    // closing the game.
    const Json saved = Json::parse(*read_file(ProgressKeeper::PATH));
    const Json& first = saved["courses"]["first"];
    EXPECT_EQ(first["shines"], Json::parse(R"([{"room": "tests/progress/course/room", "node": "ShineEnd"}])"));
    EXPECT_EQ(first["red_coins"], Json::parse(R"([{"room": "tests/progress/course/room", "node": "CoinRed1"}])"));
    EXPECT_EQ(first["best_coins"], 3) << "a red coin is worth 2, a yellow one 1";
    ASSERT_TRUE(first.contains("best_time_frames"));
    // A wide range, because the exact count depends on the walk: at 60 steps a second it is
    // between half a second and about 3.3 seconds.
    EXPECT_GT(first["best_time_frames"].get<int>(), 30);
    EXPECT_LT(first["best_time_frames"].get<int>(), 200);
    EXPECT_EQ(saved["courses"]["second"]["open"], true) << "one shine opens the second course";
    EXPECT_TRUE(k.is_open(*test_courses().find("second")));
}

TEST_F(Progress, ProgressIsKeptAcrossARestartAndABetterRunOnlyImprovesIt) {
    int first_time = 0;
    {
        // This game is destroyed at the end of the block, so the second one can know the progress
        // only from the file.
        GameRun run(HUB);
        keeper(run);
        play_course(run);
        // A missing time becomes 0 here. The comparison after the restart still fails then,
        // because an empty optional is not equal to 0.
        first_time = keeper(run).progress().find("first")->best_time_frames.value_or(0);
    }
    GameRun run(HUB);
    ProgressKeeper& k = keeper(run);
    const CourseProgress* first = k.progress().find("first");
    ASSERT_TRUE(first) << "the second start reads the first one's file";
    EXPECT_EQ(first->shines.size(), 1u);
    EXPECT_EQ(first->best_time_frames, first_time);
    EXPECT_TRUE(k.is_open(*test_courses().find("second")));

    // Slower this time: the best time stays, the shine is not counted twice.
    run.singleton().warp_to(ROOM, nullptr);
    // A second of standing still in the room, on top of the walk itself.
    run.step(60);
    play_course(run);
    // Looked up again, since the keeper has recorded another run after the first pointer was
    // taken.
    first = k.progress().find("first");
    EXPECT_EQ(first->shines.size(), 1u);
    EXPECT_EQ(first->best_time_frames, first_time);
}

TEST_F(Progress, LeavingACourseWritesTheVisitsCoins) {
    GameRun run(HUB);
    ProgressKeeper& k = keeper(run);
    run.singleton().warp_to(ROOM, nullptr);
    run.step(2);
    // Raises the total directly, without a coin node, so nothing is recorded as collected and only
    // leaving the course can cause a write.
    run.singleton().coin_total += 7;
    EXPECT_FALSE(file_exists(ProgressKeeper::PATH)) << "nothing is collected yet";
    // The hub is outside the course's folder, so this ends the visit. With no earlier total to
    // beat, 7 becomes the best.
    run.singleton().warp_to(HUB, nullptr);
    run.step(2);
    EXPECT_EQ(k.progress().find("first")->best_coins, 7);
    EXPECT_EQ(Json::parse(*read_file(ProgressKeeper::PATH))["courses"]["first"]["best_coins"], 7);
}

TEST_F(Progress, ADamagedFileIsSetAsideWithOneMessageAndItsGoodPartsKept) {
    // The first course reads; the second's best time is wrong; then the text breaks off.
    std::ofstream(dir_ / "progress.json")
        << R"({"version": 1, "courses": {"first": {"open": true, "shines": [{"room": "tests/progress/course/room",)"
           R"( "node": "ShineEnd"}], "best_coins": 4}, "second": {"best_time_frames": "fast"}}, "notes": [1, 2)";
    // Made before the game, so that a warning given while the game starts is counted too.
    LogCapture log;
    GameRun run(HUB);
    ProgressKeeper& k = keeper(run);
    std::string kept;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // rfind with position 0 is a starts-with test; the end of the name is not fixed, so only
        // the part up to the dash is compared.
        if (entry.path().filename().string().rfind("progress.json.unreadable-", 0) == 0) kept = entry.path().filename();
    }
    EXPECT_FALSE(kept.empty()) << "the player's file is renamed aside, not overwritten";
    EXPECT_FALSE(fs::exists(dir_ / "progress.json"));
    EXPECT_EQ(log.count(LogLevel::WARNING), 1);
    EXPECT_TRUE(log.contains("progress.json")) << "the message names the file";
    // Exactly one notice although the file has two faults, the wrong time and the missing end. It
    // carries the file's new name, so the player can be told where the old progress is.
    const std::vector<UserFileNotice> notices = take_user_file_notices();
    ASSERT_EQ(notices.size(), 1u) << "one notice on screen";
    EXPECT_EQ(notices[0].kept_as, kept);

    const CourseProgress* first = k.progress().find("first");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->shines.size(), 1u);
    // The whole first course comes through, shine and coins, because both faults lie after it in
    // the text.
    EXPECT_EQ(first->best_coins, 4);
    EXPECT_TRUE(k.story_done());
}

TEST_F(Progress, NewGameClearsTheFile) {
    // Written before the game starts, so that the game loads it as existing progress.
    std::ofstream(dir_ / "progress.json")
        << R"({"version": 1, "courses": {"first": {"open": true, "shines": [{"room": "r", "node": "n"}]}}})";
    GameRun run(HUB);
    ProgressKeeper& k = keeper(run);
    EXPECT_TRUE(k.story_done());
    k.new_game();
    EXPECT_FALSE(k.story_done());
    // No step is made after new_game, so the cleared progress must be on disk by the time the call
    // returns.
    const Json saved = Json::parse(*read_file(ProgressKeeper::PATH));
    EXPECT_EQ(saved["courses"]["first"]["shines"], Json::array());
    EXPECT_EQ(saved["courses"].size(), 1u) << "only the course open from the start";
}

// Each case puts one bad course in front of a good one. The bad one must be dropped with a
// message, and the good one must still be read after it.
TEST(CourseListFile, ACourseThatDoesNotReadIsLeftOutAndNamed) {
    struct Case {
        const char* course;
        const char* problem;
    } cases[] = {
        {R"({"name": "A", "folder": "f", "first_room": "f/a", "lobby_spot": [0, 0]})", "no \"id\""},
        {R"({"id": "a", "name": "A", "folder": "f", "first_room": "g/a", "lobby_spot": [0, 0]})", "not in \"folder\""},
        {R"({"id": "a", "name": "A", "folder": "f", "first_room": "f/a", "lobby_spot": [0]})",
         "\"lobby_spot\" is not [x, y]"},
        {R"({"id": "a", "name": "A", "folder": "f", "first_room": "f/a", "lobby_spot": [0, 0], "shines_to_open": -1})",
         "\"shines_to_open\""},
        {R"({"id": "a", "name": "A", "folder": "f", "first_room": "f/a", "lobby_spot": [0, 0], "shines": [{"room": "f/a"}]})",
         "shine 1: no \"node\""},
    };
    for (const Case& c : cases) {
        CourseList list;
        std::string error;
        const std::string text =
            std::string(R"({"lobby": "l", "courses": [)") + c.course +
            R"(, {"id": "b", "name": "B", "folder": "h", "first_room": "h/a", "lobby_spot": [0, 0]}]})";
        // False means that something was wrong, not that nothing was loaded: the list still holds
        // the good course. Courses and shines are counted from 1 in the messages, so the bad one,
        // first in the list, is "course 1".
        EXPECT_FALSE(list.read_text(text, "courses.json", &error)) << c.course;
        EXPECT_NE(error.find("courses.json: course 1: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        ASSERT_EQ(list.courses.size(), 1u) << "the good course is kept";
        EXPECT_EQ(list.courses[0].id, "b");
    }
}

TEST(CourseListFile, RoomsBelongToTheCourseWhoseFolderHoldsThem) {
    const CourseList& list = test_courses();
    ASSERT_TRUE(list.course_of_room(ROOM));
    EXPECT_EQ(list.course_of_room(ROOM)->id, "first");
    // "tests/progress/courses/a" begins with the same letters as the folder
    // "tests/progress/course", so a plain prefix test would take it for a room of the first
    // course. The folder name has to be followed by a slash.
    EXPECT_FALSE(list.course_of_room("tests/progress/courses/a")) << "a folder is matched whole";
    EXPECT_FALSE(list.course_of_room("tests/progress/course")) << "the folder itself is no room";
    EXPECT_FALSE(list.course_of_room(HUB));
}

}  // namespace
}  // namespace pello

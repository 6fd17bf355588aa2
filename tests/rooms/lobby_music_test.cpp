// The castle lobby plays a song of its own, as every course does.

#include <gtest/gtest.h>

#include "game/classes/global/course_music.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

TEST(LobbyMusic, TheLobbyPlaysItsOwnSong) {
    testing::GameRun run("scenes/levels/castle/lobby/castle_lobby");
    auto* music = dynamic_cast<CourseMusic*>(run.singleton().get_node_or_null("CourseMusic"));
    ASSERT_TRUE(music);
    run.step(2);
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(music->get_stream_path(), "res://music/castle.ogg");
}

}  // namespace
}  // namespace pello

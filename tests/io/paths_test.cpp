#include "engine/io/paths.h"

#include "tests/io/scratch_dirs.h"

namespace pello {
namespace {

using PathsTest = test::ScratchDirs;

TEST_F(PathsTest, ResPrefersDataFolderThenAssetFolder) {
    put(data / "scenes/a.scene", "{}");
    put(assets / "scenes/a.scene", "{}");
    put(assets / "art/coin.png", "");
    EXPECT_EQ(globalize_path("res://scenes/a.scene"), (data / "scenes/a.scene").string());
    EXPECT_EQ(globalize_path("res://art/coin.png"), (assets / "art/coin.png").string());
    // Missing everywhere, and every write: the data folder.
    EXPECT_EQ(globalize_path("res://new.txt"), (data / "new.txt").string());
    // The file exists only in the asset folder, yet a write goes to the data folder.
    EXPECT_EQ(globalize_path("res://art/coin.png", PathAccess::write), (data / "art/coin.png").string());
}

TEST_F(PathsTest, UserFolderComesFromOverrideThenXdgThenHome) {
    EXPECT_EQ(globalize_path("user://controls.json"), (user / "controls.json").string());

    // While this variable is set it wins, so it must go before the other sources can be seen.
    unsetenv("PELLO_USER_DIR");
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(user_dir(), "/xdg/data/pello");
    // A relative value counts as not set, so the lookup falls through to HOME.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(user_dir(), "/home/someone/.local/share/pello");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    std::string error;
    EXPECT_FALSE(globalize_path("user://controls.json", PathAccess::read, &error));
    EXPECT_NE(error.find("user://controls.json"), std::string::npos) << error;
}

TEST_F(PathsTest, DotDotCannotLeaveTheFolder) {
    for (const char* path : {"res://../secret", "res://a/../../b", "user://..", "user://x/../y", "res://a/.."}) {
        std::string error;
        EXPECT_FALSE(globalize_path(path, PathAccess::read, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_FALSE(globalize_path(path, PathAccess::write)) << path;
    }
    // Names that merely contain dots are fine; "." and empty parts are dropped.
    EXPECT_EQ(globalize_path("res://a/..b/./c//d"), (data / "a/..b/c/d").string());
}

TEST_F(PathsTest, PlainPathsPassUnchanged) {
    EXPECT_EQ(globalize_path("/tmp/../etc/level.bin"), "/tmp/../etc/level.bin");
    EXPECT_EQ(globalize_path("relative/file"), "relative/file");
}

}  // namespace
}  // namespace pello

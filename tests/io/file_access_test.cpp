#include "engine/io/file_access.h"

#include <filesystem>

#include "tests/io/scratch_dirs.h"

namespace pello {
namespace {

using FileAccessTest = test::ScratchDirs;

size_t count_entries(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST_F(FileAccessTest, WriteCreatesUserFolderAndReadsBack) {
    ASSERT_FALSE(std::filesystem::exists(user));
    std::string bytes("binary\0data\n", 12);
    std::string error;
    ASSERT_TRUE(write_file_atomic("user://saves/slot1.bin", bytes, &error)) << error;
    EXPECT_TRUE(file_exists("user://saves/slot1.bin"));
    EXPECT_EQ(read_file("user://saves/slot1.bin"), bytes);

    ASSERT_TRUE(write_file_atomic("user://saves/slot1.bin", "second", &error)) << error;
    EXPECT_EQ(read_file("user://saves/slot1.bin"), "second");
    EXPECT_EQ(count_entries(user / "saves"), 1u) << "temporary file left behind";
}

TEST_F(FileAccessTest, WriteReplacesTheFileInsteadOfOverwritingIt) {
    // A second name for the old file still shows the old bytes after the write: the new
    // content went to a new file that was renamed into place, so a reader (or a crash) in
    // the middle never sees a half-written file.
    put(user / "controls.json", "old bindings");
    std::filesystem::create_hard_link(user / "controls.json", root / "old-view");
    std::string error;
    ASSERT_TRUE(write_file_atomic("user://controls.json", "new bindings", &error)) << error;
    EXPECT_EQ(read_file("user://controls.json"), "new bindings");
    EXPECT_EQ(read_file((root / "old-view").string()), "old bindings");
}

TEST_F(FileAccessTest, FailedReplaceKeepsTheOldContent) {
    // A non-empty folder where the file should go: the temporary file is written, but the
    // rename over the target must fail.
    put(data / "level/keep.txt", "old level");
    std::string error;
    EXPECT_FALSE(write_file_atomic("res://level", "new level", &error));
    EXPECT_NE(error.find("res://level"), std::string::npos) << error;
    EXPECT_EQ(read_file("res://level/keep.txt"), "old level");
    EXPECT_EQ(count_entries(data), 1u) << "temporary file left behind";

    // No folder to put the temporary file in: nothing is created.
    EXPECT_FALSE(write_file_atomic((root / "missing/dir/file").string(), "x", &error));
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
}

TEST_F(FileAccessTest, ReadErrorsNameThePath) {
    put(data / "folder/x", "");
    for (const char* path : {"res://nope.json", "res://folder", "res://../x"}) {
        std::string error;
        EXPECT_FALSE(read_file(path, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    EXPECT_FALSE(file_exists("res://folder"));
    EXPECT_TRUE(dir_exists("res://folder"));
}

TEST_F(FileAccessTest, ListDirMergesDataAndAssetFolders) {
    put(data / "art/a.txt", "");
    put(data / "art/sub/x", "");
    put(assets / "art/b.png", "");
    put(assets / "art/a.txt", "");
    auto entries = list_dir("res://art");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].name, "a.txt");
    EXPECT_EQ((*entries)[1].name, "b.png");
    EXPECT_EQ((*entries)[2].name, "sub");
    EXPECT_TRUE((*entries)[2].is_dir);

    std::string error;
    EXPECT_FALSE(list_dir("res://none", &error));
    EXPECT_NE(error.find("res://none"), std::string::npos);
}

}  // namespace
}  // namespace pello

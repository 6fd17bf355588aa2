/*
 * Checks that JSON errors, from a file or from text in memory, name their source and position, and
 * that a valid file is read into usable values.
 */
#include "engine/io/json.h"

#include "tests/io/scratch_dirs.h"

namespace pello {
namespace {

using JsonTest = test::ScratchDirs;

TEST_F(JsonTest, ParseErrorGivesFileLineAndColumn) {
    put(data / "bad.json", "{\n  \"a\": 1,\n  \"b\": tru\n}\n");
    std::string error;
    EXPECT_FALSE(read_json_file("res://bad.json", &error));
    // Searching backwards from position 0 matches only at the very start. The broken word is on
    // the third line, hence the 3.
    EXPECT_EQ(error.rfind("res://bad.json:3:", 0), 0u) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;

    EXPECT_FALSE(parse_json("[1, 2", "inline", &error));
    EXPECT_EQ(error.rfind("inline:1:", 0), 0u) << error;
}

TEST_F(JsonTest, ReadsValidFileAndReportsMissingOne) {
    put(data / "ok.json", R"({"speed": 2.5, "names": ["a"]})");
    auto json = read_json_file("res://ok.json");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["speed"], 2.5);
    std::string error;
    EXPECT_FALSE(read_json_file("res://missing.json", &error));
    EXPECT_NE(error.find("res://missing.json"), std::string::npos);
}

}  // namespace
}  // namespace pello

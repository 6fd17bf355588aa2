/*
 * Checks how a pasted level code becomes a level: the text is split into sections, the tile string
 * is unrolled into columns, and the groupings XML decides which tiles form polygons together.
 * Single steps are tested first, then the shipped sample codes go through the whole path. Printed
 * output is checked too: unknown tiles and misshapen codes are reported on stdout, refused sizes
 * and XML faults on stderr unless log_error is replaced.
 */
#include "game/classes/serializers/korvo_to_ostrel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/io/file_access.h"
#include "game/classes/serializers/korvo_tile_table.h"

namespace pello {
namespace {

using Reader = KorvoToOstrel;

std::string tokens(const std::vector<Reader::TileCode>& column) {
    std::string out;
    for (Reader::TileCode c : column) out += Reader::tile_token(c) + " ";
    return out;
}

// A groupings file of two small groups and one unused one, written for the test.
std::string write_groupings(const std::string& name, const std::string& xml) {
    std::filesystem::create_directories(PELLO_TEST_TMP);
    std::string path = std::string(PELLO_TEST_TMP) + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so a
    // reader finds the whole text. A file of the same name is replaced.
    std::ofstream(path) << xml;
    return path;
}

const char* TWO_GROUPS = R"(<root>
<tile_groupings>
  <grouping name="grass">
    <texture_dir>grass</texture_dir>
    <textures kind="platform"><body>g_body.png</body><top>
        g_top.png
    </top></textures>
    <ids>101, 102</ids>
  </grouping>
  <grouping name="stone">
    <do_not_convert/>
    <ids type="range">749-752</ids>
  </grouping>
  <grouping name="unused"><ids>300</ids></grouping>
  <grouping name="takeover"><ids>102</ids></grouping>
</tile_groupings>
<tile_shapes>
  <slope><vec>0, 1</vec><vec>1,0</vec></slope>
  <bad>
    <vec>3</vec>
  </bad>
</tile_shapes>
</root>
)";

TEST(KorvoToOstrel, TileTokensRunLengthsAndColumnOrder) {
    // A run is a code, a star, a count and a star: 2K three times and 0 twice fill the single
    // column of five cells.
    EXPECT_EQ(tokens(Reader::parse_tiles("2K*3*0*2*", 1, 5)[0]), "2K 2K 2K 0 0 ");
    EXPECT_EQ(tokens(Reader::parse_tiles("2K*0*0", 1, 2)[0]), "2K 0 ");  // a count of 0 counts as one
    // Cells are filled down one column before the next starts, so the third code, 32, lands at the
    // top of column 1.
    Reader::TileColumns square = Reader::parse_tiles("2K313233", 2, 2);
    EXPECT_EQ(tokens(square[0]), "2K 31 ");
    EXPECT_EQ(tokens(square[1]), "32 33 ");

    int64_t dropped = 0;
    // Twenty nines do not fit in an int64_t. The grid must still stop at its four cells, and the
    // excess is counted in dropped.
    Reader::TileColumns full = Reader::parse_tiles("2K*99999999999999999999*0", 2, 2, &dropped);
    EXPECT_EQ(tokens(full[0]) + tokens(full[1]), "2K 2K 2K 2K ");
    EXPECT_GT(dropped, 1'000'000);
}

TEST(KorvoToOstrel, ReadsTheSixSectionsAnywhereInTheText) {
    Reader reader;
    reader.tile_groupings = write_groupings("two_groups.xml", TWO_GROUPS);
    // The code starts behind other words and ends at the line break. Bars split its item section
    // into six entries, and the name keeps its percent escapes.
    std::optional<Reader::LevelData> level = reader.deserialize(
        "pasted: 2x2~2K0031~73,128,784,Some%20text|1,64,832,0,0,Right|5,10,20|-1,2,3|4,5|6,7,8,a,,b~12~3~My%20Level\n"
        "next line");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->x, 2);
    EXPECT_EQ(level->y, 2);
    EXPECT_EQ(level->limits, Vector2(2, 2));
    EXPECT_EQ(level->tiles_txt, "2K0031");
    EXPECT_EQ(level->song, 12);
    EXPECT_EQ(level->bg, 3);
    EXPECT_EQ(level->name, "My%20Level");

    struct Expected {
        int id;
        Vector2 pos;
        std::vector<std::string> data;
    };
    // Four of the six entries remain: -1,2,3 has a negative id and 4,5 lacks a coordinate. The
    // first three numbers give id and position, the rest is data.
    const Expected expected[] = {
        {73, {128, 784}, {"Some%20text"}},
        {1, {64, 832}, {"0", "0", "Right"}},
        {5, {10, 20}, {}},
        {6, {7, 8}, {"a", ",b"}},  // an empty field joins the one after it
    };
    ASSERT_EQ(level->items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(level->items[i].id, expected[i].id);
        EXPECT_EQ(level->items[i].pos, expected[i].pos);
        EXPECT_EQ(level->items[i].data, expected[i].data);
    }
}

TEST(KorvoToOstrel, RefusesTextWithoutTheShape) {
    Reader reader;
    // In turn: an empty item section, too few sections, a missing width, and a song that is not a
    // number.
    for (const char* text : {"2x2~2K~~1~1~Name", "2x2~2K", "x2~2K~1,2,3~1~1~N", "2x2~2K~1,2,3~a~1~N"}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(reader.deserialize(text)) << text;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error, couldn't parse Korvo level code.\n");
    }
}

TEST(KorvoToOstrel, RefusesOversizedLevelsBeforeAllocating) {
    Reader reader;
    reader.max_level_tiles = 10'000;
    // The first width has twenty digits, and 200 x 200 makes 40000 tiles, above the limit of
    // 10000. 8191 x 1 stays under that limit and is still refused, so the product is not the only
    // bound.
    for (const char* text : {"99999999999999999999x1~2K~1,2,3~1~1~N", "8191x1~2K~1,2,3~1~1~N", "200x200~2K~1,2,3~1~1~N"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(reader.deserialize(text)) << text;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos) << text;
    }
}

TEST(KorvoToOstrel, GroupsBecomePolygonListsInOrderOfFirstTile) {
    Reader reader;
    reader.tile_groupings = write_groupings("two_groups.xml", TWO_GROUPS);
    Reader::LevelData level;
    level.x = 3;
    level.y = 2;
    // Column 0: 0, ;1 (stone); column 1: 2K (grass), ZZ (unknown); column 2: 2L (listed by
    // grass, then taken over by "takeover"), 0.
    level.tiles_txt = "0;1" "2KZZ" "2L0";
    testing::internal::CaptureStdout();
    std::vector<Reader::PolygonData> groups = reader.deserialize_tiles(level);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unknown tile id: ZZ\n");
    ASSERT_EQ(groups.size(), 3u);  // "unused" has no tile

    // Stone comes first because its tile is met in column 0. It names no textures, which gives the
    // type terrain and an empty map, and do_not_convert does not keep its polygons out of this
    // list.
    EXPECT_EQ(groups[0].texture_type, "terrain");
    EXPECT_TRUE(groups[0].textures.empty());
    ASSERT_EQ(groups[0].polygons.size(), 1u);
    EXPECT_EQ(groups[0].polygons[0].front(), Vector2(0.51, 1.51));  // the cell (0, 1)

    EXPECT_EQ(groups[1].texture_type, "platform");
    // Each path is joined from the root, the texture_dir and the file name; the line breaks around
    // g_top.png are trimmed away.
    EXPECT_EQ(groups[1].textures, (std::map<std::string, std::string>{{"body", "tilesets/legacy/grass/g_body.png"},
                                                                        {"top", "tilesets/legacy/grass/g_top.png"}}));
    ASSERT_EQ(groups[1].polygons.size(), 1u);  // grass lists both codes: (1, 0) and (2, 0) form one shape
    // Two joined cells give 10 points where a single cell gives 8. The third group is takeover
    // with the cell (2, 0) alone, so that cell lies in the polygons of two groups.
    EXPECT_EQ(groups[1].polygons[0].size(), 10u);
    ASSERT_EQ(groups[2].polygons.size(), 1u);
    EXPECT_EQ(groups[2].polygons[0].size(), 8u);
}

TEST(KorvoToOstrel, ReadsEveryElementOfTheGroupingsFile) {
    Reader reader;
    reader.tile_groupings = write_groupings("two_groups.xml", TWO_GROUPS);
    testing::internal::CaptureStderr();
    Reader::TileGroupings g = reader.convert_xml_to_readable();
    std::string err = testing::internal::GetCapturedStderr();
    // Neither fault stops the reading: the short vector is left out and the range 749-752 is cut
    // at 750, while the other entries are kept.
    EXPECT_NE(err.find("Invalid vector at line 20\n"), std::string::npos) << err;
    EXPECT_NE(err.find("cut to the ids from 101 to 750"), std::string::npos) << err;

    EXPECT_EQ(g.root, "tilesets/legacy");
    ASSERT_EQ(g.groups.size(), 4u);
    EXPECT_EQ(g.groups[0].name, "grass");
    EXPECT_EQ(g.groups[0].texture_directory, "tilesets/legacy/grass");
    EXPECT_FALSE(g.groups[0].do_not_convert);
    EXPECT_EQ(g.groups[0].ids, (std::set<std::string>{"2K", "2L"}));
    EXPECT_TRUE(g.groups[1].do_not_convert);
    EXPECT_EQ(g.groups[1].texture_directory, "tilesets/legacy");
    EXPECT_EQ(g.groups[1].ids, (std::set<std::string>{":{", ";1"}));  // 751 and 752 are cut off
    EXPECT_EQ(g.code_to_group.at("2L"), 3u);                          // the later group takes it over
    EXPECT_EQ(g.code_to_group.at("2K"), 0u);
    ASSERT_EQ(g.shapes.size(), 2u);
    EXPECT_EQ(g.shapes[0].first, "slope");
    EXPECT_EQ(g.shapes[0].second, (std::vector<Vector2>{{0, 1}, {1, 0}}));
    EXPECT_TRUE(g.shapes[1].second.empty());
}

TEST(KorvoToOstrel, UnreadableGroupingsLeaveEveryTileUnknown) {
    Reader reader;
    std::vector<std::string> logged;
    // The lambda holds logged by reference, so the vector must still exist whenever the reader
    // reports something.
    reader.log_error = [&](const std::string& line) { logged.push_back(line); };
    for (std::string path : {std::string(PELLO_TEST_TMP) + "/missing.xml", write_groupings("broken.xml", "<a>\n<b></a>")}) {
        logged.clear();
        reader.tile_groupings = path;
        Reader::LevelData level;
        level.x = 1;
        level.y = 1;
        level.tiles_txt = "2K";
        testing::internal::CaptureStdout();
        EXPECT_TRUE(reader.deserialize_tiles(level).empty());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unknown tile id: 2K\n");
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(path.substr(path.rfind('/'))), std::string::npos) << logged[0];
    }
}

TEST(KorvoToOstrel, DebugPrintShortensWideGrids) {
    Reader::TileColumns tiles = Reader::parse_tiles("2K*16*", 8, 2);
    testing::internal::CaptureStdout();
    Reader::debug_print_tiles(tiles);
    std::string column = "[2K, 2K]\n";
    // Of eight columns the first four and the last three are printed; the marker stands for the
    // one between them.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              column + column + column + column + "[ -- REDUCED -- ]\n" + column + column + column);
}

TEST(KorvoToOstrel, SampleCodesReadWithTheShippedGroupings) {
    std::optional<std::string> text = read_file("res://scenes/menus/level_designer/codes/sample_codes.json");
    ASSERT_TRUE(text);
    nlohmann::json samples = nlohmann::json::parse(*text);
    ASSERT_EQ(samples.size(), 7u);
    Reader reader;
    size_t most_items = 0;
    for (const auto& [name, code] : samples.items()) {
        testing::internal::CaptureStdout();
        std::optional<Reader::LevelData> level = reader.deserialize(code.get<std::string>());
        std::string out = testing::internal::GetCapturedStdout();
        if (name == "tiles_only") {
            // Only size and tiles: not a whole code, but its tiles still convert.
            EXPECT_FALSE(level);
            Reader::LevelData tiles_only;
            tiles_only.x = 64;
            tiles_only.y = 16;
            // Six characters are cut off, the length of the size and its separator, 64x16~,
            // because deserialize_tiles takes the size from x and y.
            tiles_only.tiles_txt = code.get<std::string>().substr(6);
            EXPECT_FALSE(reader.deserialize_tiles(tiles_only).empty());
            continue;
        }
        ASSERT_TRUE(level) << name;
        EXPECT_EQ(out, "") << name;  // every tile belongs to a group
        EXPECT_FALSE(level->polygon_data.empty()) << name;
        EXPECT_FALSE(level->items.empty()) << name;
        most_items = std::max(most_items, level->items.size());
    }
    EXPECT_GE(most_items, 1000u);
}

TEST(KorvoTileTable, DecodesAndEncodes) {
    KorvoTileTable table;
    ASSERT_EQ(table.decode.size(), 594u);  // 593 tile codes and "0"
    // The codes 2w and 32 are neighbours, 45 and 46: after w the first character moves on. The
    // code 0 maps to -1 and back.
    const std::pair<const char*, int> rows[] = {{"0", -1}, {"2K", 1}, {"2w", 45}, {"32", 46}, {"3;", 55},
                                                {"3d", 78}, {"92", 450}, {":v", 593}};
    for (const auto& [code, number] : rows) {
        EXPECT_EQ(table.decode.at(code), number) << code;
        EXPECT_EQ(table.encode.at(number), code);
    }
}

}  // namespace
}  // namespace pello

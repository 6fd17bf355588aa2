/*
 * Writes levels to bytes and reads them back, and pins the exact bytes, messages and printed
 * lines. A level is a header with version, title, author and missions, then item records up to the
 * end mark 65535, then a polygon count and the polygons. Integers are stored high byte first,
 * floats low byte first. The writer logs a problem and carries on, while the reader keeps the
 * whole records it has and stops at the first one it cannot read. Messages go to logged_errors and
 * to stderr.
 */
#include "game/classes/serializers/serializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/serializers/fake_level_designer.h"

namespace pello {
namespace {

using testing::HasSubstr;

// The 19 bytes are one for the version, three each for the lengths of title and author, one for a
// mission count of 1, six for that mission's two empty strings, two for the end mark FF FF, and
// three for a polygon count of 0.
const Bytes EMPTY_LEVEL = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00};

// These helpers repeat the serializer's messages word for word, so a change to the wording there
// has to be made here too.
std::string uint_big(const char* v) { return std::string(v) + " is too big to fit in 3 bytes! Corruption may occur! Type: uint"; }
std::string sint_big(const char* v) { return std::string(v) + " is too big to fit in 3 bytes! Corruption may occur! Type: sint"; }
std::string negative(const char* v) {
    return std::string(v) + " is negative - this is an unsigned integer, and cannot encode negative values. Corruption may occur!";
}

FakeItem* add_item(FakeDesigner& d, int id, Dictionary props) {
    auto item = std::make_unique<FakeItem>();
    item->item_id = id;
    item->properties = std::move(props);
    d.items.push_back(std::move(item));
    return d.items.back().get();
}

// Two items of number 3 and one of number 0, and two polygons, one away from the origin.
FakeDesigner sample_level() {
    FakeDesigner d;
    // The values press on the type sizes: 70000 needs a third byte, and the text takes seven bytes
    // for its five letters. 2.5 is exact as a float, so it can be compared after the round trip.
    add_item(d, 3, {{"Position", Vector2(16, -24)}, {"Disabled", true}, {"Count", 70000}, {"Offset", -5},
                    {"Speed", 2.5}, {"Text", "Grüße"}});
    // These are the lowest and highest values of a signed three-byte integer.
    add_item(d, 0, {{"Position", Vector2(-8388608, 8388607)}});
    add_item(d, 3, {{"Position", Vector2(0, 0)}, {"Disabled", false}, {"Count", 0}, {"Offset", 8388607},
                    {"Speed", -0.25}, {"Text", ""}});
    auto t1 = std::make_unique<FakeTerrain>();
    t1->outline = {{0, 0}, {64, 0}, {64, 32}};
    t1->z_index = -3;
    auto t2 = std::make_unique<FakeTerrain>();
    // The first point is repeated at the end and must survive as a vertex of its own. With the
    // position below, the outline read back differs from this one by (100, 200).
    t2->outline = {{0, 0}, {10, 5}, {-7, 9}, {0, 0}};
    t2->position = {100, 200};
    t2->z_index = 12;
    d.terrains.push_back(std::move(t1));
    d.terrains.push_back(std::move(t2));
    return d;
}

TEST(Serializer, EmptyLevelIsNineteenBytesAndReadsAsNothing) {
    FakeDesigner designer;
    Serializer writer;
    EXPECT_EQ(writer.generate_level_binary({}, {}, designer), EMPTY_LEVEL);
    EXPECT_TRUE(writer.logged_errors.empty());

    Serializer reader;
    testing::internal::CaptureStdout();
    reader.load_buffer(EMPTY_LEVEL, designer);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "version: 0\ntitle: \nauthor: \nmissions: [[\"\", \"\"]]\n");
    EXPECT_TRUE(designer.items.empty());
    EXPECT_TRUE(designer.terrains.empty());
    EXPECT_TRUE(reader.logged_errors.empty());
}

TEST(Serializer, TitleAndAuthorReachTheTerminalEscaped) {
    // A title that would set the window title and an author that would clear the screen.
    const std::string title = "\x1b]0;owned\x07";
    const std::string author = "A\x1b[2J\xc2\x9b\xff\\";
    Bytes level = {0x00};
    for (const std::string& text : {title, author}) {
        // The length takes three bytes, high byte first; the two fixed zeros limit this shortcut
        // to texts under 256 bytes.
        level.insert(level.end(), {0x00, 0x00, uint8_t(text.size())});
        level.insert(level.end(), text.begin(), text.end());
    }
    // A mission count of 0, the end mark of the items and a polygon count of 0.
    level.insert(level.end(), {0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00});
    FakeDesigner designer;
    Serializer reader;
    testing::internal::CaptureStdout();
    reader.load_buffer(level, designer);
    // Control bytes and bytes from 0x80 up come out as \x and two hex digits. The backslash itself
    // is doubled, so a title that spells out \x1b in plain letters cannot be mistaken for an
    // escaped byte.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "version: 0\ntitle: \\x1b]0;owned\\x07\nauthor: A\\x1b[2J\\xc2\\x9b\\xff\\\\\nmissions: []\n");
}

TEST(Serializer, EncodesEachTypeWithItsMessages) {
    struct Case {
        Variant value;
        const char* type;
        // The byte count asked for. String ignores it, since its length is written in front of the
        // text.
        int num;
        Bytes bytes;
        std::vector<std::string> errors;
    };
    // Values out of range still yield their low bytes: 8388608 is 0x800000, which reads back as
    // -8388608. For uint the sign is reported before the size, so -16777216 logs two messages.
    // Coordinates drop their fraction toward zero, 1.9 to 1 and -1.9 to -1. A float in fewer than
    // four bytes loses its low bytes, a longer one gets zeros in front, and nine bytes are cut to
    // seven with a message.
    const Case cases[] = {
        {-1, "sint", 3, {0xFF, 0xFF, 0xFF}, {}},
        {-8388608, "sint", 3, {0x80, 0x00, 0x00}, {}},
        {8388607, "sint", 3, {0x7F, 0xFF, 0xFF}, {}},
        {8388608, "sint", 3, {0x80, 0x00, 0x00}, {sint_big("8388608")}},
        {-8388609, "sint", 3, {0x7F, 0xFF, 0xFF}, {sint_big("-8388609")}},
        {-32768, "sint", 2, {0x80, 0x00}, {}},
        {16777215, "uint", 3, {0xFF, 0xFF, 0xFF}, {}},
        {16777216, "uint", 3, {0x00, 0x00, 0x00}, {uint_big("16777216")}},
        {-1, "uint", 3, {0xFF, 0xFF, 0xFF}, {negative("-1")}},
        {-16777216, "uint", 3, {0x00, 0x00, 0x00}, {negative("-16777216"), uint_big("-16777216")}},
        {Vector2(1.9, -1.9), "Vector2", 6, {0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF}, {}},
        {Vector2(8388608, 0), "Vector2", 6, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}, {sint_big("8388608")}},
        {1.0, "float", 4, {0x00, 0x00, 0x80, 0x3F}, {}},
        {1.0, "float", 2, {0x80, 0x3F}, {}},
        {1.0, "float", 6, {0x00, 0x00, 0x00, 0x00, 0x80, 0x3F}, {}},
        {1.0, "float", 9, {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F},
         {"Cannot encode float in this many bytes due to Hostcore limitations!"}},
        {"abc", "String", 99, {0x00, 0x00, 0x03, 0x61, 0x62, 0x63}, {}},
        {"", "String", 0, {0x00, 0x00, 0x00}, {}},
        {"é", "String", 0, {0x00, 0x00, 0x02, 0xC3, 0xA9}, {}},  // bytes, not characters
        {true, "bool", 1, {0x01}, {}},
        {false, "bool", 1, {0x00}, {}},
        {1, "int", 3, {}, {"Unknown datatype!"}},
    };
    for (const Case& c : cases) {
        Serializer s;
        testing::internal::CaptureStderr();
        EXPECT_EQ(s.encode_value_of_type(c.value, c.type, c.num), c.bytes) << c.value << " as " << c.type;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.logged_errors, c.errors) << c.value << " as " << c.type;
        std::string expected_err;
        for (const std::string& e : c.errors) expected_err += e + "\n";
        // Each message must appear once on stderr and once in logged_errors, in the same order.
        EXPECT_EQ(err, expected_err);
    }
}

TEST(Serializer, DecodesEachType) {
    Serializer s;
    EXPECT_EQ(s.decode_value_of_type({0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF}, "Vector2"), Variant(Vector2(1, -1)));
    // 2 reads as true, so the decoder asks for non-zero and not for 1.
    EXPECT_EQ(s.decode_value_of_type({0x02}, "bool"), Variant(true));
    EXPECT_EQ(s.decode_value_of_type({0x00}, "bool"), Variant(false));
    EXPECT_EQ(s.decode_value_of_type({0xFF, 0xFF, 0xFF}, "uint"), Variant(16777215));
    EXPECT_EQ(s.decode_value_of_type({0xFF, 0xFF, 0xFE}, "sint"), Variant(-2));
    // The sign is taken from the first byte given, so two bytes work as well as three.
    EXPECT_EQ(Serializer::decode_sint_bytes({0x80, 0x00}), -32768);
    // 0.1 has no exact float, so what comes back is 0.1f widened to double, not 0.1.
    EXPECT_EQ(s.decode_value_of_type(s.encode_float_bytes(0.1, 4), "float").as_real(), static_cast<double>(0.1f));
    // Two bytes keep the top of the pattern: 0x3DCCCCCD becomes 0x3DCC0000.
    EXPECT_EQ(s.decode_float_bytes(s.encode_float_bytes(0.1, 2)), 0.099609375);
    EXPECT_EQ(s.decode_float_bytes(s.encode_float_bytes(-3.5, 7)), -3.5);
    EXPECT_TRUE(s.decode_value_of_type({1}, "Color").is_nil());
    EXPECT_EQ(s.logged_errors, std::vector<std::string>{"Unknown datatype!"});

    s.buffer_to_load = {0x00, 0x00, 0x03, 0x61, 0x62, 0x63, 0x01};
    s.pointer = 0;
    // For String the byte argument is not used: three length bytes and three text bytes are taken
    // from buffer_to_load at pointer, which moves from 0 to 6 and leaves the last byte unread.
    EXPECT_EQ(s.decode_value_of_type({}, "String"), Variant("abc"));
    EXPECT_EQ(s.pointer, 6);
}

TEST(Serializer, ItemsAndPolygonsComeBackInOrder) {
    FakeDesigner source = sample_level();
    Serializer writer;
    testing::internal::CaptureStderr();
    Bytes level = writer.generate_level_binary(source.item_views(), source.terrain_views(), source);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(writer.logged_errors.empty());

    FakeDesigner target;
    Serializer reader;
    testing::internal::CaptureStdout();
    reader.load_buffer(level, target);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(reader.logged_errors.empty());

    ASSERT_EQ(target.items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const FakeItem& in = *source.items[i];
        const FakeItem& out = *target.items[i];
        EXPECT_EQ(out.item_id, in.item_id);
        EXPECT_EQ(out.properties, in.properties) << "item " << i;
        EXPECT_EQ(out.position, in.properties.get("Position", {}).as_vector2());
        EXPECT_EQ(out.texture, in.item_id == 3 ? "sprites/three.png" : "");
    }
    ASSERT_EQ(target.terrains.size(), 2u);
    EXPECT_EQ(target.terrains[0]->outline, source.terrains[0]->outline);
    EXPECT_EQ(target.terrains[0]->z_index, -3);
    EXPECT_EQ(target.terrains[0]->material, 0u);
    // The object's position is folded into the vertices: same place in the level.
    EXPECT_EQ(target.terrains[1]->outline, (std::vector<Vector2>{{100, 200}, {110, 205}, {93, 209}, {100, 200}}));
    EXPECT_EQ(target.terrains[1]->z_index, 12);

    // Loading adds to what is there.
    Serializer again;
    testing::internal::CaptureStdout();
    again.load_buffer(level, target);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(target.items.size(), 6u);
    EXPECT_EQ(target.terrains.size(), 4u);
}

// Every cut of a valid file reads the records that lie wholly before the cut, and says once
// where it stopped.
TEST(Serializer, ShortBufferKeepsEveryWholeRecord) {
    FakeDesigner source = sample_level();
    Serializer writer;
    testing::internal::CaptureStderr();
    Bytes level = writer.generate_level_binary(source.item_views(), source.terrain_views(), source);
    testing::internal::GetCapturedStderr();
    size_t previous_items = 0;
    // The cut stays below the full size, so at least one byte is missing in each pass, and even
    // the empty buffer must give one message.
    for (size_t cut = 0; cut < level.size(); ++cut) {
        FakeDesigner target;
        Serializer reader;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        reader.load_buffer(Bytes(level.begin(), level.begin() + static_cast<ptrdiff_t>(cut)), target);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(reader.logged_errors.size(), 1u) << "cut at " << cut;
        EXPECT_THAT(reader.logged_errors[0], HasSubstr(" at byte ")) << "cut at " << cut;
        ASSERT_LE(target.items.size(), source.items.size());
        EXPECT_GE(target.items.size(), previous_items);
        previous_items = target.items.size();
        for (size_t i = 0; i < target.items.size(); ++i) EXPECT_EQ(target.items[i]->properties, source.items[i]->properties);
        for (size_t i = 0; i < target.terrains.size(); ++i) EXPECT_EQ(target.terrains[i]->outline.size(), source.terrains[i]->outline.size());
        // The last polygon ends with the last byte of the file, so no cut can contain it whole.
        EXPECT_LT(target.terrains.size(), 2u);
    }
    EXPECT_EQ(previous_items, 3u);
}

TEST(Serializer, ReadStopsAtUnknownItemsAndOversizedCounts) {
    // These 14 bytes of the empty level reach up to the end mark, so each tail below starts at
    // byte 14.
    const Bytes header(EMPTY_LEVEL.begin(), EMPTY_LEVEL.begin() + 14);
    struct Case {
        Bytes tail;
        size_t items;
        std::string message;
    };
    // In the first case item 0 takes two bytes for its number and six for its position, 14 to 21,
    // so item 7 starts at 22. Records carry no length, so an unknown item cannot be skipped. A
    // polygon header has six bytes, which makes 18 for three polygons, and its last two are the
    // vertex count: 01 00 is 256.
    const Case cases[] = {
        // Item 0, then item 7 that the catalogue does not have.
        {{0x00, 0x00, 0, 0, 1, 0, 0, 2, 0x00, 0x07, 0x01}, 1, "item number 7 is not in the catalogue, so its record cannot be read at byte 22"},
        // A polygon count of 3 with room for one polygon header.
        {{0xFF, 0xFF, 0x00, 0x00, 0x03, 0, 0, 0, 0, 0, 0}, 0, "the polygon count 3 needs at least 18 bytes, but only 6 are left at byte 16"},
        // A polygon whose vertex count is larger than the bytes left.
        {{0xFF, 0xFF, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0x01, 0x00, 0, 0, 0}, 0, "polygon 0 says 256 vertices, but only 3 bytes are left at byte 19"},
        {{0xFF, 0xFF, 0x00, 0x00, 0x00, 0xAA}, 0, "1 bytes after the last polygon at byte 19 are ignored."},
    };
    for (const Case& c : cases) {
        Bytes buffer;
        for (const Bytes* part : {&header, &c.tail}) {
            for (uint8_t b : *part) buffer.push_back(b);
        }
        FakeDesigner target;
        Serializer reader;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        reader.load_buffer(buffer, target);
        testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        // Items read before the fault stay loaded; the stop does not undo them.
        EXPECT_EQ(target.items.size(), c.items);
        EXPECT_TRUE(target.terrains.empty());
        ASSERT_EQ(reader.logged_errors.size(), 1u);
        EXPECT_THAT(reader.logged_errors[0], HasSubstr(c.message));
        EXPECT_EQ(err, reader.logged_errors[0] + "\n");
    }
}

TEST(Serializer, WriterLeavesOutWhatCouldNotBeReadBack) {
    FakeDesigner d;
    add_item(d, 65535, {{"Position", Vector2()}});  // the terminator's number
    add_item(d, 42, {{"Position", Vector2()}});     // unknown to the catalogue
    add_item(d, 3, {{"Position", Vector2(5, 6)}});  // missing values: written as defaults
    auto big = std::make_unique<FakeTerrain>();
    // The vertex count has two bytes, so 65535 is the most it can say and 4465 of these points are
    // left out.
    big->outline.assign(70000, Vector2(1, 2));
    d.terrains.push_back(std::move(big));

    Serializer writer;
    testing::internal::CaptureStderr();
    Bytes level = writer.generate_level_binary(d.item_views(), d.terrain_views(), d);
    testing::internal::GetCapturedStderr();
    // One message for each of the first two items, five for the missing values of item 3 and one
    // for the long polygon make eight.
    ASSERT_EQ(writer.logged_errors.size(), 8u);
    EXPECT_THAT(writer.logged_errors[0], HasSubstr("item number 65535"));
    EXPECT_THAT(writer.logged_errors[1], HasSubstr("item number 42"));
    EXPECT_THAT(writer.logged_errors[2], HasSubstr("no value for \"Disabled\""));
    EXPECT_THAT(writer.logged_errors[7], HasSubstr("only the first 65535 fit"));

    FakeDesigner target;
    Serializer reader;
    testing::internal::CaptureStdout();
    reader.load_buffer(level, target);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(reader.logged_errors.empty());
    ASSERT_EQ(target.items.size(), 1u);
    EXPECT_EQ(target.items[0]->properties,
              (Dictionary{{"Position", Vector2(5, 6)}, {"Disabled", false}, {"Count", 0}, {"Offset", 0},
                          {"Speed", 0.0}, {"Text", ""}}));
    ASSERT_EQ(target.terrains.size(), 1u);
    EXPECT_EQ(target.terrains[0]->outline.size(), 65535u);
}

TEST(Serializer, SelfTestPrintsItsLinesAndTheThreeExpectedErrors) {
    Serializer s;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(s.run_tests(false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Serializer tests start! Errors are normal - the tests are checking if the warnings work correctly. "
              "Only worry if you see full caps.\nSerializer tests OK!\n");
    // The self-test provokes three errors on purpose, and they must come in this order.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), negative("-1") + "\n" + uint_big("16777216") + "\n" +
                                                          sint_big("16777216") + "\n");

    Serializer verbose;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(verbose.run_tests(true));
    std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_THAT(out, HasSubstr("Valid tests for bool:\nTest pass. Input: true Encoded: [1] Decoded: true\n"));
    EXPECT_THAT(out, HasSubstr("Error tests for uint:\nTest fail as expected. Input: -1 Encoded: [255, 255, 255]"));
    EXPECT_THAT(out, HasSubstr("Valid tests for Vector2:\n"));
    EXPECT_THAT(out, testing::EndsWith("Serializer tests OK!\n"));
}

TEST(Serializer, SelfTestReportsBrokenCases) {
    Serializer s;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The fourth argument says whether the value is meant to be valid. A mismatch in either
    // direction makes the call return false: 5 raises no error where one is expected, and -5
    // raises one where none is.
    EXPECT_FALSE(s.test_data(5, "uint", 3, false, true));   // valid data in an error case
    EXPECT_FALSE(s.test_data(-5, "uint", 3, true, true));   // invalid data in a valid case
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("TEST VOID. Input: 5 Encoded: [0, 0, 5] Decoded: 5 No errors logged, despite data being "
                               "intentionally invalid.\n"));
    EXPECT_THAT(err, HasSubstr("TEST FAIL. Input: -5 "));
    EXPECT_THAT(err, HasSubstr("Logged errors: [" + negative("-5") + "]"));
    // The list is empty again after test_data, so the errors of one case do not count against the
    // next.
    EXPECT_TRUE(s.logged_errors.empty());
}

}  // namespace
}  // namespace pello

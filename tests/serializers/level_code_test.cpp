/*
 * Turns the bytes of a level into one line of text and back, and checks that damage to the line is
 * reported. The bytes come from a Serializer run over a small fake level; decode gets a version to
 * compare with and an error string to fill. A code that is refused must come with a reason, and a
 * mutated one that still decodes is handed to load_buffer.
 */
#include "game/classes/serializers/level_code.h"

#include <gtest/gtest.h>

#include <random>

#include "game/classes/serializers/serializer.h"
#include "tests/serializers/fake_level_designer.h"

namespace pello {
namespace {

// Fifty nearly equal item records leave much repetition in the bytes; the check that the code is
// shorter than the level depends on that.
Bytes sample_level() {
    FakeDesigner d;
    for (int i = 0; i < 50; ++i) {
        auto item = std::make_unique<FakeItem>();
        item->item_id = 0;
        item->properties = {{"Position", Vector2(16 * i, -24)}};
        d.items.push_back(std::move(item));
    }
    auto t = std::make_unique<FakeTerrain>();
    t->outline = {{0, 0}, {64, 0}, {64, 32}};
    d.terrains.push_back(std::move(t));
    LevelSettings settings;
    settings.name = "Tide Pools";
    Serializer s;
    return s.generate_level_binary(d.item_views(), d.terrain_views(), d, settings);
}

TEST(LevelCode, RoundTripsALevelAsOneLineOfText) {
    Bytes level = sample_level();
    std::string code = LevelCode::encode(level);
    EXPECT_EQ(code.rfind("PL1.", 0), 0u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.", 0),
              std::string::npos);
    EXPECT_LT(code.size(), level.size()) << "compressed";
    std::string error;
    EXPECT_EQ(LevelCode::decode(code, Serializer::LD_VERSION, &error), level) << error;
    // Chats wrap long lines.
    std::string wrapped = "  " + code.substr(0, 10) + "\n" + code.substr(10) + "\r\n";
    EXPECT_EQ(LevelCode::decode(wrapped, Serializer::LD_VERSION, &error), level) << error;
    EXPECT_TRUE(LevelCode::looks_like_code(code));
    EXPECT_FALSE(LevelCode::looks_like_code("PLAIN text"));
}

TEST(LevelCode, BadCodesSayWhatIsWrong) {
    std::string code = LevelCode::encode(sample_level());
    std::string flipped = code;
    // Putting one letter in place of another keeps the length and the alphabet valid, so the
    // checksum has to catch it. An A becomes B, since writing A again would change nothing.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
    struct Case {
        std::string code;
        const char* says;
    };
    // The prefix is four characters long, so substr(4) leaves the body untouched and only the
    // prefix is at fault in those cases.
    const Case cases[] = {
        {"hello", "does not start with"},
        {"PLx." + code.substr(4), "prefix is damaged"},
        {"PL9." + code.substr(4), "version 9, newer than this game reads"},
        {"PL0." + code.substr(4), "says version 0 but the level inside is of version 1"},
        {code.substr(0, code.size() - 9), "ends early"},
        {code.substr(0, 4) + "A", "length is wrong"},
        {code + "AAAA", "length is wrong"},
        {code.substr(0, 10) + "*" + code.substr(11), "character that cannot be in a level code"},
        {flipped, "checksum"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelCode::decode(c.code, Serializer::LD_VERSION, &error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "wanted \"" << c.says << "\", got \"" << error << "\"";
    }
}

TEST(LevelCode, MutatedCodesAreRefusedOrReadCleanly) {
    std::string code = LevelCode::encode(sample_level());
    // A fixed seed gives the same 1000 mutations on each run, so a failure can be repeated.
    std::mt19937 random(17);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.*~ ";
    for (int n = 0; n < 1000; ++n) {
        std::string mutated = code;
        int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The remainder needs a string that is not empty: three earlier edits can erase up to
            // 24 characters, so the sample's code must be longer than that.
            size_t at = random() % mutated.size();
            switch (random() % 3) {
            case 0: mutated[at] = alphabet[random() % alphabet.size()]; break;
            case 1: mutated.erase(at, 1 + random() % 8); break;
            default: mutated.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            }
        }
        std::string error;
        std::optional<Bytes> bytes = LevelCode::decode(mutated, Serializer::LD_VERSION, &error);
        if (!bytes) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        FakeDesigner target;
        Serializer reader;
        reader.quiet = true;
        // No result is checked here: an accepted code passes if the loading returns, whatever it
        // put in target.
        reader.load_buffer(*bytes, target);
    }
}

}  // namespace
}  // namespace pello

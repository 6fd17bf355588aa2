/*
 * Checks how a damaged player file is read and what becomes of it. parse_json_salvage returns the
 * members read before a fault together with an error text, while load_user_file hands the raw text
 * to a callback and moves the file aside when the callback reports a problem. Setting a file aside
 * also queues a notice, which stays queued until take_user_file_notices hands it out, so the test
 * that fills the queue also empties it. The last test covers the removal of leftover temporary
 * files. The tests on real files work in the user folder of ScratchDirs.
 */
#include "engine/io/user_file.h"

#include <filesystem>

#include "engine/io/file_access.h"
#include "tests/io/scratch_dirs.h"

namespace pello {
namespace {

namespace fs = std::filesystem;
using UserFileTest = test::ScratchDirs;

// Directory iteration has no fixed order, so the names are sorted to make comparisons repeatable.
// Subfolders are listed by name but not entered.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(JsonSalvage, KeepsTheMembersReadBeforeAFault) {
    struct Case {
        const char* text;
        const char* kept;  // the object salvaged, as JSON
        bool fault;
    };
    // A member counts only once its whole value has been read: in the second case 1 and 2 were
    // parsed, yet "b" is dropped entirely. A repeated key is not a fault, so the last case must
    // leave the error empty.
    const Case cases[] = {
        {R"({"a": 1, "b": [1, 2]})", R"({"a":1,"b":[1,2]})", false},
        {R"({"a": 1, "b": [1, 2)", R"({"a":1})", true},           // cut inside a list
        {R"({"a": 1, "b": {"c": tru})", R"({"a":1})", true},      // bad literal in a nested object
        {R"({"a": "x", "b")", R"({"a":"x"})", true},              // key without a value
        {"{\"a\": 2}\ntrailing", R"({"a":2})", true},              // whole object, then junk
        {R"({"a": 1, "a": 2})", R"({"a":2})", false},             // the last of a repeated key
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<Json> doc = parse_json_salvage(c.text, "settings.json", &error);
        ASSERT_TRUE(doc) << c.text;
        EXPECT_EQ(doc->dump(), c.kept) << c.text;
        EXPECT_EQ(!error.empty(), c.fault) << c.text;
    }
}

TEST(JsonSalvage, NamesThePlaceAndNeverQuotesTheFile) {
    std::string error;
    std::optional<Json> doc =
        parse_json_salvage("{\"ok\": 1,\n \"url\": \"https://secret.example/token\u0001\"}", "services.json", &error);
    ASSERT_TRUE(doc);
    EXPECT_EQ(error.rfind("services.json:2:", 0), 0u) << error;
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    // Without a top-level object there is nothing to salvage, so even valid JSON such as [1, 2]
    // gives no document, and the reason must still be filled in.
    for (const char* text : {"", "[1, 2]", "\"text\"", "nul"}) {
        std::string why;
        EXPECT_FALSE(parse_json_salvage(text, "f.json", &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST_F(UserFileTest, AFileWithAProblemIsSetAsideAndTheReaderKeepsWhatItUsed) {
    put(user / "settings.json", "{\"volume\": 3, \"speed\": ");
    std::string seen;
    // Drops notices left by earlier loads in this process, so the count of one below belongs to
    // this load alone.
    take_user_file_notices();
    UserFileLoad load = load_user_file("user://settings.json", [&](std::string_view text) {
        seen = std::string(text);
        // The text in UserFileUse is the problem report, and it is what makes the loader set the
        // file aside. An empty UserFileUse, as in the next test, leaves the file in place.
        return UserFileUse{"settings.json:1:24: not valid JSON from here on"};
    });
    EXPECT_EQ(seen, "{\"volume\": 3, \"speed\": ");
    ASSERT_EQ(load.state, UserFileState::set_aside);
    EXPECT_FALSE(fs::exists(user / "settings.json"));
    const std::vector<std::string> names = names_in(user);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("settings.json.unreadable-", 0), 0u) << names[0];
    EXPECT_EQ(read_file(load.set_aside_path), "{\"volume\": 3, \"speed\": ") << "the player's text is kept whole";
    const std::vector<UserFileNotice> notices = take_user_file_notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].path, "user://settings.json");
    EXPECT_EQ(notices[0].kept_as, names[0]);
    EXPECT_TRUE(take_user_file_notices().empty()) << "each notice is handed out once";

    // A second damaged file within the same second gets a name of its own.
    put(user / "settings.json", "{");
    UserFileLoad again = load_user_file("user://settings.json", [](std::string_view) { return UserFileUse{"bad"}; });
    ASSERT_EQ(again.state, UserFileState::set_aside);
    EXPECT_NE(again.set_aside_path, load.set_aside_path);
    EXPECT_EQ(read_file(load.set_aside_path), "{\"volume\": 3, \"speed\": ");
    // Leaves the queue empty for whichever test runs next in the same process.
    take_user_file_notices();
}

TEST_F(UserFileTest, AGoodOrMissingFileStaysWhereItIs) {
    bool called = false;
    // The user folder does not even exist yet at this point; that too counts as missing, and the
    // callback must not run.
    EXPECT_EQ(load_user_file("user://progress.json", [&](std::string_view) {
                  called = true;
                  return UserFileUse{};
              }).state,
              UserFileState::missing);
    EXPECT_FALSE(called);
    put(user / "progress.json", "{}");
    EXPECT_EQ(load_user_file("user://progress.json", [](std::string_view) { return UserFileUse{}; }).state,
              UserFileState::used);
    EXPECT_EQ(names_in(user), std::vector<std::string>{"progress.json"});
    // A directory under the file's name exists but cannot be read as text. It is reported as
    // unreadable and, unlike a damaged file, is neither moved nor given a notice.
    fs::create_directories(user / "folder.json");
    EXPECT_EQ(load_user_file("user://folder.json", [](std::string_view) { return UserFileUse{}; }).state,
              UserFileState::unreadable);
    EXPECT_TRUE(take_user_file_notices().empty());
}

TEST_F(UserFileTest, StaleTemporariesAreRemovedAtAnyDepthAndFreshOnesKept) {
    put(user / ".controls.json.tmp-a1B2c3", "old");
    put(user / "replays" / ".run.rpl.tmp-ZZZZZZ", "old");
    put(user / "levels" / ".x.tmp-123456", "new");
    put(user / "levels" / "tmp-123456", "a level");
    put(user / "levels" / ".hidden.tmp-12", "a player's file");
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Backdating four of the five files separates the two conditions for removal. ".x.tmp-123456"
    // has a matching name and survives by its age alone, while "tmp-123456" has no leading dot and
    // name before it, and ".hidden.tmp-12" ends in two characters instead of six, so those old
    // files survive by their names alone.
    for (const fs::path& p : {user / ".controls.json.tmp-a1B2c3", user / "replays" / ".run.rpl.tmp-ZZZZZZ",
                              user / "levels" / "tmp-123456", user / "levels" / ".hidden.tmp-12"})
        fs::last_write_time(p, long_ago);
    EXPECT_EQ(remove_stale_temp_files(), 2);
    EXPECT_FALSE(fs::exists(user / ".controls.json.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(user / "replays" / ".run.rpl.tmp-ZZZZZZ"));
    EXPECT_TRUE(fs::exists(user / "levels" / ".x.tmp-123456")) << "a save in progress elsewhere";
    EXPECT_TRUE(fs::exists(user / "levels" / "tmp-123456"));
    EXPECT_TRUE(fs::exists(user / "levels" / ".hidden.tmp-12"));
}

}  // namespace
}  // namespace pello

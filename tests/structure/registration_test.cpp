// Every node kind of the game is registered, and by the folder it lives in: each folder's
// register function makes its own classes known (those of its sub-folders too, unless a
// sub-folder has a function of its own) and no one else's. The folders are registered in
// the order of game_type_folders(), so a class whose base lives in a later folder shows up
// here as registered by the wrong folder.
//
// The test reads which file declares each class (PELLO_CLASS in game/**/*.h) and needs a
// fresh class registry, which this executable's one process per test gives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/class_db.h"
#include "engine/platform/register_engine_types.h"
#include "game/register_game_types.h"

namespace pello {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_ROOT = fs::path(PELLO_DATA_DIR).parent_path();

// Class name -> the header that declares it, relative to game/ ("classes/pickup/pickup.h").
std::map<std::string, std::string> declared_classes() {
    std::map<std::string, std::string> out;
    const std::regex declaration(R"(PELLO_CLASS\(\s*([A-Za-z0-9_]+)\s*,)");
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE_ROOT / "game")) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
            out[(*it)[1]] = fs::relative(entry.path(), SOURCE_ROOT / "game").generic_string();
        }
    }
    return out;
}

std::set<std::string> registered() {
    std::vector<std::string> list = ClassDB::get_class_list();
    return {list.begin(), list.end()};
}

// The folder of game_type_folders() that owns `header`: the deepest one above it.
std::string owning_folder(const std::string& header) {
    std::string best;
    for (const TypeFolder& folder : game_type_folders()) {
        const std::string prefix = std::string(folder.folder) + "/";
        if (header.rfind(prefix, 0) == 0 && folder.folder.size() > best.size()) best = folder.folder;
    }
    return best;
}

TEST(Registration, EachFolderRegistersItsOwnClassesAndEveryClassIsRegistered) {
    const std::map<std::string, std::string> declared = declared_classes();
    ASSERT_FALSE(declared.empty()) << "no PELLO_CLASS found under " << (SOURCE_ROOT / "game");
    register_engine_types();
    std::set<std::string> before = registered();
    for (const TypeFolder& folder : game_type_folders()) {
        folder.register_types();
        const std::set<std::string> after = registered();
        for (const std::string& name : after) {
            if (before.count(name)) continue;
            auto it = declared.find(name);
            if (it == declared.end()) {
                ADD_FAILURE() << folder.folder << " registers " << name << ", declared outside game/";
            } else if (owning_folder(it->second) != folder.folder) {
                ADD_FAILURE() << folder.folder << " registers " << name << " of " << it->second << " (its folder is "
                              << owning_folder(it->second) << ")";
            }
        }
        before = after;
    }
    for (const auto& [name, header] : declared) {
        EXPECT_TRUE(ClassDB::class_exists(name)) << name << " (" << header << ") is registered by no folder; add it to "
                                                 << owning_folder(header) << "'s register function";
    }
}

}  // namespace
}  // namespace pello

// The designer's autosave through a real crash: the game is killed (SIGKILL, nothing of it
// runs after) with unsaved changes, started again on the same user files, and offers them back.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_window.h"

namespace pello::window_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* DESIGNER = "scenes/menus/level_designer/level_designer";
constexpr const char* ITEMS = "root/Main/Level/Items";
constexpr const char* AUTOSAVE = "levels/.autosave.lvl";

// The game this test started: its child process named "pello".
int game_process() {
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...
        size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        int ppid = 0;
        rest >> state >> ppid;
        if (ppid == getpid() && line.substr(open + 1, close - open - 1) == "pello") return std::stoi(line);
    }
    return -1;
}

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<Json> positions(GameWindow& game) {
    std::vector<Json> out;
    for (const std::string& item : game.children(ITEMS)) out.push_back(game.get(item, "position"));
    return out;
}

TEST(DesignerAutosave, KilledGameOffersTheUnsavedLevelBack) {
    std::string copy;
    std::vector<Json> built;
    {
        GameWindow game({.scene = DESIGNER});
        ASSERT_TRUE(game.ok()) << game.log();
        ASSERT_TRUE(game.wait_for_rect("root/Main/UILayer/LDUI/ItemPane/Grid/Item0")) << game.log();
        EXPECT_FALSE(game.rect("root/Main/UILayer/RecoverOffer")) << "nothing to recover on a first start";
        // The player start and a coin beside it, put down by keys, never saved.
        for (const char* in_list : {"", "Down"}) {
            game.key("Tab");
            if (*in_list) game.key(in_list);
            game.settle();
            game.key("Return");
            ASSERT_TRUE(game.wait_for("root/Main/Cursor", "awake", true)) << game.log();
            game.key("shift+Right");
            game.key("Return");
        }
        ASSERT_TRUE(game.wait_until([&] { return game.children(ITEMS).size() == 2; })) << game.log();
        built = positions(game);
        const fs::path file = fs::path(game.user_dir()) / "pello" / AUTOSAVE;
        // The copy is written within half a minute of the change.
        ASSERT_TRUE(game.wait_until([&] { return fs::exists(file); }, 90s)) << game.log();
        const int pid = game_process();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        copy = read_all(file);
    }
    ASSERT_FALSE(copy.empty());

    GameWindow again({.scene = DESIGNER, .user_files = {{AUTOSAVE, copy}}});
    ASSERT_TRUE(again.ok()) << again.log();
    const std::string offer = "root/Main/UILayer/RecoverOffer";
    ASSERT_TRUE(again.wait_for_rect(offer)) << again.log();
    EXPECT_TRUE(again.children(ITEMS).empty());
    // The offer has the keys: Enter restores.
    ASSERT_TRUE(again.wait_until([&] { return again.focus().ends_with("RecoverOffer/Box/Buttons/Restore"); }))
        << again.focus() << again.log();
    again.key("Return");
    ASSERT_TRUE(again.wait_until([&] { return again.children(ITEMS).size() == 2; })) << again.log();
    EXPECT_EQ(positions(again), built);
    EXPECT_FALSE(again.rect(offer));
}

}  // namespace
}  // namespace pello::window_test

// No two folders of the game include each other, directly or through others. A folder here
// is one of game_type_folders() (with its sub-folders that have no register function of
// their own), or else the first two levels under game/ ("classes/serializers"); game/'s own
// files (the start-up wiring) may include anything, since nothing includes them.
//
// A cycle is reported with the includes that close it, so the message says which line to
// move behind an interface or into a shared folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/register_game_types.h"

namespace pello {
namespace {

namespace fs = std::filesystem;

const fs::path GAME_ROOT = fs::path(PELLO_DATA_DIR).parent_path() / "game";

// The folder a file under game/ belongs to ("" for game/'s own files).
std::string folder_of(const std::string& path) {
    std::string best;
    for (const TypeFolder& folder : game_type_folders()) {
        const std::string prefix = std::string(folder.folder) + "/";
        if (path.rfind(prefix, 0) == 0 && folder.folder.size() > best.size()) best = folder.folder;
    }
    if (!best.empty()) return best;
    const size_t first = path.find('/');
    if (first == std::string::npos) return "";
    const size_t second = path.find('/', first + 1);
    return second == std::string::npos ? path.substr(0, first) : path.substr(0, second);
}

// folder -> folder it includes -> one include that does it ("classes/a/x.cpp includes ...").
using Graph = std::map<std::string, std::map<std::string, std::string>>;

Graph folder_includes() {
    Graph graph;
    const std::regex include(R"(#include\s+"game/([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(GAME_ROOT)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string path = fs::relative(entry.path(), GAME_ROOT).generic_string();
        const std::string from = folder_of(path);
        if (from.empty()) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string to = folder_of(m[1]);
            if (to != from && !graph[from].count(to)) graph[from][to] = path + " includes game/" + m[1].str();
        }
    }
    return graph;
}

// The strongly connected groups of more than one folder (Tarjan).
std::vector<std::vector<std::string>> cycles(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> on_stack;
    std::vector<std::vector<std::string>> out;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        on_stack.insert(v);
        if (auto it = graph.find(v); it != graph.end()) {
            for (const auto& [w, why] : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (on_stack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            on_stack.erase(w);
            group.push_back(w);
        } while (w != v);
        if (group.size() > 1) out.push_back(group);
    };
    for (const auto& [v, edges] : graph) {
        if (!index.count(v)) visit(v);
    }
    return out;
}

TEST(IncludeCycles, NoTwoGameFoldersIncludeEachOther) {
    const Graph graph = folder_includes();
    ASSERT_FALSE(graph.empty()) << "no includes read under " << GAME_ROOT;
    for (const std::vector<std::string>& group : cycles(graph)) {
        const std::set<std::string> members(group.begin(), group.end());
        std::string why;
        for (const std::string& from : group) {
            for (const auto& [to, include] : graph.at(from)) {
                if (members.count(to)) why += "\n  " + from + " -> " + to + ": " + include;
            }
        }
        ADD_FAILURE() << "folders that include each other:" << why;
    }
}

// The check itself: a made-up cycle is found, a chain is not.
TEST(IncludeCycles, FindsACycleAndNotAChain) {
    Graph chain{{"a", {{"b", ""}}}, {"b", {{"c", ""}}}};
    EXPECT_TRUE(cycles(chain).empty());
    Graph loop{{"a", {{"b", ""}}}, {"b", {{"c", ""}}}, {"c", {{"a", ""}}}, {"d", {{"a", ""}}}};
    const std::vector<std::vector<std::string>> found = cycles(loop);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::set<std::string>(found[0].begin(), found[0].end()), (std::set<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace pello

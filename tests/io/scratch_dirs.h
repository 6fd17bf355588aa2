/*
 * Builds a folder tree named after the running suite and test, exports its three paths through
 * PELLO variables and records HOME and XDG_DATA_HOME. TearDown puts the environment back but
 * leaves the files on disk, so a test may change the two home variables and its output can still
 * be looked at afterwards. Tests fill the folders with put().
 */
#pragma once
// Gives each test its own data, asset and user folders under the build's scratch directory
// and points the environment at them, so tests run in parallel without sharing files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pello::test {

class ScratchDirs : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(PELLO_TEST_TMP) / "io" / (std::string(info->test_suite_name()) + "." + info->name());
        // TearDown keeps the files, so those of an earlier run would otherwise be found by this
        // one.
        std::filesystem::remove_all(root);
        data = root / "data";
        assets = root / "assets";
        user = root / "user";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(assets);
        setenv("PELLO_DATA_DIR", data.c_str(), 1);
        setenv("PELLO_ASSET_DIR", assets.c_str(), 1);
        // The user folder is named but not created, so a test starts without one until put() makes
        // it.
        setenv("PELLO_USER_DIR", user.c_str(), 1);
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            // An unset variable is stored as nullopt, because TearDown must unset it again rather
            // than set it to an empty string.
            saved_env.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        unsetenv("PELLO_DATA_DIR");
        unsetenv("PELLO_ASSET_DIR");
        unsetenv("PELLO_USER_DIR");
        for (const auto& [name, value] : saved_env) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

    static void put(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path root, data, assets, user;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env;
};

}  // namespace pello::test

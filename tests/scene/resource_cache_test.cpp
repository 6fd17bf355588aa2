/*
 * Checks ResourceCache from the outside: which loads reach a loader, which spellings of a path
 * share one cached object, and what a failed load reports. Both tests build their own cache; the
 * data folder and the registered probe kinds come from SceneFiles. The first test plugs in a
 * loader that counts its calls, the second loads a real picture.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/packed_scene.h"
#include "engine/core/resource_cache.h"
#include "engine/io/image.h"
#include "tests/scene/probe_nodes.h"

namespace pello::test {
namespace {

using ResourceCacheTest = SceneFiles;

TEST_F(ResourceCacheTest, LoadsOncePerPathAndRetriesFailures) {
    ResourceCache cache;
    int loads = 0;
    bool fail = true;
    // Registered in upper case yet asked for as '.txt', so the match on extensions ignores case.
    cache.register_loader(".TXT", [&](const std::string& path, std::string* error) -> std::shared_ptr<Resource> {
        ++loads;
        if (fail) {
            *error = path + ": not today";
            return nullptr;
        }
        return std::make_shared<ProbeShape>();
    });
    std::string error;
    EXPECT_FALSE(cache.load("res://a/notes.txt", &error));
    EXPECT_EQ(error, "res://a/notes.txt: not today");
    fail = false;
    auto first = cache.load("res://a/notes.txt");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->get_path(), "res://a/notes.txt");
    EXPECT_EQ(cache.load("res://a/./notes.txt"), first);
    EXPECT_EQ(cache.load("res://a//notes.txt"), first);
    EXPECT_EQ(loads, 2) << "a failure is not remembered; a success is";

    cache.forget("res://a/notes.txt");
    // `first` still holds the old object, so a new one cannot sit at the same address and the
    // comparison proves a second load.
    EXPECT_NE(cache.load("res://a/notes.txt"), first);
}

TEST_F(ResourceCacheTest, WrongKindOrExtensionIsAnErrorNamingThePath) {
    std::filesystem::create_directories(data / "art");
    ASSERT_TRUE(Image(4, 2, Color(0, 0, 1, 1)).save_png((data / "art/blue.png").string()));
    ResourceCache cache;
    auto texture = cache.load_as<Texture>("res://art/blue.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->get_size(), Vector2(4, 2));

    std::string error;
    // The picture was loaded as a Texture just above, so the kind has to be checked on an already
    // loaded object too.
    EXPECT_FALSE(cache.load_as<PackedScene>("res://art/blue.png", &error));
    EXPECT_EQ(error, "res://art/blue.png: is a Texture, not a PackedScene");
    EXPECT_FALSE(cache.load("res://art/blue.xcf", &error));
    EXPECT_EQ(error, "res://art/blue.xcf: no loader for '.xcf' files");
    LogCapture log;
    auto missing = cache.load_as<Texture>("res://art/none.png");
    ASSERT_TRUE(missing) << "a missing picture shows as a placeholder rather than failing its scene";
    EXPECT_TRUE(missing->is_placeholder());
    EXPECT_EQ(log.error_count(), 1);
    EXPECT_TRUE(log.contains("res://art/none.png"));
}

}  // namespace
}  // namespace pello::test

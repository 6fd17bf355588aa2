// The walker scene's hash, pinned: every walker's position after every step and every area
// event, for scenes of a few sizes. A change to the physics that moves any body by one bit or
// reorders one event fails here; a change meant to alter behaviour updates the figures and
// says why in its commit.

#include <gtest/gtest.h>

#include <string>

#include "bench/physics/scene_hash.h"

namespace pello {
namespace {

struct PinnedHash {
    const char* name;
    int walkers;
    uint64_t positions;
    uint64_t events;
    uint64_t event_count;
};

class WalkerSceneHash : public ::testing::TestWithParam<PinnedHash> {};

TEST_P(WalkerSceneHash, MatchesThePinnedFigures) {
    const PinnedHash& pinned = GetParam();
    bench::SceneHash hash = bench::hash_walker_scene(pinned.walkers, 300);
    EXPECT_EQ(hash.positions, pinned.positions) << std::hex << "positions " << hash.positions;
    EXPECT_EQ(hash.events, pinned.events) << std::hex << "events " << hash.events;
    EXPECT_EQ(hash.event_count, pinned.event_count);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, WalkerSceneHash,
    ::testing::Values(PinnedHash{"OneWalker", 1, 0x2f90d6dc26b1336full, 0x14650fb0739d0383ull, 0},
                      PinnedHash{"HundredWalkers", 100, 0x206f3249c00eea58ull, 0x6341a40f7c7915a3ull, 396},
                      PinnedHash{"ThreeHundredWalkers", 300, 0x942d2e544800bc67ull, 0x58820f5c354353c3ull, 4136}),
    [](const ::testing::TestParamInfo<PinnedHash>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pello

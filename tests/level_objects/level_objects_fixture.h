#pragma once
// Registers every node kind once, so scenes naming terrain and water load in these tests.

#include <gtest/gtest.h>

#include "engine/platform/register_engine_types.h"
#include "game/classes/solid/terrain/register_terrain_types.h"
#include "game/classes/water/register_water_types.h"

namespace pello::test {

class LevelObjectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        register_engine_types();
        register_terrain_types();
        register_water_types();
    }
};

}  // namespace pello::test

#pragma once
// Registers every node kind once, so scenes naming terrain and water load in these tests.

#include <gtest/gtest.h>

#include "engine/platform/register_engine_types.h"
#include "game/classes/solid/terrain/register_level_object_types.h"

namespace pello::test {

class LevelObjectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        register_engine_types();
        register_level_object_types();
    }
};

}  // namespace pello::test

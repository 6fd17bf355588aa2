#pragma once
// Helpers shared by the pickup tests: a game run of one of the rooms in data/tests/pickups,
// with ways to find its objects and to put the player on one of them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/node_2d.h"
#include "tests/game/game_run.h"

namespace pello::testing {

struct PickupRun : GameRun {
    explicit PickupRun(std::string_view room) : GameRun(path_of(room)) {}

    static std::string path_of(std::string_view room) { return "tests/pickups/" + std::string(room); }

    // A direct child of Main by name, as a T; null when gone or of another kind.
    template <class T = Node>
    T* find(std::string_view name) const {
        Node* scene = tree.get_current_scene();
        return scene ? dynamic_cast<T*>(scene->get_node_or_null(NodePath(std::string(name)))) : nullptr;
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }

    // Puts the player where the named object is, and steps so the overlap is noticed.
    void touch(std::string_view name, int steps = 2) {
        auto* target = find<Node2D>(name);
        ASSERT_TRUE(target) << name;
        ASSERT_TRUE(player());
        player()->set_global_position(target->get_global_position());
        step(steps);
    }
};

}  // namespace pello::testing

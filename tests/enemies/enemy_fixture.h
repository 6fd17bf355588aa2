#pragma once
// A game run of one of the enemy test rooms (data/tests/enemies/NAME), with helpers to find
// its enemies and to count what they leave behind.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/physics/area_2d.h"
#include "game/classes/entity/enemy/entity_enemy_walk.h"
#include "tests/game/game_run.h"

namespace pello::testing {

struct EnemyRun : GameRun {
    explicit EnemyRun(std::string_view room) : GameRun(std::string("tests/enemies/") + std::string(room)) {
        p = player();
        EXPECT_TRUE(p) << room;
    }
    Node* main() const { return tree.get_current_scene(); }
    template <class T>
    T* find(std::string_view name) const {
        Node* n = main() ? main()->get_node_or_null(NodePath(std::string(name))) : nullptr;
        return dynamic_cast<T*>(n);
    }
    // Children of Main of the class `cls` (or derived).
    int count(std::string_view cls) const {
        int n = 0;
        for (Node* c : main()->get_children()) n += c->is_class(cls) && !c->is_queued_for_deletion();
        return n;
    }
    template <class T>
    T* first(std::string_view cls) const {
        for (Node* c : main()->get_children()) {
            if (c->is_class(cls) && !c->is_queued_for_deletion()) return dynamic_cast<T*>(c);
        }
        return nullptr;
    }
    // Holds the player still at `at`, its own moves off, so only the enemy acts.
    void hold_player_at(Vector2 at) {
        p->set_physics_process(false);
        p->set_global_position(at);
    }
    // Moves the player far out of every enemy's reach (after hold_player_at).
    void park_player_away() { p->set_global_position(PARKED); }
    static constexpr Vector2 PARKED{-1000, -1};
    // Puts the player at `at`, at rest.
    void place_player(Vector2 at) {
        p->set_global_position(at);
        p->vel = Vector2();
    }
    // Keeps a walker from noticing the player, so a test sees one behaviour at a time.
    static void blind(EntityEnemyWalk* e) {
        if (e && e->alert_area) e->alert_area->set_monitoring(false);
    }
    // Steps until `done` holds (at most `limit` steps); whether it did.
    template <class F>
    bool step_until(F done, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    PlayerCharacter* p = nullptr;
};

}  // namespace pello::testing

#pragma once
// Steering a player through a room as a player would, for the play-through tests: run toward
// a target x (turning back when overshot), jump where the room asks for it, where the run
// stalls or where something pushes the player back, stroke while swimming, dive once past a given x. Steered by where
// the player stands, not by step counts, so small moves of an object do not break a run, but a room made unbeatable
// does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/io/file_access.h"
#include "engine/io/json.h"
#include "game/classes/pickup/shine/shine.h"
#include "tests/game/game_run.h"

namespace pello::testing {

struct Span {
    double from, to;
};

class Steering {
public:
    Steering(GameRun& run, double target_x, std::vector<Span> jumps = {}, double dive_at = 0)
        : run_(run), target_x_(target_x), jumps_(std::move(jumps)), dive_at_(dive_at) {}

    // Steps held for a jump (a full jump is about 14).
    int jump_hold = 14;

    // One decision, made before a step: which way to run, and whether to jump or dive.
    void decide() {
        PlayerCharacter* p = run_.player();
        if (!p) return;
        const double x = p->get_global_position().x;
        const bool back = x > target_x_ + 4;
        run_.release(back ? "right" : "left");
        run_.press(back ? "left" : "right");
        furthest_x = std::max(furthest_x, x);
        stalled_ = (std::abs(x - last_x_) < 0.2) ? stalled_ + 1 : 0;
        // Pushed the wrong way (an enemy walking into the player): jump it as a player would.
        pushed_ = (back ? x > last_x_ + 0.2 : x < last_x_ - 0.2) ? pushed_ + 1 : 0;
        last_x_ = x;
        if (jump_held_ > 0 && --jump_held_ == 0) run_.release("jump");
        if (dive_held_ > 0 && --dive_held_ == 0) run_.release("dive");
        if (p->swim.swimming) {
            if (++stroke_clock_ % 12 == 0) hold_jump(4);
            return;
        }
        if (!p->is_on_floor()) {
            if (dive_at_ > 0 && x >= dive_at_ && !dived_) {
                run_.press("dive");
                dive_held_ = 2;
                dived_ = true;
            }
            return;
        }
        if (jump_held_ > 0) return;
        bool in_span = false;
        for (const Span& s : jumps_) in_span |= x >= s.from && x < s.to;
        if (in_span || stalled_ > 6 || pushed_ > 4) hold_jump(jump_hold);
    }
    void release_all() {
        for (const char* a : {"left", "right", "jump", "dive"}) run_.release(a);
        jump_held_ = dive_held_ = 0;
    }

    double furthest_x = 0;

private:
    void hold_jump(int steps) {
        run_.press("jump");
        jump_held_ = steps;
        stalled_ = pushed_ = 0;
    }

    GameRun& run_;
    double target_x_;
    std::vector<Span> jumps_;
    double dive_at_;
    int jump_held_ = 0, dive_held_ = 0, stroke_clock_ = 0, stalled_ = 0, pushed_ = 0;
    double last_x_ = 0;
    bool dived_ = false;
};

// Steers until the player stands within `near` pixels of x (coming to rest there), and
// fails when it dies, the room changes or a minute passes.
inline ::testing::AssertionResult steer_to(GameRun& run, double x, std::vector<Span> jumps = {}, double dive_at = 0,
                                           double near = 6) {
    const std::string room = run.tree.current_scene_path();
    Steering steering(run, x, std::move(jumps), dive_at);
    for (int steps = 0; steps < 60 * 60; ++steps) {
        PlayerCharacter* p = run.player();
        if (!p || p->health.hp <= 0 || run.tree.current_scene_path() != room)
            return ::testing::AssertionFailure() << "the player died or left " << room << " on the way to x " << x
                                                 << ", furthest x " << steering.furthest_x;
        if (std::abs(p->get_global_position().x - x) < near && p->is_on_floor()) {
            steering.release_all();
            return ::testing::AssertionSuccess();
        }
        steering.decide();
        run.step();
    }
    return ::testing::AssertionFailure() << "stuck in " << room << " on the way to x " << x << ", furthest x "
                                         << steering.furthest_x;
}

// Holds `action` (up at a door, down on a pipe) until the room is `scene`, then lets the
// new room settle.
inline ::testing::AssertionResult enter(GameRun& run, const char* action, const std::string& scene) {
    run.step(20);  // come to rest
    run.press(action);
    for (int steps = 0; steps < 300 && run.tree.current_scene_path() != scene; ++steps) run.step();
    run.release(action);
    if (run.tree.current_scene_path() != scene)
        return ::testing::AssertionFailure()
               << "pressing " << action << " did not lead to " << scene << " but " << run.tree.current_scene_path();
    run.step(30);
    if (!run.player()) return ::testing::AssertionFailure() << scene << " has no player";
    return ::testing::AssertionSuccess();
}

// Steers to the room's shine `name` until the player touches it; fails when the player dies,
// the room changes or a minute passes first.
inline ::testing::AssertionResult reach_shine(GameRun& run, const std::string& name, std::vector<Span> jumps = {}) {
    Node* room = run.tree.get_current_scene();
    auto* shine = room ? dynamic_cast<Shine*>(room->get_node_or_null(name)) : nullptr;
    if (!shine) return ::testing::AssertionFailure() << run.tree.current_scene_path() << " has no shine " << name;
    Steering steering(run, shine->get_global_position().x, std::move(jumps));
    // A death reloads the room (and frees this shine), so the run stops at the first one.
    for (int steps = 0; steps < 60 * 60 && shine->play_time == 0; ++steps) {
        steering.decide();
        run.step();
        if (run.tree.get_current_scene() != room || !run.player() || run.player()->health.hp <= 0)
            return ::testing::AssertionFailure()
                   << "the player died on the way to " << name << ", furthest x " << steering.furthest_x;
    }
    if (shine->play_time == 0)
        return ::testing::AssertionFailure() << name << " is not reached; furthest x " << steering.furthest_x;
    return ::testing::AssertionSuccess();
}

// The shines of course `id` that user://progress.json holds, as "room:node" texts.
inline std::vector<std::string> saved_shines(const std::string& id) {
    std::vector<std::string> out;
    std::optional<std::string> text = read_file("user://progress.json");
    if (!text) return out;
    Json doc = Json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("courses") || !doc["courses"].contains(id)) return out;
    for (const Json& shine : doc["courses"][id].value("shines", Json::array()))
        out.push_back(shine.value("room", "") + ":" + shine.value("node", ""));
    return out;
}

}  // namespace pello::testing

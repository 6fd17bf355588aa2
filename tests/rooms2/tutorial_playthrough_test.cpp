// The whole first level played as a player would: from the start of the first room, through
// its door into the second room, and on to the shine. The player is steered by where it
// stands (jump where the ground rises or a run stalls, stroke while swimming), so small
// moves of an object do not break the run, but a room made unbeatable does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/render_server.h"
#include "game/classes/pickup/shine/shine.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

using testing::GameRun;

constexpr const char* ROOM_1 = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr const char* ROOM_2 = "scenes/levels/tutorial_1/tutorial_1_2";

struct Span {
    double from, to;
};

// Runs toward `target_x` (turning back when overshot, as a player would) and jumps where the
// room asks for it or the run stalls. A landing inside a span jumps again, so ledges that need
// a chain of jumps get one.
class Steering {
public:
    Steering(GameRun& run, double target_x, const Span* jumps, int jump_count, double dive_at)
        : run_(run), target_x_(target_x), jumps_(jumps), jump_count_(jump_count), dive_at_(dive_at) {}

    void decide() {
        PlayerCharacter* p = run_.player();
        if (!p) return;
        const double x = p->get_global_position().x;
        const bool back = x > target_x_ + 4;
        run_.release(back ? "right" : "left");
        run_.press(back ? "left" : "right");
        furthest_x = std::max(furthest_x, x);
        stalled_ = (std::abs(x - last_x_) < 0.2) ? stalled_ + 1 : 0;
        last_x_ = x;
        if (jump_held_ > 0 && --jump_held_ == 0) run_.release("jump");
        if (dive_held_ > 0 && --dive_held_ == 0) run_.release("dive");
        if (p->swimming) {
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
        for (int i = 0; i < jump_count_; ++i) in_span |= x >= jumps_[i].from && x < jumps_[i].to;
        if (in_span || stalled_ > 6) hold_jump(14);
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
        stalled_ = 0;
    }

    GameRun& run_;
    double target_x_;
    const Span* jumps_;
    int jump_count_;
    double dive_at_;
    int jump_held_ = 0, dive_held_ = 0, stroke_clock_ = 0, stalled_ = 0;
    double last_x_ = 0;
    bool dived_ = false;
};

// The first room's ledges (one, two and three jumps high) and the pit too wide to jump
// without a dive.
constexpr Span ROOM_1_JUMPS[] = {{540, 600}, {700, 960}, {1060, 1500}, {2178, 2186}};
constexpr double ROOM_1_DIVE_AT = 2210;
// The door of the first room, and the x to stop at in front of it.
constexpr double DOOR_1_X = 2720;

TEST(TutorialPlaythrough, FromTheFirstRoomThroughTheDoorToTheShine) {
    GameRun run(ROOM_1);
    run.tree.service<RenderServer>().set_window_size({640, 360});

    Steering room_1(run, DOOR_1_X, ROOM_1_JUMPS, int(std::size(ROOM_1_JUMPS)), ROOM_1_DIVE_AT);
    int steps = 0;
    while (steps < 60 * 60 && run.player() && run.player()->hp > 0 &&
           run.player()->get_global_position().x < DOOR_1_X - 6) {
        room_1.decide();
        run.step();
        ++steps;
    }
    ASSERT_TRUE(run.player() && run.tree.current_scene_path() == ROOM_1) << "the player died in the first room";
    ASSERT_GE(run.player()->get_global_position().x, DOOR_1_X - 6)
        << "stuck in the first room after " << steps << " steps, furthest x " << room_1.furthest_x;
    room_1.release_all();
    run.step(30);  // come to rest on the ground in front of the door
    ASSERT_TRUE(run.player()->is_on_floor());
    EXPECT_GT(run.player()->hp, 0);

    run.press("up");
    for (steps = 0; steps < 300 && run.tree.current_scene_path() != ROOM_2; ++steps) run.step();
    run.release("up");
    ASSERT_EQ(run.tree.current_scene_path(), ROOM_2) << "the door leads to the second room";
    run.step(30);
    ASSERT_TRUE(run.player());
    EXPECT_NEAR(run.player()->get_global_position().x, 200, 8) << "the player comes out of the door";

    Node* room = run.tree.get_current_scene();
    auto* shine = dynamic_cast<Shine*>(room->get_node_or_null("Shine1"));
    ASSERT_TRUE(shine);
    Steering room_2(run, shine->get_global_position().x, nullptr, 0, 0);
    // A death reloads the room (and frees this shine), so the run stops at the first one.
    for (steps = 0; steps < 60 * 60 && shine->play_time == 0; ++steps) {
        room_2.decide();
        run.step();
        if (run.tree.get_current_scene() != room || !run.player() || run.player()->hp <= 0) break;
    }
    ASSERT_EQ(run.tree.get_current_scene(), room) << "the player died in the second room";
    EXPECT_GT(shine->play_time, 0) << "the shine is not reached; furthest x " << room_2.furthest_x;
}

}  // namespace
}  // namespace pello

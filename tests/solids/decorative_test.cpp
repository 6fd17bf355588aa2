// Decorations: the butterfly's figure and facing, the fossil's rare third picture, and the
// dejitter group that keeps resting pictures on whole pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "game/classes/decorative/butterfly.h"
#include "game/classes/decorative/fossil.h"
#include "game/classes/dejitter_group/dejitter_group.h"
#include "game/classes/misc/sheet_sprite.h"
#include "tests/solids/solids_fixture.h"

namespace pello {
namespace {

using testing::SolidsRun;

// Made from `scene`, given `setup` before it enters the level, then added to Main.
template <class T, class F>
T* add_from_scene(SolidsRun& run, const char* scene, F setup) {
    std::unique_ptr<Node> made = load_scene(scene, ResourceCache::get());
    auto* node = dynamic_cast<T*>(made.get());
    if (!node) return nullptr;
    setup(*node);
    run.main()->add_child(std::move(made));
    return node;
}

TEST(Butterfly, FlutersOnItsFigureFacingItsWay) {
    SolidsRun run("box");
    auto* b = add_from_scene<Butterfly>(run, "classes/decorative/butterfly",
                                        [](Butterfly& n) { n.set_position(Vector2(10, -50)); });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->initial_position, Vector2(10, -50));
    EXPECT_TRUE(b->is_playing());
    run.step(100);  // progress 1: x = sin(2) * 20, y = sin(3.25) * 10
    EXPECT_NEAR(b->get_position().x, 10 + std::sin(2.0) * 20, 1e-6);
    EXPECT_NEAR(b->get_position().y, -50 + std::sin(3.25) * 10, 1e-6);
    EXPECT_TRUE(b->is_flipped_h());  // cos(2) < 0: going left
}

TEST(Fossil, ThirdYellowFossilIsRare) {
    SolidsRun run("box");
    int rare[2] = {0, 0};
    const int count = 300;
    for (int set = 0; set < 2; ++set) {
        for (int i = 0; i < count; ++i) {
            auto* f = add_from_scene<Fossil>(run, "classes/decorative/fossil", [set](Fossil& n) {
                if (set == 1) n.set_animation("grey");
            });
            ASSERT_NE(f, nullptr);
            EXPECT_GE(f->get_frame(), 0);
            EXPECT_LE(f->get_frame(), 2);
            if (f->get_frame() == Fossil::RARE_FRAME) ++rare[set];
            f->queue_free();
        }
        run.step();
    }
    // Expected about 1 in 15 for yellow, 1 in 3 for grey.
    EXPECT_LT(rare[0], count / 8);
    EXPECT_GT(rare[1], count / 5);
}

TEST(DejitterGroup, RestingAxesSnapToPixelsMovingAxesFollow) {
    SolidsRun run("box");
    auto* holder = run.main()->add_child<Node2D>();
    holder->set_position(Vector2(10.4, 20.7));
    auto* group = holder->add_child<DejitterGroup>();
    auto* dot = group->add_child<SheetSprite>();
    dot->set_frames_path("res://classes/solid/moving_platform/dot.frames.json");  // 3 x 3: odd
    run.step(2);
    EXPECT_EQ(group->half_pixel_offset(), Vector2(0.5, 0.5));
    EXPECT_EQ(group->get_global_position(), Vector2(10.5, 21.5));
    for (int i = 0; i < 3; ++i) {
        holder->set_position(holder->get_position() + Vector2(0.3, 0));
        run.step();
    }
    EXPECT_NEAR(group->get_global_position().x, holder->get_global_position().x, 1e-9);
    EXPECT_DOUBLE_EQ(group->get_global_position().y, 21.5);
}

}  // namespace
}  // namespace pello

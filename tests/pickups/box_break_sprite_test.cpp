// The box-break picture: a looped "bounce_" turns into the matching "open_", and any other
// animation removes the picture once it comes back round to frame 0.

#include "game/classes/pickup/aquapak_box/box_break_sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object_db.h"
#include "engine/render/sprite_frames.h"
#include "tests/pickups/pickup_fixture.h"

namespace pello {
namespace {

using testing::PickupRun;

std::shared_ptr<SpriteFrames> frames_of(std::initializer_list<std::pair<const char*, int>> anims) {
    auto frames = std::make_shared<SpriteFrames>();
    for (auto [name, count] : anims) {
        frames->add_animation(name);
        frames->set_animation_speed(name, 60);  // one frame per step
        for (int i = 0; i < count; ++i) frames->add_frame(name, nullptr);
    }
    return frames;
}

TEST(BoxBreakSprite, BounceLoopsIntoOpenThenTheOpenRemovesIt) {
    PickupRun run("coins");
    auto* sprite = run.tree.get_current_scene()->add_child(std::make_unique<BoxBreakSprite>());
    sprite->set_sprite_frames(frames_of({{"bounce_rocket", 6}, {"open_rocket", 3}}));
    sprite->play("bounce_rocket");
    const ObjectId id = sprite->get_instance_id();
    run.frames(5);
    EXPECT_EQ(sprite->get_animation(), "bounce_rocket");
    EXPECT_EQ(sprite->get_frame(), 5);
    run.frames(1);  // back round to frame 0
    EXPECT_EQ(sprite->get_animation(), "open_rocket");
    EXPECT_EQ(sprite->get_frame(), 0);
    run.frames(2);
    EXPECT_TRUE(ObjectDB::get(id)) << "still opening";
    run.frames(1);
    EXPECT_FALSE(ObjectDB::get(id)) << "gone after the open animation came round";
}

}  // namespace
}  // namespace pello

/*
 * Checks how an animated sprite moves through its frames as time passes, and how frame sets are
 * read from JSON text. The first group builds its frames in memory, passes chosen times to advance
 * and compares the frame number and the signal counts; its last test hands the sprite to a scene
 * tree and lets the frame step drive it. The second group saves a small atlas image before each
 * test, because the parser finds the atlas beside the path it is given.
 */
#include "engine/core/texture.h"
#include "engine/render/animated_sprite.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/render/placeholder_texture.h"
#include "engine/render/sprite_frames.h"
#include "tests/render/render_test_util.h"

namespace pello {
namespace {

// The atlas is 64 x 16, so the four walk frames start at x = 0, 16, 32 and 48; land reuses the
// first two. Only land has its loop flag cleared, and the walk relies on looping being the
// default.
std::shared_ptr<SpriteFrames> make_frames() {
    auto frames = std::make_shared<SpriteFrames>();
    auto atlas = testing::solid_texture(Color(1, 1, 1, 1), 64, 16);
    for (int i = 0; i < 4; ++i) frames->add_frame("walk", atlas, Rect2(i * 16, 0, 16, 16));
    frames->set_animation_speed("walk", 8);  // an eighth of a second: exact in binary
    for (int i = 0; i < 2; ++i) frames->add_frame("land", atlas, Rect2(i * 16, 0, 16, 16));
    frames->set_animation_speed("land", 8);
    frames->set_animation_loop("land", false);
    return frames;
}

// The counts are not reset within a test, so later expectations are running totals.
struct Events {
    int frame_changed = 0;
    int finished = 0;
};

class AnimatedSpriteTest : public ::testing::Test {
protected:
    AnimatedSpriteTest() {
        sprite->set_sprite_frames(make_frames());
        sprite->connect("frame_changed", nullptr, [this](const Array&) { ++events.frame_changed; });
        sprite->connect("animation_finished", nullptr, [this](const Array&) { ++events.finished; });
    }
    // The owner must stay declared before the raw pointer, since members are initialised in that
    // order and the pointer is taken from it. The pointer remains usable after the owner is moved
    // into a tree, for as long as the tree keeps the node.
    std::unique_ptr<AnimatedSprite> owner = std::make_unique<AnimatedSprite>();
    AnimatedSprite* sprite = owner.get();
    Events events;
};

TEST_F(AnimatedSpriteTest, LoopingAnimationWrapsAndReportsEveryLoop) {
    sprite->play("walk");
    sprite->advance(0.3125);  // 2.5 frames at 8 per second
    EXPECT_EQ(sprite->get_frame(), 2);
    EXPECT_EQ(events.frame_changed, 2);
    // Together with the first call this makes exactly 0.5 seconds, or four frames, so the loop
    // ends right on the boundary.
    sprite->advance(0.1875);  // past the last frame: back to 0
    EXPECT_EQ(sprite->get_frame(), 0);
    EXPECT_EQ(events.finished, 1);
    // One second is eight frames. A single call must therefore report two ends of a four-frame
    // loop, not one per call.
    sprite->advance(1.0);  // two more loops
    EXPECT_EQ(events.finished, 3);
    EXPECT_TRUE(sprite->is_playing());
}

TEST_F(AnimatedSpriteTest, OneShotStopsOnItsLastFrameAndReportsOnce) {
    sprite->play("land");
    // This is time for eight frames in an animation of two, so the surplus must be dropped at
    // frame 1.
    sprite->advance(1.0);
    EXPECT_EQ(sprite->get_frame(), 1);
    EXPECT_FALSE(sprite->is_playing());
    EXPECT_EQ(events.finished, 1);
    sprite->advance(1.0);
    EXPECT_EQ(events.finished, 1);
}

TEST_F(AnimatedSpriteTest, SameAnimationKeepsRunningOtherStartsAtZeroAndScaleZeroHolds) {
    sprite->play("walk");
    sprite->advance(0.25);
    // A quarter of a second has brought the walk to frame 2; a restart here would put it back to
    // 0.
    sprite->play("walk");
    EXPECT_EQ(sprite->get_frame(), 2);
    sprite->play("land");
    EXPECT_EQ(sprite->get_frame(), 0);
    sprite->play("walk");
    sprite->set_speed_scale(0);
    sprite->advance(5);
    EXPECT_EQ(sprite->get_frame(), 0);
    sprite->set_speed_scale(2);  // 16 frames per second
    // 0.125 seconds at 16 frames per second is two frames.
    sprite->advance(0.125);
    EXPECT_EQ(sprite->get_frame(), 2);
}

TEST_F(AnimatedSpriteTest, HandlerSwitchingAnimationOnFinishStartsTheFollowUp) {
    // The character sprite's pattern: when "land" ends, "walk" begins.
    sprite->connect("animation_finished", nullptr, [this](const Array&) { sprite->play("walk"); });
    sprite->play("land");
    // Two frames at 8 per second use up the whole 0.25 seconds, so no time is left over for the
    // walk. The handler calls play while advance is still running, and advance must not stop the
    // sprite after the signal, or is_playing would be false.
    sprite->advance(0.25);
    EXPECT_EQ(sprite->get_animation(), "walk");
    EXPECT_EQ(sprite->get_frame(), 0);
    EXPECT_TRUE(sprite->is_playing());
}

TEST_F(AnimatedSpriteTest, AnimatesInTheFrameStepOfAHeadlessTree) {
    SceneTree tree;
    Node* scene = tree.set_current_scene(std::make_unique<Node>());
    // The tree is local to the test and is destroyed before the fixture, so the counters the
    // handlers write to outlive the sprite.
    AnimatedSprite* s = scene->add_child(std::move(owner));
    s->play("walk");
    // Eight steps make about 0.133 seconds, past the 0.125 a frame lasts; seven would make only
    // about 0.117.
    for (int i = 0; i < 8; ++i) tree.frame_step(1.0 / 60);  // just past one frame's eighth of a second
    EXPECT_EQ(s->get_frame(), 1);
}

class SpriteFramesFile : public ::testing::Test {
protected:
    // The ASSERT macros return from the enclosing function, which works here but not in a
    // constructor.
    void SetUp() override {
        dir = std::string(PELLO_TEST_TMP) + "/render_frames";
        ASSERT_TRUE(make_dirs(dir));
        auto atlas = std::make_shared<Image>(64, 32, Color(0, 1, 0, 1));
        ASSERT_TRUE(atlas->save_png(dir + "/atlas.png"));
    }
    // No test.frames file is written: the path only supplies the folder for the atlas and the name
    // used in messages.
    std::shared_ptr<SpriteFrames> parse(const std::string& text, std::string* error = nullptr) {
        return SpriteFrames::parse(text, dir + "/test.frames", ResourceCache::get(), error);
    }
    std::string dir;
};

TEST_F(SpriteFramesFile, ReadsFramesAndStripsWithDefaults) {
    std::string error;
    auto frames = parse(R"({"atlas": "atlas.png", "animations": {
        "walk": {"speed": 12, "frames": [[0, 0, 16, 16], [16, 0, 16, 16]]},
        "spin": {"loop": false, "strip": {"start": [32, 0], "size": [16, 16], "count": 4}}}})",
                        &error);
    ASSERT_TRUE(frames) << error;
    // The names keep the order of the description; sorted, spin would come first.
    EXPECT_EQ(frames->get_animation_names(), (std::vector<std::string>{"walk", "spin"}));
    EXPECT_EQ(frames->get_animation_speed("walk"), 12);
    EXPECT_TRUE(frames->get_animation_loop("walk"));
    // The description gives spin no speed, so 5 is the default.
    EXPECT_EQ(frames->get_animation_speed("spin"), 5);
    EXPECT_FALSE(frames->get_animation_loop("spin"));
    // The strip's first two frames start at x = 32 and 48. A third at x = 64 would lie outside the
    // 64 pixel wide atlas, so it moves to x = 0 one frame height down.
    ASSERT_EQ(frames->get_frame_count("spin"), 4);
    // The strip wraps to the next row at the atlas's right edge.
    EXPECT_EQ(frames->get_frame("spin", 2)->region, Rect2(0, 16, 16, 16));
    EXPECT_EQ(frames->get_frame("walk", 0)->texture->get_width(), 64);
}

TEST_F(SpriteFramesFile, BadDescriptionsNameTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* says;
    };
    // An animation needs either a frame list or a strip, and a strip without its count is refused
    // as well.
    const Case cases[] = {
        {"{", "test.frames:1"},
        {R"({"animations": {}})", "\"atlas\""},
        {R"({"atlas": "atlas.png", "animations": {"a": {"frames": [[0, 0, 0, 16]]}}})", "animation \"a\": frame 0"},
        {R"({"atlas": "atlas.png", "animations": {"a": {"speed": "fast", "frames": []}}})", "\"speed\""},
        {R"({"atlas": "atlas.png", "animations": {"a": {"strip": {"start": [0, 0], "size": [8, 8]}}}})", "\"strip\""},
        {R"({"atlas": "atlas.png", "animations": {"a": {}}})", "neither"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find("test.frames"), std::string::npos) << error;
    }
}

TEST_F(SpriteFramesFile, MissingAtlasIsReportedOnceAndShowsThePlaceholder) {
    LogCapture log;
    auto frames = parse(R"({"atlas": "nowhere.png", "animations": {"a": {"frames": [[0, 0, 8, 8]]}}})");
    ASSERT_TRUE(frames);
    EXPECT_EQ(log.error_count(), 1);
    EXPECT_TRUE(log.contains("nowhere.png"));
    EXPECT_TRUE(frames->get_frame("a", 0)->texture->is_placeholder());
}

}  // namespace
}  // namespace pello

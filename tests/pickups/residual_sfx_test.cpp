// ResidualSFX: taking over a sound node from an object about to go, and the faults it reports.

#include "game/classes/misc/residual_sfx.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_stream_player.h"
#include "engine/audio/audio_stream_resource.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "tests/pickups/pickup_fixture.h"

namespace pello {
namespace {

using testing::PickupRun;

TEST(ResidualSFX, MovedSoundKeepsItsPlaceAndOutlivesItsOwner) {
    PickupRun run("coins");
    Node* main = run.tree.get_current_scene();
    auto* owner = main->add_child(std::make_unique<Node2D>());
    owner->set_position(Vector2(100, 50));
    auto* sound = owner->add_child(std::make_unique<AudioStreamPlayer2D>());
    sound->set_name("Ding");
    sound->set_position(Vector2(5, 5));
    sound->set_stream_path("res://classes/pickup/bottle/bottle_collect.wav");
    sound->set_bus("Music");
    // The handover comes before the owner is queued for removal. The raw pointer read below stays
    // valid only because the sound has left the owner by the time the owner goes.
    ASSERT_TRUE(ResidualSFX::new_from_existing(sound, main));
    owner->queue_free();
    run.step(1);
    ASSERT_EQ(sound->get_parent(), main);
    // The sound's own (5, 5) plus the owner's (100, 50) gives (105, 55). Had only the local
    // position been carried over, it would be at (5, 5) under Main.
    EXPECT_EQ(sound->get_global_position(), Vector2(105, 55));
    EXPECT_EQ(sound->get_bus(), "Music") << "a handed-over sound keeps its bus";
    EXPECT_TRUE(sound->is_playing());
    run.step(60);
    EXPECT_FALSE(main->has_node("Ding")) << "removed once finished";
}

// Nothing here sets a bus or starts playback: the constructor and entering the tree are enough for
// both.
TEST(ResidualSFX, MadeWithASoundPlaysOnTheSfxBusAndGoes) {
    PickupRun run("coins");
    Node* main = run.tree.get_current_scene();
    auto stream = ResourceCache::get().load_as<AudioStreamResource>("res://classes/pickup/bottle/bottle_collect.wav");
    ASSERT_TRUE(stream);
    auto* sfx = main->add_child(std::make_unique<ResidualSFX>(stream, Vector2(30, 40)));
    EXPECT_EQ(sfx->get_bus(), "SFX");
    EXPECT_EQ(sfx->get_global_position(), Vector2(30, 40));
    EXPECT_TRUE(sfx->is_playing());
    // The name is copied while the node still exists, because the pointer must not be used once
    // the sound has finished and removed itself.
    const std::string name = sfx->get_name();
    run.step(60);
    EXPECT_FALSE(main->has_node(NodePath(name)));
}

TEST(ResidualSFX, FaultsAreReported) {
    PickupRun run("coins");
    Node* main = run.tree.get_current_scene();
    {
        LogCapture log;
        auto* not_sound = main->add_child(std::make_unique<Node2D>());
        EXPECT_FALSE(ResidualSFX::new_from_existing(not_sound, main));
        EXPECT_TRUE(log.contains("Attempted to create a residual sound from a non-sound node."));
    }
    {
        // A fresh capture per case keeps the first case's message out of this one, which the count
        // of zero errors depends on.
        LogCapture log;
        auto* sound = main->add_child(std::make_unique<AudioStreamPlayer>());
        sound->set_stream_path("res://classes/pickup/bottle/bottle_collect.wav");
        EXPECT_TRUE(ResidualSFX::new_from_existing(sound, main));
        EXPECT_EQ(log.error_count(), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
        // A repeated handover is reported but not refused: it still returns true, unlike the
        // non-sound node above, which returns false.
        EXPECT_TRUE(ResidualSFX::new_from_existing(sound, main));
        EXPECT_TRUE(log.contains("Set SFX to destroy on finished that was already set to destroy on finish."));
    }
}

}  // namespace
}  // namespace pello

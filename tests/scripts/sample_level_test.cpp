// The shipped sample of scripted level: a bridge that appears at the cliff's edge, and a
// Mopsi that gives its hint on the third visit.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/rich_text_label.h"
#include "game/classes/script/script_platform.h"
#include "game/gui/dialog_box/dialog_box.h"
#include "tests/game/game_run.h"

namespace pello {
namespace {

// Members are initialised in the order they are declared, so run must stand before main, which is
// read from run.tree.
struct Cliffs {
    testing::GameRun run{"scenes/levels/samples/script_cliffs"};
    Node* main = run.tree.get_current_scene();
    DialogBox* box() const { return main->get_node_as<DialogBox>("Player/Camera/HUD/HUDControl/DialogBox"); }
    ScriptPlatform* bridge(const char* name) const { return main->get_node_as<ScriptPlatform>(name); }
    // Puts the player straight at x, at height 153, then runs two steps so the level can react
    // before the caller checks anything.
    void stand_at(real_t x) {
        PlayerCharacter* p = run.player();
        p->set_position(Vector2(x, 153));
        run.step(2);
    }
    // Runs 200 steps before reading the label, so the level moves on; a check on the state right
    // after an arrival belongs before this call.
    std::string said() {
        run.step(200);
        return box()->get_node_as<RichTextLabel>("Text")->get_text();
    }
};

TEST(SampleLevel, TheBridgeAppearsAtTheCliffsEdge) {
    Cliffs c;
    LogCapture log;
    c.run.step(1);
    for (const char* name : {"BridgeA", "BridgeB"}) {
        EXPECT_FALSE(c.bridge(name)->is_visible()) << name;
        // The lowest layer bit is tested beside visibility, so a bridge that is unseen but still
        // solid fails here.
        EXPECT_FALSE(c.bridge(name)->get_collision_layer() & 1u) << name;
    }
    c.stand_at(650);
    for (const char* name : {"BridgeA", "BridgeB"}) {
        EXPECT_TRUE(c.bridge(name)->is_visible()) << name;
        EXPECT_TRUE(c.bridge(name)->get_collision_layer() & 1u) << name;
    }
    EXPECT_NE(c.said().find("A bridge of planks"), std::string::npos);
    EXPECT_EQ(log.error_count(), 0);
}

TEST(SampleLevel, MopsiGivesItsHintOnTheThirdVisit) {
    Cliffs c;
    for (int visit = 1; visit <= 3; ++visit) {
        // Going off to x = 40 before coming to x = 200 makes each pass a fresh visit.
        c.stand_at(40);
        c.stand_at(200);
        if (visit < 3) {
            EXPECT_FALSE(c.box()->active) << "visit " << visit;
        }
    }
    EXPECT_TRUE(c.box()->active);
    EXPECT_NE(c.said().find("Here is a secret"), std::string::npos);
}

}  // namespace
}  // namespace pello

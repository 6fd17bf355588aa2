#pragma once
// TestPlay: plays the level being edited at once, with the real game objects.
//
// Start: the level file of what is edited goes into Singleton's `ld_buffer` first, so the
// way back (the designer scene starting again) restores the level exactly as it was. Then
// a fresh level is made from the template; each placed item becomes the object of its
// catalogue scene, with its position and every property value set on the field the
// catalogue names (or the label in lower case with blanks as "_"), before the object enters
// the running level, so its start-up sees them. The terrain polygons themselves move into
// the new level. Last, every child of the designer root goes, the new level's children come
// in, and a player and the background are added.
//
// Water polygons become water bodies of the same outline; the first camera area polygon
// becomes the level's camera area (without one the template's lets the camera go anywhere).
//
// The player stands at the first "player_start" marker of the level, or where its own scene
// puts it when there is none; "test play from here" puts it at the cursor instead.
//
// Every test play is recorded as a run (see docs/replay-format.md): the header carries the
// level file and where the player was put ("test_play_at" in the start state), so the run can
// be made again from nothing: a designer made only to play it (LdMain::play_only) builds the
// same level and starts the same test play at once. Replays of test plays and rewinding
// (TestPlayRewind) both go that way.

#include <memory>
#include <optional>
#include <string>

#include "engine/math/vector2.h"

#include "engine/core/variant.h"

namespace pello {

struct CatalogueItem;
class LdItem;
class LdMain;
class Node;
class SceneTree;
struct Replay;

// What a test play is made again from: the level file and the player's place when it was
// given ("test play from here").
struct TestPlaySetup {
    Bytes level;
    std::optional<Vector2> at;
};

class TestPlay {
public:
    static constexpr const char* PLAYER_SCENE = "classes/player/player";
    static constexpr const char* BACKGROUND_SCENE = "scenes/levels/tutorial_1/bg/bg_t1";
    // Used while the tutorial background above is not in the data.
    static constexpr const char* FALLBACK_BACKGROUND_SCENE = "scenes/levels/tutorial_1/backdrop";
    static constexpr const char* START_GROUP = "player_start";
    // The trigger that runs the level's own script (its settings' "script") at the start.
    static constexpr const char* LEVEL_SCRIPT = "LevelScript";
    static constexpr const char* WATER_SCENE = "classes/water/water_viewport";

    // False (logged) when the level cannot be made; the designer is then left as it was.
    static bool start(LdMain& main);
    // Test play with the player at `start_at` (level pixels) whatever the level's start says.
    static bool start(LdMain& main, std::optional<Vector2> start_at);
    // Builds and starts the test play of a designer made with `play_only` set, as its _ready
    // runs: the designer's session, autosave and Singleton's `ld_buffer` are left alone (an
    // empty buffer gets the level, so leaving the play opens it in the designer).
    static bool start_replayed(LdMain& main);
    // The scene of a recorded test play: a designer of the catalogue the run was played with
    // that plays it as its _ready runs. Null with `error` set when the replay holds no test play.
    static std::unique_ptr<Node> make_replayed_scene(SceneTree& tree, const Replay& replay, std::string* error);
    // "Edit here": the designer comes back with its view centred on the player as it is now.
    // False when the test play has no player.
    static bool edit_here(LdMain& main);
    // The test play ends for the designer (with `edit_here`, as above): its recording ends
    // with the play as it stands and is kept.
    static void leave(LdMain& main, bool edit_here);
    // How a kept test play ended when it was left for the designer.
    static constexpr const char* LEFT_OUTCOME = "designer";

    // Copies the placed item's position and property values onto the object. A property
    // whose field the object does not have is left out.
    static void apply_properties(Node& inst, const LdItem& item_data, const LdMain& main);
    // The same for an item given by its position, its values (label -> value) and its
    // catalogue entry (null: every label names its field).
    static void apply_values(Node& inst, Vector2 position, const Dictionary& values, const CatalogueItem* entry);
    // The background scene for the level's "background" setting: "tutorial_1" names
    // scenes/levels/tutorial_1/bg/bg_t1, a scene path names itself; anything the game does
    // not have gives the tutorial's.
    static std::string background_scene(const std::string& setting);
    // "Max Speed" -> "max_speed".
    static std::string to_var_name(const std::string& label);
    // Frees every child of `target`, then moves every child of `source` there, in order.
    static void scoop_children(Node& target, Node& source);

    // The key in a run's start state that holds the player's given place ([x, y] or null).
    static constexpr const char* START_AT_KEY = "test_play_at";

private:
    // Builds the level of `main`'s items and polygons and puts it in place of the designer's
    // children; with `header` set, the run's header is taken as the game state is made fresh.
    static bool build(LdMain& main, std::optional<Vector2> start_at, Replay* header);
};

}  // namespace pello

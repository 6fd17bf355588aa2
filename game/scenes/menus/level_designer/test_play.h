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

#include <optional>
#include <string>

#include "engine/math/vector2.h"

#include "engine/core/variant.h"

namespace pello {

struct CatalogueItem;
class LdItem;
class LdMain;
class Node;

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
};

}  // namespace pello

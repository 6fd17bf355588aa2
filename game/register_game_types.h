#pragma once
// The game's side of start-up: its node kinds for scene files, and the two global objects
// that outlive every scene.

namespace pello {

class SceneTree;

// Makes every game class known to ClassDB. Safe to repeat.
void register_game_types();

// Loads the translation tables and adds Singleton and FlagServer under the tree's root,
// before any scene. Call once the tree's input map is loaded: Singleton captures the
// built-in bindings when it starts.
void install_game_globals(SceneTree& tree);

}  // namespace pello

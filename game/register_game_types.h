#pragma once
// The game's side of start-up: its node kinds for scene files, and the two global objects
// that outlive every scene.

#include <span>
#include <string_view>

namespace pello {

class SceneTree;

// A folder under game/ that holds node kinds, and the function in it that registers them
// (the classes of its sub-folders too, unless a sub-folder has its own).
struct TypeFolder {
    std::string_view folder;  // "classes/pickup"
    void (*register_types)();
};

// Every such folder, each after the folders whose bases its classes derive from.
std::span<const TypeFolder> game_type_folders();

// Makes every game class known to ClassDB, folder by folder. Safe to repeat.
void register_game_types();

// Loads the translation tables and adds Singleton and FlagServer under the tree's root,
// before any scene. Call once the tree's input map is loaded: Singleton captures the
// built-in bindings when it starts.
void install_game_globals(SceneTree& tree);

}  // namespace pello

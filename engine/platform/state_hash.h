#pragma once
// State hashes: one number for the state of an object (every bound property's value), for a
// scene (its objects' hashes in tree order) and the list of every object's hash, by path.
//
// Two runs that play the same have the same hashes step after step; the first object whose
// hash differs is where they part. The hash reads what the properties hold, so it sees any
// state a class exposes; it is stable across processes (object ids and addresses never enter
// it: an object held in a property counts by its class and name).
//
// What the player sees and hears is left out: cameras, canvas layers (the interface,
// screen-space backdrops), viewports and sound players, with everything under them, and
// nodes in the VIEW_STATE_GROUP (state that follows the window's size). The same run watched
// in a window, with a sound device playing in real time, hashes as it does headless.

#include <cstdint>
#include <string>
#include <vector>

namespace pello {

class Node;
class Object;

inline constexpr const char* VIEW_STATE_GROUP = "view_state";

struct ObjectStateHash {
    std::string path;  // from the scene's root, which is its own name ("Main/Player")
    uint32_t hash = 0;
};

uint32_t hash_object_state(const Object& object);
// A cheap hash for frequent checks: the place, rotation and visibility of every 2D node.
uint32_t hash_scene_positions(const Node& scene);
// The scene's root and everything under it.
uint32_t hash_scene_state(const Node& scene);
// The scene's objects down to OBJECT_DEPTH below its root, each node there standing for its
// whole subtree ("Main/Player" with its camera and HUD), in tree order.
inline constexpr int OBJECT_DEPTH = 1;
std::vector<ObjectStateHash> hash_scene_objects(const Node& scene);

}  // namespace pello

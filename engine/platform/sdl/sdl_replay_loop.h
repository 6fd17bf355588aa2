#pragma once
// A replay in a real window. The recorded input drives the game and the player's keys drive
// the viewing: Space pauses and resumes, "." (or Right) plays one step while paused, "+" and
// "-" set the speed (0.25x, 0.5x, 1x, 2x, 4x), Escape or closing the window stops. Each change
// prints one line ("replay: paused at step 120") and shows in the window's title; the end
// state prints as one JSON line when the last step has played, and the window stays on the
// last picture until it is closed.

namespace pello {

class ResourceCache;
class SceneTree;
struct CommandLine;

// Returns the exit status: 0 after the replay, 1 when it cannot start, 3 when it played a
// different run from the one recorded.
int run_replay_windowed(SceneTree& tree, ResourceCache& cache, const CommandLine& command_line);

}  // namespace pello

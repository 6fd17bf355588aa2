#pragma once
// The game in a real window: opens it, installs the GL renderer and the window controls in
// the tree, then loops until the game quits or the window closes: device events into the
// tree, one iteration of the tree per frame with the real frame time, draw, present. Frames
// are paced by vsync, or by a frame limiter at 60 per second where vsync is not available.

#include <memory>
#include <string>

namespace pello {

class Image;
class SceneTree;
class SdlWindow;
struct CommandLine;

// The window at the command line's size (and `icon`, when given) with the GL renderer
// installed in the tree; null (logged) when it cannot be opened. close_game_window takes the
// renderer out again.
std::unique_ptr<SdlWindow> open_game_window(SceneTree& tree, const CommandLine& command_line,
                                            const Image* icon = nullptr);
void close_game_window(SceneTree& tree);

// Returns the process exit code: the game's own on quit, 1 when no window can be opened.
// `icon`, when given, is the window's icon.
int run_windowed(SceneTree& tree, const CommandLine& command_line, const Image* icon = nullptr);

}  // namespace pello

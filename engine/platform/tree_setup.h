#pragma once
// Joins the per-tree services that may not know one another: the modules below the platform
// layer never include each other, so whatever links them lives here.

#include <functional>
#include <string>

namespace pello {

class InputEvent;
class SceneTree;

// Positional sounds hear from the current camera of the main view; the interface takes its
// area and scale from the window and finishes its layout before each drawing. Call once per
// tree, after the window size is known and before the first scene is loaded.
void connect_engine_services(SceneTree& tree);

// Moves a pointer event's window position into the game's view (through the letterbox bars
// and the picture's scale, see RenderServer), where the interface and the game read it.
void window_event_to_view(SceneTree& tree, InputEvent& event);

// Plays the mixer through the machine's sound device. False (logged, the game stays silent
// and keeps running) when there is none.
bool open_audio_device(SceneTree& tree);

// Hands the interface's clipboard to the platform's (the system clipboard of a window), so
// text copied in the game can be pasted in another program and back.
void connect_clipboard(SceneTree& tree, std::function<void(const std::string&)> set, std::function<std::string()> get);

}  // namespace pello

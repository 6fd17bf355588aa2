#pragma once
// SettingsKeeper: keeps the player's options (GameSettings) in user://settings.json.
//
// It is the `Settings` child of Singleton. When it enters, before the first frame, it reads
// the file on top of the game's starting state and applies it: the language, the bus volumes
// and mutes, the camera, timer and assist options (the window's size and full screen are read
// by the executable before the window opens, through `settings()`, and the touch layout once
// the touch layer exists, on the first frame).
//
// From then on the file follows the game rather than the menus: every frame the keeper takes
// the options as they stand (whatever changed them: the options page, the volume and window
// keys, the console) and writes the file when they have changed and stayed put for
// SETTLE_FRAMES, so a held volume key or a window being dragged writes once; what is still
// unwritten is written when the game ends. A damaged file is set aside by the user-file rules
// (engine/io/user_file.h) and its good keys kept.

#include "engine/core/node.h"
#include "game/classes/global/game_settings.h"

namespace pello {

class SettingsKeeper : public Node {
    PELLO_CLASS(SettingsKeeper, Node)
public:
    static constexpr int SETTLE_FRAMES = 30;

    SettingsKeeper();
    ~SettingsKeeper() override;
    static void bind(ClassBinder<SettingsKeeper>& b);

    // The options as loaded, then as last taken from the game.
    const GameSettings& settings() const { return live_; }
    // Off for runs that must leave the player's files alone (headless runs of the executable).
    bool writes_enabled = true;

    // The options as they stand in the game now (window fields: as last seen while windowed).
    GameSettings capture() const;
    // Puts `s` into the game (not the window size, which only the window opening uses).
    void apply(const GameSettings& s);
    // Writes the file now when the options differ from what it holds.
    bool save_now();

protected:
    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;

private:
    void apply_touch(const GameSettings& s);

    GameSettings live_;
    GameSettings written_;
    int still_frames_ = 0;
    bool touch_applied_ = false;
};

}  // namespace pello

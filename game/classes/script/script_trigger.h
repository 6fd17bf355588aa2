#pragma once
// ScriptTrigger: a zone of a level that runs a level script (LevelScript).
//
// `when` says what runs it: "enter" (the player walks in), "leave" (the player walks out),
// "interact" (the interact key pressed while the player is inside) or "start" (the level
// starts: a level's own script). With `once` it runs the first time only; otherwise every
// time, though never a second time while a run is still going (a script waiting its steps).
// The zone is a box of `size` (width and height) centred on the trigger, watching the
// player's layer only.
//
// A script that cannot run, or stops at an error, is reported to the console naming the
// trigger and the line, and shown for a few seconds on a line at the top of the screen.

#include <memory>
#include <string>

#include "engine/physics/area_2d.h"
#include "game/classes/script/level_script.h"

namespace pello {

class Label;
class RectangleShape2D;

class ScriptTrigger : public Area2D {
    PELLO_CLASS(ScriptTrigger, Area2D)
public:
    static constexpr uint32_t PLAYER_LAYER = 1u << 1;
    static constexpr const char* WHEN_CHOICES[] = {"enter", "leave", "interact", "start"};
    // Steps the on-screen error line stays.
    static constexpr int ERROR_STEPS = 300;
    static constexpr int ERROR_LAYER = 115;

    ScriptTrigger();
    static void bind(ClassBinder<ScriptTrigger>& b);

    Vector2 get_size() const;
    void set_size(Vector2 size);

    std::string script;
    std::string when = "enter";
    bool once = true;

    // Runs the script now, as its event would; false when it did not start.
    bool fire();
    bool has_fired() const { return fired_; }
    LevelScript& level_script() { return script_; }
    // The text of the on-screen error line ("" while none is shown).
    std::string shown_error() const;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void report(const std::string& message);
    std::shared_ptr<RectangleShape2D> box_;
    LevelScript script_;
    bool usable_ = false;
    bool fired_ = false;
    bool start_pending_ = false;
    int players_inside_ = 0;
    Label* error_line_ = nullptr;
    int error_steps_ = 0;
};

}  // namespace pello

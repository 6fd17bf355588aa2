#pragma once
// LevelScriptApi: what a level's Quillet script may do, bound to the variable "level".
//
// A level script is gated (QuilletInterpreter::Gate): it may call operations on this object
// only, and only those in OPERATIONS, so it cannot reach the rest of the game's objects. A
// script calls them as "hc-call level say.S line" (the editor's "Level" pieces write that).
//
//   say TEXT                  a dialog line in the player's dialog box
//   give_coins N, take_coins N, give_water N, take_water N, give_health N, take_health N
//   spawn ITEM X Y            a catalogue item (by its catalogue name, "CoinYellow") at (X, Y)
//   move NAME X Y, show NAME, hide NAME
//                             an item the level maker named in the designer; a hidden solid
//                             stops being solid as well
//   set_speed NAME SPEED      the speed of a named moving solid (0 stops it)
//   play_sound NAME           one of the game's interface sounds (Coin, Confirm, Back, ...)
//   play_music TRACK          the level's music from now on: a song of the game ("lake_1",
//                             music/lake_1.ogg), or "none" for quiet
//   wait N                    the script goes on after N physics steps
//   set_var NAME VALUE, get_var NAME
//                             level variables, shared by every script of the level, kept
//                             until the level ends
//   warp X Y                  the player to (X, Y)
//   attack NAME               a named Klonder waiting for its signal (attack mode 1) drops
//
// An operation that cannot be done (no item of that name, a count below zero) leaves a
// message that the interpreter reports against the line that called it.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace pello {

class Node;
class QuilletInterpreter;

class LevelScriptApi : public Object {
    PELLO_CLASS(LevelScriptApi, Object)
public:
    static constexpr const char* VARIABLE = "level";
    // The scene of the catalogue item called `name` ("" for none), which spawn makes. Set by
    // the start-up wiring, which reads the designer's catalogue; scripts do not depend on it.
    static std::function<std::string(const std::string& name)> item_scene;
    static constexpr const char* OPERATIONS[] = {
        "say",     "give_coins", "take_coins", "give_water", "take_water", "give_health", "take_health",
        "spawn",   "move",       "show",       "hide",       "set_speed",  "play_sound",  "wait",
        "set_var", "get_var",    "warp",       "play_music", "attack",
    };
    static constexpr const char* CATALOGUE_PATH = "res://scenes/menus/level_designer/items.xml";
    // Where level variables live: metadata of the level's root, so they end with the level.
    static constexpr const char* VARIABLES_META = "level_script_variables";
    static constexpr int MAX_VARIABLES = 256;
    static constexpr size_t MAX_VARIABLE_TEXT = 4096;
    // The game's songs: MUSIC_FOLDER/<track>.ogg. NO_MUSIC silences the level.
    static constexpr const char* MUSIC_FOLDER = "res://music/";
    static constexpr const char* NO_MUSIC = "none";

    // The song file of a track name ("" when the game has no such song).
    static std::string music_path(const std::string& track);
    // The names of the game's songs, sorted.
    static std::vector<std::string> music_tracks();

    LevelScriptApi();
    static void bind(ClassBinder<LevelScriptApi>& b);
    static bool allows(const std::string& operation);

    // The node the script belongs to (it finds the level from there) and the interpreter
    // "wait" suspends.
    void attach(Node* host, QuilletInterpreter* interpreter);
    // The message of the last operation that failed, emptied by reading it.
    std::string take_error();

    void say(const std::string& text);
    void give_coins(int count);
    void take_coins(int count);
    void give_water(double amount);
    void take_water(double amount);
    void give_health(int amount);
    void take_health(int amount);
    void spawn(const std::string& item, double x, double y);
    void move(const std::string& name, double x, double y);
    void show(const std::string& name);
    void hide(const std::string& name);
    void set_speed(const std::string& name, double speed);
    void play_sound(const std::string& name);
    void play_music(const std::string& track);
    void wait(int steps);
    void set_var(const std::string& name, const Variant& value);
    Variant get_var(const std::string& name);
    void warp(double x, double y);
    void attack(const std::string& name);

private:
    Node* level() const;
    class PlayerCharacter* player() const;
    Node* named(const std::string& name);
    bool count_ok(double n, const char* what);
    void set_shown(const std::string& name, bool shown);
    void refuse(std::string message);

    Node* host_ = nullptr;
    QuilletInterpreter* interpreter_ = nullptr;
    std::string error_;
    std::unordered_map<std::string, ObjectId> found_;
};

}  // namespace pello

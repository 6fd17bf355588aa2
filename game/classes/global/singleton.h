#pragma once
// Singleton: the game-services object that outlives every scene. It holds the game's
// constants, the few values carried from scene to scene (coin totals, the player's state,
// pause requests, options), the one way every change of room goes (warp_to), the log, the
// interface scale rule, the volume keys, the key-bindings file and the game-wide generator.
//
// It is a global node added under the tree's root before the first scene, found by name
// ("/root/Singleton") with Singleton::of(node). Its children, found by name by the rest of
// the game, are the console (Console), the speedrun timer (Timer), the death manager
// (DeathManager), the two transition effects (Warp, WindowWarp) and the interface sounds
// (SFX/Coin, SFX/Confirm, SFX/Back, SFX/Next, SFX/Start).

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/math/vector2.h"
#include "game/classes/global/inter_scene_data.h"

namespace pello {

class SpeedrunTimer;
class LogView;
class DeathManager;
class SettingsKeeper;
class InputMap;

class Singleton : public Node {
    PELLO_CLASS(Singleton, Node)
public:
    enum Nozzles : int { NONE = 0, HOVER = 1, ROCKET = 2, TURBO = 3 };
    enum LogType : int { INFO = 0, WARNING = 1, ERROR = 2 };

    static constexpr Vector2i DEFAULT_SIZE = {640, 360};
    static constexpr const char* VERSION = "v0.1.6.alpha";
    static constexpr std::array<std::pair<const char*, const char*>, 6> LOCALES = {{
        {"en", "English"}, {"es", "Español"}, {"fr", "Français"},
        {"pt-BR", "Português"}, {"it", "Italiano"}, {"nl", "Nederlands"},
    }};
    // The entry of LOCALES for `locale` (its exact code, else the first of the same language,
    // "pt" for "pt-BR"); -1 for none.
    static int locale_index(std::string_view locale);
    // The actions the player may rebind, in the order the options menu lists them.
    static constexpr std::array<std::string_view, 25> WHITELISTED_ACTIONS = {
        "left", "right", "jump", "dive", "spin", "pound", "aquapak", "switch_aquapak", "pause",
        "interact", "skip", "zoom+", "zoom-", "semi", "reset", "timer_show", "volume_music+",
        "volume_music-", "volume_sfx+", "volume_sfx-", "fullscreen", "screen+", "screen-",
        "feedback", "debug",
    };
    // Mixer buses whose effect slot 0 is the underwater reverb and the underwater low-pass.
    static constexpr int WATER_VRB_BUS = 1;
    static constexpr int WATER_LPF_BUS = 2;
    // Where the player's bindings live.
    static constexpr const char* CONTROLS_PATH = "user://controls.json";
    // "No position": warp_to keeps the previous warp_location when given this.
    static Vector2 no_position() { return Vector2(INFINITY, INFINITY); }

    Singleton();
    ~Singleton() override;
    static void bind(ClassBinder<Singleton>& b);

    // The global instance in the tree of `node`; null outside a game tree.
    static Singleton* of(const Node& node);

    // --- Services ---
    // One line to the console log in the type's colour, and the bare text to standard output.
    void log_msg(const std::string& message, LogType type = INFO);
    // The one way to change room; see the note in the source for the order of its steps.
    void warp_to(const std::string& path, Object* player, Vector2 position = no_position());
    // Sets or clears one overlay pause request ("console", "feedback").
    void set_pause(const std::string& label, bool value);
    // Whole-number interface scale for the current window (mode -1 smaller axis, 1 larger
    // axis, 0 geometric mean); `threshold` -1 takes the mode's own.
    int get_screen_scale(int mode = 0, double threshold = -1) const;
    static int screen_scale_for(Vector2 window_size, int mode = 0, double threshold = -1);
    // Forgets the progress of the current play-through.
    void reset_game_state();
    // Before leaving the game for a menu, the title or the level designer.
    void prepare_exit_game();
    // Removes and reinserts an effect of a bus, which clears its state (a reverb's tail).
    void reset_bus_effect(const std::string& bus_name, int effect_index);

    // --- Key bindings ---
    std::string get_input_map_json_current() const;
    // Replaces the bindings of every rebindable action by those in the text. What does not
    // read is skipped and logged in one warning naming `source`; false when there was any.
    bool load_input_map(const std::string& text, const std::string& source = "bindings");
    // Writes the text to the bindings file, atomically.
    bool save_input_map(const std::string& text);
    void save_input_map_current() { save_input_map(get_input_map_json_current()); }

    // --- Children ---
    SpeedrunTimer* timer() const;
    // The console, as the log view log_msg writes to.
    LogView* console() const;
    DeathManager* death_manager() const;
    SettingsKeeper* settings_keeper() const;

    // --- Fields read and written across the game ---
    bool classic = false;
    Vector2 warp_location = no_position();
    std::optional<InterSceneData> warp_data;
    int coin_total = 0;
    int red_coin_total = 0;
    double meter_progress = 0;
    bool pause_menu = false;
    int line_count = 0;
    bool disable_limits = false;
    bool touch_control = false;
    // Assists: the game's speed in percent of the wall clock (50, 75, 100) and a water pack
    // that never runs dry. The speedrun timer marks a run made with either.
    int game_speed = 100;
    bool infinite_water = false;
    bool assisted() const { return game_speed != 100 || infinite_water; }
    // The option "Ghost": the room's best run drawn beside the player.
    bool ghost = false;
    Bytes ld_buffer;
    std::map<std::string, bool> meta_pauses = {{"feedback", false}, {"console", false}};
    bool meta_paused = false;
    std::string default_input_map;
    Random rng;

    // Window size used outside a tree.
    Vector2 fallback_window_size = Vector2(DEFAULT_SIZE.x, DEFAULT_SIZE.y);

    // Adds the children the game's services live in (the console, the timer, the feedback
    // form, the transitions, ...), run first thing in _ready. Set by the start-up wiring,
    // which knows those kinds; the globals folder does not.
    std::function<void(Singleton&)> build_children;
    // The one-shot interface sounds the menus, the HUD and the pickups play by name, as the
    // child "SFX".
    void add_interface_sounds();

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    InputMap* input_map() const;
    bool apply_input_map(std::string_view text, const std::string& source, std::string* problems);
    // The player's bindings file, set aside when it is damaged (keeping what read).
    void load_controls_file();
    Vector2 current_window_size() const;
    void nudge_bus_volume(const char* bus, double db);
};

}  // namespace pello

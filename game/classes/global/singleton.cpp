/*
 * Holds what must survive a change of scene and runs the services around it. _ready() has the
 * children built, seeds the generator and reads the player's key bindings over the defaults; later
 * code finds the children by name and goes on without those that are absent. warp_to() takes a
 * change of room through these children and the tree in a fixed order, and reset_game_state()
 * clears what is carried between rooms. Key bindings travel as JSON text, applied in
 * apply_input_map(), whose two callers report the problems in their own ways.
 */
#include "game/classes/global/singleton.h"

#include <cctype>
#include <cmath>
#include <iostream>

#include "engine/core/class_binder.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/object_db.h"
#include "engine/core/os.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/io/user_file.h"
#include "game/classes/global/death_manager.h"
#include "game/classes/global/flag_server.h"
#include "game/classes/global/input_bindings.h"
#include "game/classes/global/log_view.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/settings_keeper.h"
#include "game/classes/global/speedrun_timer.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/render/render_server.h"
#include "engine/ui/translation_server.h"

namespace pello {

namespace {

// Gives hex digits only, since log_msg() adds the "#". The bound log_msg takes a plain int, so a
// value outside the enum can arrive here and gets the INFO colour.
const char* log_colour(Singleton::LogType type) {
    switch (type) {
        case Singleton::WARNING: return "f2d67c";
        case Singleton::ERROR: return "f28d7c";
        default: return "f9e8e8";
    }
}

}  // namespace

Singleton::Singleton() { set_name("Singleton"); }
Singleton::~Singleton() = default;

void Singleton::bind(ClassBinder<Singleton>& b) {
    b.field("classic", &Singleton::classic)
        .field("warp_location", &Singleton::warp_location)
        .field("coin_total", &Singleton::coin_total)
        .field("red_coin_total", &Singleton::red_coin_total)
        .field("meter_progress", &Singleton::meter_progress)
        .field("pause_menu", &Singleton::pause_menu)
        .field("line_count", &Singleton::line_count)
        .field("disable_limits", &Singleton::disable_limits)
        .field("touch_control", &Singleton::touch_control)
        .field("meta_paused", &Singleton::meta_paused)
        .field("game_speed", &Singleton::game_speed)
        .field("infinite_water", &Singleton::infinite_water)
        .field("ghost", &Singleton::ghost)
        .method("log_msg", [](Singleton& s, std::string message, int type) { s.log_msg(message, LogType(type)); },
                {Variant(int(INFO))})
        .method("set_pause", &Singleton::set_pause)
        .method("get_screen_scale", &Singleton::get_screen_scale, {Variant(0), Variant(-1.0)})
        .method("reset_game_state", &Singleton::reset_game_state)
        .method("prepare_exit_game", &Singleton::prepare_exit_game)
        .method("reset_bus_effect", &Singleton::reset_bus_effect)
        .method("save_input_map_current", &Singleton::save_input_map_current)
        .signal("before_scene_change")
        .signal("after_scene_change");
}

namespace {

// "pt-BR" gives "pt". A code without a hyphen comes back whole, because find() then returns npos
// and substr() runs to the end.
std::string_view language_of(std::string_view code) { return code.substr(0, code.find('-')); }

}  // namespace

int Singleton::locale_index(std::string_view locale) {
    const std::string code = TranslationServer::normalize_locale(locale);
    // Remembers the first entry of the same language while the loop goes on, as an exact match may
    // still follow. A normalised "pt-PT" has no exact entry and ends with 3, the index of "pt-BR".
    int same_language = -1;
    for (int i = 0; i < int(LOCALES.size()); ++i) {
        const std::string_view candidate = LOCALES[i].first;
        if (candidate == code) return i;
        if (same_language < 0 && language_of(candidate) == language_of(code)) same_language = i;
    }
    return same_language;
}

Singleton* Singleton::of(const Node& node) {
    SceneTree* tree = node.get_tree();
    return tree ? object_cast<Singleton>(tree->get_root()->get_node_or_null("Singleton")) : nullptr;
}

void Singleton::add_interface_sounds() {
    auto group = std::make_unique<Node>();
    group->set_name("SFX");
    for (const char* name : {"Coin", "Confirm", "Back", "Next", "Start"}) {
        auto sound = std::make_unique<AudioStreamPlayer>();
        sound->set_name(name);
        std::string file(name);
        // The file is the node's name with a small first letter: "Coin" plays coin.wav. The cast
        // matters because tolower() is undefined for negative char values.
        file[0] = char(std::tolower(static_cast<unsigned char>(file[0])));
        sound->set_stream_path("res://classes/global/sfx/" + file + ".wav");
        sound->set_bus("SFX");
        group->add_child(std::move(sound));
    }
    add_child(std::move(group));
}

void Singleton::_ready() {
    // Saves that a kill cut short in an earlier run left their temporaries behind.
    remove_stale_temp_files();
    // Calling an empty std::function throws, so the check lets a Singleton without the start-up
    // wiring run with no children built.
    if (build_children) build_children(*this);
    // Lets the volume keys in _process() work while the tree is paused.
    set_pause_mode(PAUSE_MODE_PROCESS);
    touch_control = std::string_view(OS::platform_name()) == "Android";
    // A fixed seed: every run draws the same sequence.
    rng.seed(hash_text("2401"));
    if (input_map()) {
        // Must come before the file is loaded: loading changes the same input map, and the default
        // bindings could not be read from it afterwards.
        default_input_map = get_input_map_json_current();
        load_controls_file();
    }
}

void Singleton::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    if (!tree) return;
    const Input& input = tree->get_input();
    // Each press moves the bus by 1 dB. Nothing is saved here; SettingsKeeper reads the volumes
    // back from the mixer.
    if (input.is_action_just_pressed("volume_sfx-")) nudge_bus_volume("SFX", -1);
    if (input.is_action_just_pressed("volume_sfx+")) nudge_bus_volume("SFX", 1);
    if (input.is_action_just_pressed("volume_music-")) nudge_bus_volume("Music", -1);
    if (input.is_action_just_pressed("volume_music+")) nudge_bus_volume("Music", 1);
}

void Singleton::nudge_bus_volume(const char* bus, double db) {
    // Uses the tree unchecked, relying on _process() having returned already when there is none.
    AudioMixer& mixer = get_tree()->service<AudioService>().get_mixer();
    int index = mixer.get_bus_index(bus);
    if (index >= 0) mixer.set_bus_volume_db(index, mixer.get_bus_volume_db(index) + db);
}

// These lookups run afresh on each call and give null when the child is absent or of another
// class, so callers have to check the result.
SpeedrunTimer* Singleton::timer() const { return object_cast<SpeedrunTimer>(get_node_or_null("Timer")); }
LogView* Singleton::console() const { return object_cast<LogView>(get_node_or_null("Console")); }
SettingsKeeper* Singleton::settings_keeper() const { return object_cast<SettingsKeeper>(get_node_or_null("Settings")); }
DeathManager* Singleton::death_manager() const { return object_cast<DeathManager>(get_node_or_null("DeathManager")); }

// Points at the tree's own map, not a copy, so changes made through it act on the live bindings.
InputMap* Singleton::input_map() const {
    SceneTree* tree = get_tree();
    return tree ? &tree->get_input().get_input_map() : nullptr;
}

void Singleton::log_msg(const std::string& message, LogType type) {
    if (LogView* c = console()) {
        c->append_log(std::string("\n[color=#") + log_colour(type) + "]" + message + "[/color]");
    }
    // Counts messages rather than lines of text, and does so with or without a console.
    ++line_count;
    std::cout << message << std::endl;
}

// In this order: before_scene_change; capture the player; set the target position; reset the
// room's flag counter; tell the progress keeper (it ends a visit to a course while the coin
// total still counts it); start a new speedrun when entering the first tutorial room or a
// course at its first room; split the timer; request the scene change; request after_scene_change, which follows the
// change.
void Singleton::warp_to(const std::string& path, Object* player, Vector2 position) {
    emit_signal("before_scene_change");
    if (auto* carrier = object_cast<SceneCarrier>(player)) warp_data = carrier->capture_scene_data();
    // One infinite coordinate is enough to keep the previous warp_location.
    if (std::isfinite(position.x) && std::isfinite(position.y)) warp_location = position;
    if (FlagServer* flags = FlagServer::of(*this)) flags->reset_assign_id();
    auto* progress = object_cast<ProgressKeeper>(get_node_or_null("Progress"));
    // Asked before the timer is touched, because the answer decides whether a new run starts
    // below.
    const bool course_run = progress && progress->room_entering(path);
    if (SpeedrunTimer* t = timer()) {
        // The start comes before the split: start_run() zeroes split_frames, so the split of a new
        // run reads 0:00.000. The other way round, the last stretch of the old run would be shown
        // as the new run's split.
        if (path == SpeedrunTimer::RESET_SCENE_PATH || course_run) t->start_run();
        t->split_timer();
    }
    SceneTree* tree = get_tree();
    // An empty path requests no change of scene, but the steps above have been carried out all the
    // same.
    if (tree && !path.empty()) tree->change_scene(path);
    // Emitted after the change, from the flush that makes it.
    ObjectId self = get_instance_id();
    // The callback keeps the object's id instead of a pointer, so if this node is gone by the time
    // it runs, the lookup finds nothing and no signal is sent.
    if (tree) {
        tree->call_after_scene_change([self] {
            if (auto* s = object_cast<Singleton>(ObjectDB::get(self))) s->emit_signal("after_scene_change");
        });
    }
}

void Singleton::set_pause(const std::string& label, bool value) {
    meta_pauses[label] = value;
    // Worked out anew from all the requests, so one overlay cannot cancel another's: with
    // "console" and "feedback" both set, clearing "console" leaves meta_paused true. A label not
    // seen before is simply added to the map.
    meta_paused = false;
    for (const auto& [name, paused] : meta_pauses) meta_paused = meta_paused || paused;
}

int Singleton::screen_scale_for(Vector2 window_size, int mode, double threshold) {
    if (threshold == -1) threshold = mode == -1 ? 0.875 : (mode == 1 ? 0.125 : 0.5);
    auto axis = [threshold](double scale) {
        double whole = std::floor(scale);
        double rounded = scale - whole < threshold ? whole : std::ceil(scale);
        // A window smaller than the base size still gets scale 1, never 0.
        return std::max(rounded, 1.0);
    };
    double x = axis(window_size.x / DEFAULT_SIZE.x);
    double y = axis(window_size.y / DEFAULT_SIZE.y);
    if (mode == -1) return int(std::min(x, y));
    if (mode == 1) return int(std::max(x, y));
    // Rounds the geometric mean up: 640x720 has axes 1 and 2, a mean of about 1.41, and gives 2.
    return int(std::ceil(std::sqrt(x * y)));
}

Vector2 Singleton::current_window_size() const {
    SceneTree* tree = get_tree();
    if (!tree) return fallback_window_size;
    Vector2i size = tree->service<RenderServer>().get_view_size();
    return Vector2(size.x, size.y);
}

int Singleton::get_screen_scale(int mode, double threshold) const {
    return screen_scale_for(current_window_size(), mode, threshold);
}

// Options, the timer and the generator are not part of this and keep their values.
void Singleton::reset_game_state() {
    warp_location = no_position();
    warp_data.reset();
    coin_total = 0;
    red_coin_total = 0;
    meter_progress = 0;
    if (FlagServer* flags = FlagServer::of(*this)) flags->reset_flag_dict();
}

void Singleton::prepare_exit_game() {
    reset_game_state();
    if (SpeedrunTimer* t = timer()) t->shown = false;
    if (SceneTree* tree = get_tree()) {
        AudioMixer& mixer = tree->service<AudioService>().get_mixer();
        for (int bus : {WATER_LPF_BUS, WATER_VRB_BUS}) {
            // The effect in slot 0 is switched off, not removed, so it can be enabled again later.
            // The two counts are checked first so that a mixer with fewer buses, or a bus without
            // effects, is passed over.
            if (bus < mixer.get_bus_count() && mixer.get_bus_effect_count(bus) > 0) mixer.set_bus_effect_enabled(bus, 0, false);
        }
    }
}

void Singleton::reset_bus_effect(const std::string& bus_name, int effect_index) {
    SceneTree* tree = get_tree();
    if (!tree) return;
    AudioMixer& mixer = tree->service<AudioService>().get_mixer();
    int bus = mixer.get_bus_index(bus_name);
    if (bus < 0 || effect_index < 0 || effect_index >= mixer.get_bus_effect_count(bus)) return;
    // The effect and its enabled state have to be read before the removal. Putting it back at the
    // same index keeps the order of the bus's effects, and one that was switched off stays off.
    auto effect = mixer.get_bus_effect(bus, effect_index);
    bool enabled = mixer.is_bus_effect_enabled(bus, effect_index);
    mixer.remove_bus_effect(bus, effect_index);
    mixer.add_bus_effect(bus, effect, effect_index, enabled);
}

std::string Singleton::get_input_map_json_current() const {
    InputMap* map = input_map();
    // Only the rebindable actions are written. Outside a tree the result is an empty JSON object,
    // which still parses.
    return map ? input_bindings_to_json(*map, WHITELISTED_ACTIONS) : std::string("{}");
}

bool Singleton::load_input_map(const std::string& text, const std::string& source) {
    std::string problems;
    const bool whole = apply_input_map(text, source, &problems);
    if (!problems.empty()) log_warning(problems);
    return whole;
}

bool Singleton::apply_input_map(std::string_view text, const std::string& source, std::string* problems) {
    InputMap* map = input_map();
    // Returns false with `problems` untouched, so outside a tree load_input_map() fails without
    // logging anything.
    if (!map) return false;
    std::string syntax;
    std::optional<Json> doc = parse_json_salvage(text, source, &syntax);
    std::string faults;
    // A document can come back along with a syntax error, in which case what was salvaged is still
    // applied; the flag passes on whether the text parsed whole.
    if (doc) input_bindings_from_json(*map, WHITELISTED_ACTIONS, *doc, syntax.empty(), &faults);
    std::string all = syntax;
    if (!faults.empty()) all += (all.empty() ? "" : "\n") + source + ": " + faults;
    if (problems) *problems = all;
    // False means that something was reported, not that no binding changed.
    return all.empty();
}

void Singleton::load_controls_file() {
    const UserFileLoad load = load_user_file(CONTROLS_PATH, [this](std::string_view text) {
        std::string problems;
        // The result is ignored because `problems` says the same and goes back to
        // load_user_file(), whose report is logged once below. load_input_map() would log a
        // warning of its own as well.
        apply_input_map(text, CONTROLS_PATH, &problems);
        return UserFileUse{problems};
    });
    if (!load.problem.empty()) log_warning(load.report());
}

bool Singleton::save_input_map(const std::string& text) {
    std::string error;
    // A failed write is logged and leaves the bindings in the input map as they are.
    if (!write_user_file(CONTROLS_PATH, text, &error)) {
        log_error(std::string(CONTROLS_PATH) + ": could not save the key bindings: " + error);
        return false;
    }
    return true;
}

}  // namespace pello

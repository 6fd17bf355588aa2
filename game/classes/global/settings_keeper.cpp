/*
 * Keeps the game's own values, live_ (as last taken from them) and written_ (what the file is
 * taken to hold) in step. At start the file is read over a captured base and applied; after that
 * every frame captures the game again, compares it with live_, and saves once the options have
 * settled and differ from written_. capture() and apply() mirror each other, so an option added to
 * one belongs in the other too. The touch options join in later, once the touch layer is found,
 * which touch_applied_ records.
 */
#include "game/classes/global/settings_keeper.h"

#include "engine/audio/audio_service.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/io/user_file.h"
#include "engine/render/render_server.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/classes/global/touch_controls.h"

namespace pello {

namespace {

constexpr const char* MUSIC_BUS = "Music";
constexpr const char* SFX_BUS = "SFX";
// Shares the mute of SFX in apply() but is given no volume there; capture() reads SFX alone.
constexpr const char* SFX_CLEAR_BUS = "SFX Clear In Water";

}  // namespace

SettingsKeeper::SettingsKeeper() {
    set_name("Settings");
    // Keeps _process() running while the tree is paused, so options changed during a pause are
    // noticed and written too.
    set_pause_mode(PAUSE_MODE_PROCESS);
}

SettingsKeeper::~SettingsKeeper() = default;

void SettingsKeeper::bind(ClassBinder<SettingsKeeper>& b) {
    b.field("writes_enabled", &SettingsKeeper::writes_enabled)
        .property_read_only("language", [](const SettingsKeeper& k) { return k.capture().language; })
        .method("save_now", &SettingsKeeper::save_now);
}

GameSettings SettingsKeeper::capture() const {
    // Starting from live_ lets whatever cannot be read now (no tree, a missing bus, a minimized
    // window) keep its last value. Starting from defaults would look like a change and reach the
    // file.
    GameSettings s = live_;
    SceneTree* tree = get_tree();
    Singleton* singleton = Singleton::of(*this);
    if (!tree || !singleton) return s;
    const int locale = Singleton::locale_index(tree->service<TranslationServer>().get_locale());
    // Stores the code from LOCALES rather than the translation server's own; a locale with no
    // entry leaves the language as it was.
    if (locale >= 0) s.language = Singleton::LOCALES[size_t(locale)].first;
    AudioMixer& mixer = tree->service<AudioService>().get_mixer();
    if (int bus = mixer.get_bus_index(MUSIC_BUS); bus >= 0) {
        s.music_volume_db = mixer.get_bus_volume_db(bus);
        s.music_muted = mixer.is_bus_mute(bus);
    }
    if (int bus = mixer.get_bus_index(SFX_BUS); bus >= 0) {
        s.sound_volume_db = mixer.get_bus_volume_db(bus);
        s.sound_muted = mixer.is_bus_mute(bus);
    }
    RenderServer& render = tree->service<RenderServer>();
    if (render.get_window_control() && !render.is_window_minimized()) {
        s.fullscreen = render.is_fullscreen();
        // The full-screen size is the screen's; the window comes back at its own size.
        if (!s.fullscreen) s.window_size = render.get_window_size();
    }
    s.camera_fix = singleton->disable_limits;
    s.touch_controls = singleton->touch_control;
    if (SpeedrunTimer* timer = singleton->timer()) s.show_timer = timer->shown;
    s.game_speed = singleton->game_speed;
    s.infinite_water = singleton->infinite_water;
    s.ghost = singleton->ghost;
    // Before apply_touch() has run, the layer still has its own starting values, and taking those
    // would replace the loaded ones in live_.
    if (TouchControls* touch = TouchControls::of(*this); touch && touch_applied_) {
        s.touch_layout = touch->current_layout;
        s.touch_button_scale = touch->button_scale;
        s.touch_sides_swapped = touch->anchor_order[0] != 0;
    }
    return s;
}

void SettingsKeeper::apply(const GameSettings& s) {
    SceneTree* tree = get_tree();
    Singleton* singleton = Singleton::of(*this);
    if (!tree || !singleton) return;
    tree->service<TranslationServer>().set_locale(s.language);
    AudioMixer& mixer = tree->service<AudioService>().get_mixer();
    if (int bus = mixer.get_bus_index(MUSIC_BUS); bus >= 0) {
        mixer.set_bus_volume_db(bus, s.music_volume_db);
        mixer.set_bus_mute(bus, s.music_muted);
    }
    for (const char* name : {SFX_BUS, SFX_CLEAR_BUS}) {
        if (int bus = mixer.get_bus_index(name); bus >= 0) mixer.set_bus_mute(bus, s.sound_muted);
    }
    if (int bus = mixer.get_bus_index(SFX_BUS); bus >= 0) mixer.set_bus_volume_db(bus, s.sound_volume_db);
    singleton->disable_limits = s.camera_fix;
    singleton->touch_control = s.touch_controls;
    if (SpeedrunTimer* timer = singleton->timer()) timer->shown = s.show_timer;
    singleton->game_speed = s.game_speed;
    singleton->infinite_water = s.infinite_water;
    singleton->ghost = s.ghost;
    // The speed is a percentage: 75 gives a time scale of 0.75.
    tree->set_time_scale(s.game_speed / 100.0);
    // Skipped when _ready() calls this, as the flag is still false then; _process() applies the
    // touch part later.
    if (touch_applied_) apply_touch(s);
}

void SettingsKeeper::apply_touch(const GameSettings& s) {
    TouchControls* touch = TouchControls::of(*this);
    if (!touch) return;
    touch->button_scale = s.touch_button_scale;
    // Swaps only when the present order differs from the wanted one, so applying the same settings
    // twice does not swap the sides back.
    if ((touch->anchor_order[0] != 0) != s.touch_sides_swapped) {
        touch->swap_sides();
    }
    if (touch->current_layout != s.touch_layout) touch->select_layout(s.touch_layout);
}

void SettingsKeeper::_ready() {
    // The defaults are the game's own starting state; the window's and touch layer's come
    // from the rules those use at start.
    GameSettings base = capture();
    if (SceneTree* tree = get_tree()) {
        base.touch_button_scale =
            TouchControls::initial_button_scale(tree->service<RenderServer>().get_view_size().to_vector2());
    }
    // Set before the load, so that live_ holds the base if there is no file or nothing in it can
    // be parsed.
    live_ = base;
    const UserFileLoad load = load_user_file(GameSettings::PATH, [&](std::string_view text) {
        std::string syntax, problems;
        std::optional<Json> doc = parse_json_salvage(text, GameSettings::PATH, &syntax);
        if (doc) live_ = GameSettings::from_json(*doc, base, GameSettings::PATH, &problems);
        if (!syntax.empty()) problems = syntax + (problems.empty() ? "" : "\n" + problems);
        return UserFileUse{problems};
    });
    if (!load.problem.empty()) log_warning(load.report());
    // What the file held, good keys and all; a file set aside is written anew once changed.
    written_ = file_exists(GameSettings::PATH) ? live_ : base;
    apply(live_);
}

void SettingsKeeper::_process(double /*delta*/) {
    // Done ahead of the capture below, which then reads back the applied touch values instead of
    // the layer's own.
    if (!touch_applied_ && TouchControls::of(*this)) {
        touch_applied_ = true;
        apply_touch(live_);
    }
    const GameSettings now = capture();
    if (Singleton* singleton = Singleton::of(*this); singleton && get_tree())
        get_tree()->set_time_scale(singleton->game_speed / 100.0);
    if (now == live_) {
        ++still_frames_;
    } else {
        live_ = now;
        still_frames_ = 0;
    }
    // A change sets the count to 0, so the write comes on the 30th unchanged frame after it. A
    // change undone in the meantime makes live_ equal written_ again and writes nothing.
    if (still_frames_ >= SETTLE_FRAMES && live_ != written_) save_now();
}

// Does not wait for the settle count, so a change still settling when the node leaves the tree is
// written as well.
void SettingsKeeper::_exit_tree() { save_now(); }

bool SettingsKeeper::save_now() {
    // True here means there was nothing to do, which includes writes being turned off; it does not
    // promise that a file exists.
    if (!writes_enabled || live_ == written_) return true;
    std::string error;
    if (!write_user_file(GameSettings::PATH, live_.to_text(), &error)) {
        log_error(std::string(GameSettings::PATH) + ": could not save the settings: " + error);
        // Tried once; the next change tries again.
        written_ = live_;
        return false;
    }
    written_ = live_;
    return true;
}

}  // namespace pello

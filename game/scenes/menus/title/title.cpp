/*
 * Runs the title screen frame by frame: it derives the scale from the window, turns a confirming
 * press into an open menu, and then moves the songs and the logo towards the state that fits. The
 * menu's visibility is the switch between the two states, so closing the menu is enough to fade
 * everything back. The scale is shared with the nodes below, which fetch it through scale_of().
 * Input is handled before the fade, so a menu opened in this frame starts its fade at once.
 */
#include "game/scenes/menus/title/title.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/ui/label.h"
#include "game/classes/global/singleton.h"
#include "game/gui/options/menu_helpers.h"
#include "game/scenes/menus/title/main_menu.h"

namespace pello {

void Title::bind(ClassBinder<Title>& b) {
    b.field("volume_balance", &Title::volume_balance, PropertyUsage::NONE)
        .field("dampen", &Title::dampen, PropertyUsage::NONE)
        .field("scale", &Title::scale, PropertyUsage::NONE)
        .method("open_menu", &Title::open_menu);
}

double Title::scale_for(Vector2 window) {
    // With the default 640 by 360, a 1280 by 1080 window gives min(2, 3) = 2, and 1600 by 900
    // rounds 2.5 up to 3. A tiny window would round to 0, so the result is held at 1 or more.
    return std::max(1.0, std::min(std::round(window.x / Singleton::DEFAULT_SIZE.x),
                                  std::round(window.y / Singleton::DEFAULT_SIZE.y)));
}

double Title::scale_of(const Node& node) {
    // The search begins at the parent, so a title passed in itself does not find its own scale.
    for (Node* n = node.get_parent(); n; n = n->get_parent()) {
        if (auto* title = object_cast<Title>(n)) return title->scale.x;
    }
    return 1;
}

MainMenu* Title::menu() const { return object_cast<MainMenu>(get_node_or_null("Menu")); }

void Title::open_menu() {
    MainMenu* m = menu();
    // An open menu is left alone, which also keeps the sound from playing twice.
    if (!m || m->is_visible()) return;
    m->show();
    play_interface_sound(*this, "Confirm");
}

void Title::_input(InputEvent& event) {
    // Only noted here, as input events arrive apart from the frame step; _process() acts on it.
    if (event.is_touch() && event.pressed) touched_ = true;
}

void Title::_process(double delta) {
    const double dmod = 60 * delta;
    const Vector2 window = menu_window_size(*this);
    const double s = scale_for(window);
    scale = Vector2(s, s);

    MainMenu* m = menu();
    const bool touched = touched_;
    // Cleared every frame even if unused, so a tap made while the menu is open cannot reopen it
    // after it closes.
    touched_ = false;
    if (m && !m->is_visible() && get_tree() &&
        (get_tree()->get_input().is_action_just_pressed("interact") ||
         get_tree()->get_input().is_action_just_pressed("ui_accept") || touched)) {
        open_menu();
    }

    fade_songs(dmod);

    if (auto* version = object_cast<Label>(get_node_or_null("Version"))) {
        version->set_scale(scale);
        version->set_text(Singleton::VERSION);
    }
}

void Title::fade_songs(double dmod) {
    auto* title_song = object_cast<AudioStreamPlayer>(get_node_or_null("TitleLoop"));
    auto* menu_song = object_cast<AudioStreamPlayer>(get_node_or_null("MenuLoop"));
    if (dampen) {
        if (menu_song) menu_song->set_volume_db(menu_song->get_volume_db() - DAMPEN_DB_PER_FRAME * dmod);
        // Leaves before the balance is applied; the volume lines at the end would otherwise undo
        // the sinking each frame.
        return;
    }
    MainMenu* m = menu();
    const bool open = m && m->is_visible();
    auto* logo = object_cast<CanvasItem>(get_node_or_null("Logo"));
    auto* start = object_cast<CanvasItem>(get_node_or_null("StartText"));
    const double logo_step = (open ? -LOGO_FADE_SPEED : LOGO_FADE_SPEED) * dmod;
    if (open) {
        volume_balance = std::min(volume_balance + FADE_SPEED * dmod, 1.0);
        // At 1/16 a frame the balance takes 16 frames to get here, so the menu song starts once
        // the title song is at its lowest. Testing is_playing() keeps it from being started again
        // each frame.
        if (volume_balance >= 1 && menu_song && !menu_song->is_playing()) menu_song->play();
    } else {
        volume_balance = std::max(volume_balance - FADE_SPEED * dmod, 0.0);
    }
    if (logo) fade_item(*logo, logo_step);
    if (start) fade_item(*start, logo_step);
    // The two volumes mirror each other: at balance 0 the title song is at -8 dB and the menu song
    // at -68, at 0.5 both are at -38, and at 1 they have changed places.
    if (title_song) title_song->set_volume_db(TITLE_SONG_DB - CROSSFADE_DB * volume_balance);
    if (menu_song) menu_song->set_volume_db(MENU_SONG_DB + CROSSFADE_DB * volume_balance);
}

}  // namespace pello

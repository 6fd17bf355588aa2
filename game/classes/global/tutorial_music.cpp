#include "game/classes/global/tutorial_music.h"

#include "engine/core/scene_tree.h"

namespace pello {

TutorialMusic::TutorialMusic() {
    set_name("TutorialMusic");
    // The song goes on under the pause menu.
    set_pause_mode(PAUSE_MODE_PROCESS);
}

void TutorialMusic::_ready() {
    set_bus(MUSIC_BUS);
    if (is_tutorial_scene(get_tree()->current_scene_path())) start_song();
}

// The song is loaded the first time a tutorial room needs it.
void TutorialMusic::start_song() {
    if (get_stream_path().empty()) set_stream_path(SONG_PATH);
    play();
}

void TutorialMusic::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    if (!tree->get_current_scene()) return;
    if (is_tutorial_scene(tree->current_scene_path())) {
        if (!is_playing()) start_song();
    } else if (is_playing()) {
        stop();
    }
}

}  // namespace pello

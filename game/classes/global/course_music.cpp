/*
 * Compares the wanted song with the one set on the player every frame and acts only on a
 * difference. follow_scene() makes that decision, taking a script's choice first and otherwise the
 * song song_for() derives from the scene path. _ready() and set_scene_song() call it too, so a
 * change need not wait for the next frame.
 */
#include "game/classes/global/course_music.h"

#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/io/paths.h"

namespace pello {

namespace {
constexpr std::string_view LEVELS = "scenes/levels/";
}

CourseMusic::CourseMusic() {
    set_name("CourseMusic");
    // The song goes on under the pause menu.
    set_pause_mode(PAUSE_MODE_PROCESS);
}

std::string CourseMusic::song_path_for(std::string_view scene_path) {
    if (is_tutorial_scene(scene_path)) return TUTORIAL_SONG;
    if (scene_path.starts_with("res://")) scene_path.remove_prefix(6);
    if (!scene_path.starts_with(LEVELS)) return "";
    scene_path.remove_prefix(LEVELS.size());
    const size_t slash = scene_path.find('/');
    if (slash == std::string_view::npos || slash == 0) return "";
    return "res://music/" + std::string(scene_path.substr(0, slash)) + ".ogg";
}

// Remembers the answer for the last path, a missing file included, so the per-frame call touches
// the disk only when the path changes.
const std::string& CourseMusic::song_for(const std::string& scene_path) {
    if (scene_path != checked_scene_) {
        checked_scene_ = scene_path;
        checked_song_ = song_path_for(scene_path);
        if (!checked_song_.empty()) {
            bool found = false;
            for (const std::string& file : candidate_paths(checked_song_)) found = found || file_exists(file);
            if (!found) checked_song_.clear();
        }
    }
    return checked_song_;
}

void CourseMusic::_ready() {
    set_bus(MUSIC_BUS);
    follow_scene();
}

void CourseMusic::set_scene_song(const std::string& song) {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!scene) return;
    // The instance is stored and not the path, so reloading the same room drops the choice.
    chosen_scene_ = scene->get_instance_id().value;
    chosen_song_ = song;
    follow_scene();
}

void CourseMusic::follow_scene() {
    SceneTree* tree = get_tree();
    Node* scene = tree->get_current_scene();
    if (!scene) return;
    // A chosen song holds for the scene it was chosen in, and for no other.
    if (chosen_scene_ != 0 && chosen_scene_ != scene->get_instance_id().value) {
        chosen_scene_ = 0;
        chosen_song_.clear();
    }
    // The scene id decides, not the text, because an empty chosen song is a valid wish for quiet.
    const std::string& song = chosen_scene_ != 0 ? chosen_song_ : song_for(tree->current_scene_path());
    if (song.empty()) {
        if (is_playing()) stop();
        return;
    }
    // The song is loaded the first time a room of its course needs it.
    if (get_stream_path() != song) {
        set_stream_path(song);
        play();
    } else if (!is_playing()) {
        play();
    }
}

void CourseMusic::_process(double /*delta*/) { follow_scene(); }

}  // namespace pello

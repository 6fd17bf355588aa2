/*
 * Fills in the LevelName label and keeps its font and casing in step with the locale. _ready()
 * loads both fonts and sets the text, then calls refresh_caps(), which _process() repeats every
 * frame to catch a language change. applied_caps_ remembers what was last applied, so the repeated
 * calls normally return early.
 */
#include "game/gui/pause/level_info.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/progress_keeper.h"

namespace pello {

void LevelInfo::bind(ClassBinder<LevelInfo>& b) {
    b.field("level_name", &LevelInfo::level_name).method("refresh_caps", &LevelInfo::refresh_caps);
}

// Searching backwards from position 0 can only match at the start, so this is a prefix test:
// "en_US" passes, "fr" does not.
bool LevelInfo::uses_caps(const std::string& locale) { return locale.rfind("en", 0) == 0; }

// The first match wins: the course owning the room, the lobby, a path containing "tutorial", then
// the scene root's own name. Without a current scene the name is empty.
std::string LevelInfo::name_for_room() const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!scene) return {};
    const ProgressKeeper* keeper = ProgressKeeper::of(*this);
    const CourseList& list = keeper ? keeper->courses() : CourseList::get();
    const std::string& path = tree->current_scene_path();
    if (const CourseInfo* course = list.course_of_room(path)) return course->name;
    if (!list.lobby.empty() && path == list.lobby) return LOBBY_NAME;
    if (path.find("tutorial") != std::string::npos) return "Tutorial Island";
    return scene->get_name();
}

void LevelInfo::_ready() {
    ResourceCache& cache = ResourceCache::get();
    std::string error;
    ruby_ = cache.load_as<Font>(RUBY, &error);
    if (!ruby_) log_error("LevelInfo: " + error);
    bylight_ = cache.load_as<Font>(BYLIGHT, &error);
    if (!bylight_) log_error("LevelInfo: " + error);
    if (auto* name = object_cast<Label>(get_node_or_null("LevelName"))) {
        name->set_text(level_name.empty() ? name_for_room() : level_name);
    }
    refresh_caps();
}

// applied_caps_ starts at -1, which equals neither 0 nor 1, so the first call that finds the label
// and the tree always applies a style.
void LevelInfo::refresh_caps() {
    auto* name = object_cast<Label>(get_node_or_null("LevelName"));
    SceneTree* tree = get_tree();
    if (!name || !tree) return;
    const bool caps = uses_caps(tree->service<TranslationServer>().get_locale());
    // A font override relays the label out, so it is only changed when the locale's kind is.
    if (int(caps) == applied_caps_) return;
    applied_caps_ = int(caps);
    // A font that failed to load is null; the override is then skipped, but the casing is still
    // set.
    if (const auto& font = caps ? ruby_ : bylight_) name->add_theme_font_override("font", font);
    name->set_uppercase(caps);
}

void LevelInfo::_process(double /*delta*/) { refresh_caps(); }

}  // namespace pello

/*
 * Makes a door lead to the first room of a course and lets it work only while that course is open.
 * The course is looked up by its id in the progress keeper's list at each use; on entering the
 * tree the door copies the room and start position into the fields it shares with Door. The frame
 * step then refreshes the count, icon and lock from the current progress, so a change in progress
 * shows without any signal to the door.
 */
#include "game/classes/interactable/course_door.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/singleton.h"

namespace pello {

namespace {

// Replaces the first "%s" only; a translation without the mark is left as it is.
void replace_mark(std::string& text, const std::string& value) {
    if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
}

}  // namespace

void CourseDoor::bind(ClassBinder<CourseDoor>& b) {
    b.field("course", &CourseDoor::course)
        .property_read_only("open", [](const CourseDoor& d) { return d.is_open(); })
        .property_read_only("count_text", [](const CourseDoor& d) { return d.count_text(); });
}

// Null both when there is no progress keeper and when the list lacks this id, so callers must
// check before using it.
const CourseInfo* CourseDoor::info() const {
    const ProgressKeeper* progress = ProgressKeeper::of(*this);
    return progress ? progress->courses().find(course) : nullptr;
}

// A course may be listed before its first room exists; the scene file decides.
bool CourseDoor::built() const {
    const CourseInfo* c = info();
    return c && file_exists("res://" + c->first_room + ".scene");
}

bool CourseDoor::is_open() const {
    const ProgressKeeper* progress = ProgressKeeper::of(*this);
    const CourseInfo* c = info();
    // Enough progress alone does not open the door: the first room must exist too.
    return progress && c && built() && progress->is_open(*c);
}

std::string CourseDoor::translated(const std::string& key) const {
    SceneTree* tree = get_tree();
    return tree ? tree->service<TranslationServer>().translate(key) : key;
}

// The cases go from least to most available: no course gives an empty text, then not built, then
// locked, then the count. Three shines collected out of seven listed read "3 / 7"; with no shines
// listed, just "3".
std::string CourseDoor::count_text() const {
    const ProgressKeeper* progress = ProgressKeeper::of(*this);
    const CourseInfo* c = info();
    if (!progress || !c) return "";
    if (!built()) return translated("Coming soon");
    if (!progress->is_open(*c)) {
        std::string text = translated(c->shines_to_open == 1 ? "Needs %s shine" : "Needs %s shines");
        replace_mark(text, std::to_string(c->shines_to_open));
        return text;
    }
    // No record for this course yet counts as 0 collected.
    const CourseProgress* done = progress->progress().find(c->id);
    const size_t collected = done ? done->shines.size() : 0;
    std::string text = std::to_string(collected);
    if (!c->shines.empty()) text += " / " + std::to_string(c->shines.size());
    return text;
}

void CourseDoor::_ready() {
    Door::_ready();
    const CourseInfo* c = info();
    if (!c) {
        log_error("CourseDoor " + get_path().to_string() + ": no course \"" + course + "\" in the course list");
        // Returns before the target is set. The door stays shut all the same, because is_open() is
        // false without a course.
        return;
    }
    move_to_scene = true;
    scene_path = c->first_room;
    // No start given: the player appears where the first room puts it.
    target_pos = c->start.value_or(Singleton::no_position());
    if (auto* name = object_cast<Label>(get_node_or_null("Name"))) name->set_text(c->name);
    // count_text() has already translated its words, so the label must not treat the result as a
    // key again.
    if (auto* count = object_cast<Label>(get_node_or_null("Count"))) count->set_auto_translate(false);
}

// The course is asked first, so Door's own check does not run while the door is locked.
bool CourseDoor::_state_check(PlayerCharacter& body) { return is_open() && Door::_state_check(body); }

void CourseDoor::_process(double delta) {
    Door::_process(delta);
    const bool open = is_open();
    if (auto* count = object_cast<Label>(get_node_or_null("Count"))) {
        const std::string text = count_text();
        // The text is worked out every frame but written to the label only when it differs.
        if (count->get_text() != text) count->set_text(text);
    }
    if (auto* icon = object_cast<CanvasItem>(get_node_or_null("ShineIcon"))) icon->set_visible(open);
    if (auto* lock = object_cast<CanvasItem>(get_node_or_null("Lock"))) lock->set_visible(!open);
}

}  // namespace pello

/*
 * Keeps the player's progress in memory, follows which course the current scene belongs to, and
 * saves after changes. The visit is fed by two routes: room_entering, before a warp, and
 * follow_scene, for scenes that changed without one. Both end in change_visit, which closes the
 * old visit's coin count before it opens the next. Collected shines and red coins pass through
 * locate to find their course, then through changed, which opens newly reached courses and saves.
 * written_ is the copy last handed to the file, and save_now compares against it to skip needless
 * writes.
 */
#include "game/classes/global/progress_keeper.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/io/user_file.h"
#include "game/classes/global/singleton.h"
#include "game/classes/global/speedrun_timer.h"

namespace pello {

ProgressKeeper::ProgressKeeper() : list_(&CourseList::get()) {
    set_name("Progress");
    // Keeps _process running while the tree is paused, so a scene set during a pause is still
    // noticed.
    set_pause_mode(PAUSE_MODE_PROCESS);
}

void ProgressKeeper::bind(ClassBinder<ProgressKeeper>& b) {
    b.field("writes_enabled", &ProgressKeeper::writes_enabled)
        .property_read_only("shine_total", [](const ProgressKeeper& k) { return k.progress().shine_total(); })
        .property_read_only("story_done", [](const ProgressKeeper& k) { return k.story_done(); })
        .method("save_now", &ProgressKeeper::save_now)
        .method("new_game", &ProgressKeeper::new_game);
}

ProgressKeeper* ProgressKeeper::of(const Node& node) {
    Singleton* singleton = Singleton::of(node);
    return singleton ? object_cast<ProgressKeeper>(singleton->get_node_or_null("Progress")) : nullptr;
}

void ProgressKeeper::use_course_list(const CourseList& list) {
    list_ = &list;
    // The visit is dropped without change_visit, so its coins are not recorded. With the scene id
    // forgotten, the next follow_scene looks the same room up again in the new list.
    visit_course_.clear();
    visit_scene_ = ObjectId();
    progress_.open_reached(*list_);
}

bool ProgressKeeper::is_open(const CourseInfo& course) const {
    const CourseProgress* c = progress_.find(course.id);
    // Either test is enough: a course needing 3 shines is open at a total of 3, and one already
    // marked open stays open whatever the total.
    return (c && c->open) || progress_.shine_total() >= course.shines_to_open;
}

bool ProgressKeeper::story_done() const {
    const CourseInfo* first = list_->tutorial();
    const CourseProgress* c = first ? progress_.find(first->id) : nullptr;
    return c && !c->shines.empty();
}

const CourseInfo* ProgressKeeper::current_course() const {
    SceneTree* tree = get_tree();
    return tree ? list_->course_of_room(tree->current_scene_path()) : nullptr;
}

std::string ProgressKeeper::lobby_scene() const {
    if (list_->lobby.empty() || !file_exists("res://" + list_->lobby + ".scene")) return {};
    return list_->lobby;
}

void ProgressKeeper::_ready() {
    // When nothing can be parsed, progress_ keeps its default value. Syntax and content problems
    // are joined into one text, which goes back to the loader as the result of the callback.
    const UserFileLoad load = load_user_file(PATH, [&](std::string_view text) {
        std::string syntax, problems;
        std::optional<Json> doc = parse_json_salvage(text, PATH, &syntax);
        if (doc) progress_ = GameProgress::from_json(*doc, PATH, &problems);
        if (!syntax.empty()) problems = syntax + (problems.empty() ? "" : "\n" + problems);
        return UserFileUse{problems};
    });
    if (!load.problem.empty()) log_warning(load.report());
    // What the file holds; one set aside (or never written) is written anew at the next change.
    written_ = file_exists(PATH) ? progress_ : GameProgress();
    // Runs after written_ was copied, so that what is opened here is not mistaken for what the
    // file already holds.
    progress_.open_reached(*list_);
}

void ProgressKeeper::_process(double /*delta*/) { follow_scene(); }

void ProgressKeeper::_exit_tree() {
    // Ends the visit while its coins can still be counted. It saves only when a visit was in
    // progress, so save_now follows for the other case.
    change_visit(nullptr);
    save_now();
}

void ProgressKeeper::follow_scene() {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    // With no current scene the visit is left as it is. A reloaded room has a new instance id and
    // is looked up again, but the same course continues the same visit.
    if (!scene || scene->get_instance_id() == visit_scene_) return;
    visit_scene_ = scene->get_instance_id();
    const CourseInfo* course = list_->course_of_room(tree->current_scene_path());
    if ((course ? course->id : std::string()) != visit_course_) change_visit(course);
}

int ProgressKeeper::visit_coins() const {
    const Singleton* s = Singleton::of(*this);
    // The total can fall below the visit's start: a start of 50 and a total of 40 count as 0, not
    // -10.
    return s ? std::max(0, s->coin_total - visit_coin_start_) : 0;
}

// Ends the visit in progress (its coin count kept when it is the best, the file written) and
// begins one of `course` (none for a room of no course).
void ProgressKeeper::change_visit(const CourseInfo* course) {
    if (!visit_course_.empty()) {
        CourseProgress& c = progress_.course(visit_course_);
        // Must come before visit_coin_start_ is reset below: a visit begun at 12 coins and left at
        // 30 scores 18, which replaces a best of 15.
        c.best_coins = std::max(c.best_coins, visit_coins());
        save_now();
    }
    visit_course_ = course ? course->id : std::string();
    const Singleton* s = Singleton::of(*this);
    visit_coin_start_ = s ? s->coin_total : 0;
}

bool ProgressKeeper::room_entering(const std::string& path) {
    if (path.empty()) return false;
    // Catches up with a scene set without a warp, so that the comparison below uses the course
    // really being left.
    follow_scene();
    const CourseInfo* course = list_->course_of_room(path);
    const bool other_course = (course ? course->id : std::string()) != visit_course_;
    const bool timed =
        course && path == course->first_room && (other_course || path == SpeedrunTimer::RESET_SCENE_PATH);
    if (timed) run_course_ = course->id;
    // visit_scene_ still holds the old room's id, which stops follow_scene from switching the
    // visit back while that room is current.
    if (other_course) change_visit(course);
    return timed;
}

const CourseInfo* ProgressKeeper::locate(const Node& thing, RoomThing* where) const {
    SceneTree* tree = get_tree();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (!scene || !scene->is_ancestor_of(&thing)) return nullptr;
    *where = {tree->current_scene_path(), scene->get_path_to(&thing).to_string()};
    return list_->course_of_room(where->room);
}

void ProgressKeeper::collect_shine(const Node& thing) {
    follow_scene();
    RoomThing where;
    const CourseInfo* course = locate(thing, &where);
    if (!course) return;
    CourseProgress& c = progress_.course(course->id);
    c.shines.insert(where);
    c.best_coins = std::max(c.best_coins, visit_coins());
    const Singleton* s = Singleton::of(*this);
    const SpeedrunTimer* timer = s ? s->timer() : nullptr;
    // run_course_ keeps the course of the last timed start, so a shine taken in another course
    // while that timer runs sets no best time there. With no best yet, value_or makes 900 frames
    // the best; a later 1000 leaves it at 900.
    if (timer && timer->running && run_course_ == course->id && timer->frames > 0) {
        c.best_time_frames = std::min(c.best_time_frames.value_or(timer->frames), timer->frames);
    }
    changed();
}

void ProgressKeeper::collect_red_coin(const Node& thing) {
    follow_scene();
    RoomThing where;
    const CourseInfo* course = locate(thing, &where);
    if (!course) return;
    progress_.course(course->id).red_coins.insert(where);
    changed();
}

void ProgressKeeper::changed() {
    // Comes before the save, so courses opened by this shine are in the same write.
    progress_.open_reached(*list_);
    save_now();
}

std::pair<std::string, Vector2> ProgressKeeper::after_shine() const {
    const std::string lobby = lobby_scene();
    if (const CourseInfo* course = current_course(); course && !lobby.empty()) return {lobby, course->lobby_spot};
    return {TITLE_SCENE, Vector2(0, 0)};
}

std::optional<std::pair<std::string, Vector2>> ProgressKeeper::leave_course() const {
    const std::string lobby = lobby_scene();
    const CourseInfo* course = current_course();
    if (!course || lobby.empty()) return std::nullopt;
    return std::make_pair(lobby, course->lobby_spot);
}

void ProgressKeeper::new_game() {
    progress_ = GameProgress();
    progress_.open_reached(*list_);
    // Cleared directly, because change_visit would write the old visit's coins into the new
    // progress.
    visit_course_.clear();
    visit_scene_ = ObjectId();
    run_course_.clear();
    // Written even when the file held nothing more: the player asked for a clean start.
    write();
}

bool ProgressKeeper::save_now() { return progress_ == written_ || write(); }

bool ProgressKeeper::write() {
    // Returns before written_ is touched, so the unsaved difference remains for a save made after
    // writes are enabled.
    if (!writes_enabled) return true;
    std::string error;
    written_ = progress_;
    if (!write_user_file(PATH, progress_.to_text(), &error)) {
        log_error(std::string(PATH) + ": could not save the progress: " + error);
        return false;
    }
    return true;
}

}  // namespace pello

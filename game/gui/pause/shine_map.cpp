/*
 * Builds the course entries of the pause menu's map page and scrolls them. _process drives it:
 * when the page comes into view or the language changes, refresh throws the old entries away and
 * makes new ones, either one full entry for the course the player is in or a summary line per
 * course. stack_entries then places them and sets max_height, which bounds target_scroll and
 * scales the scroll handle, so it has to run before either is worked out. The scroll position
 * itself is the list's top margin, 0 at the start and negative further down.
 */
#include "game/gui/pause/shine_map.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/render/render_server.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/progress_keeper.h"
#include "game/gui/pause/course_contents.h"
#include "game/gui/pause/map_course.h"

namespace pello {

namespace {

// Moves the control's top edge to `top`, keeping its height.
void set_top(Control& c, double top) {
    // The height must be read before the top margin changes, as it is the difference of the two
    // margins.
    const real_t height = c.get_margin(Control::SIDE_BOTTOM) - c.get_margin(Control::SIDE_TOP);
    c.set_margin(Control::SIDE_TOP, real_t(top));
    c.set_margin(Control::SIDE_BOTTOM, real_t(top) + height);
}

}  // namespace

void ShineMap::bind(ClassBinder<ShineMap>& b) {
    b.field("target_scroll", &ShineMap::target_scroll, PropertyUsage::NONE)
        .field("max_height", &ShineMap::max_height, PropertyUsage::NONE)
        .property_read_only("shown_course",
                            [](const ShineMap& m) { return m.shown_course_ ? m.shown_course_->id : std::string(); })
        .method("refresh", &ShineMap::refresh)
        .method("refresh_scroll", &ShineMap::refresh_scroll);
}

Control* ShineMap::courses() const { return object_cast<Control>(get_node_or_null("Courses")); }
Control* ShineMap::scroll() const { return object_cast<Control>(get_node_or_null("Scroll")); }

std::vector<MapCourse*> ShineMap::entries() const {
    std::vector<MapCourse*> out;
    if (Control* list = courses()) {
        for (Node* child : list->get_children()) {
            if (auto* entry = object_cast<MapCourse>(child)) out.push_back(entry);
        }
    }
    return out;
}

// Returns null, after logging why, when the scene does not load or its root has another type. The
// caller must have checked that courses() exists.
MapCourse* ShineMap::add_entry(const std::string& name) {
    std::string error;
    std::unique_ptr<Node> made = load_scene(ENTRY_SCENE, ResourceCache::get(), &error);
    auto* entry = object_cast<MapCourse>(made.get());
    if (!entry) {
        log_error("ShineMap: " + (made ? std::string(ENTRY_SCENE) + ": the root is not a MapCourse" : error));
        return nullptr;
    }
    entry->set_name(name);
    // Ownership passes from the Node pointer to a MapCourse one, which add_child takes over.
    made.release();
    return courses()->add_child(std::unique_ptr<MapCourse>(entry));
}

void ShineMap::refresh() {
    Control* list = courses();
    SceneTree* tree = get_tree();
    if (!list || !tree) return;
    // Loops over a copy, because remove_child changes the list of children.
    for (Node* child : std::vector<Node*>(list->get_children())) list->remove_child(child);
    shown_locale_ = tree->service<TranslationServer>().get_locale();

    const ProgressKeeper* keeper = ProgressKeeper::of(*this);
    const CourseList& all = keeper ? keeper->courses() : CourseList::get();
    // Stands in when there is no keeper; static, so that the reference below stays valid.
    static const GameProgress nothing;
    const GameProgress& progress = keeper ? keeper->progress() : nothing;
    const std::string& room = tree->current_scene_path();
    shown_course_ = all.course_of_room(room);

    if (shown_course_) {
        if (MapCourse* entry = add_entry(shown_course_->id)) {
            entry->show_detail(*shown_course_, progress.find(shown_course_->id), CourseContents::of(*shown_course_),
                               room);
        }
    } else {
        const int collected = progress.shine_total();
        for (const CourseInfo& course : all.courses) {
            MapCourse* entry = add_entry(course.id);
            // Every entry comes from the same scene, so one failure ends the loop instead of
            // logging once per course.
            if (!entry) break;
            const bool open = keeper ? keeper->is_open(course) : course.shines_to_open <= collected;
            entry->show_summary(course, progress.find(course.id), open,
                                int(CourseContents::of(course).red_coins.size()), collected);
        }
    }
    stack_entries();
    // The new list may be shorter than the old one, so an earlier target could lie past its end.
    target_scroll = std::clamp(target_scroll, -max_height, 0.0);
}

// Entries 40 and 60 high get the spans 0 to 40 and 40 to 100, and max_height becomes 100. The
// list's top is left alone, which keeps the scroll position.
void ShineMap::stack_entries() {
    Control* list = courses();
    if (!list) return;
    double y = 0;
    for (MapCourse* entry : entries()) {
        entry->set_margin(SIDE_TOP, real_t(y));
        y += entry->entry_height();
        entry->set_margin(SIDE_BOTTOM, real_t(y));
    }
    max_height = y;
    const double top = list->get_margin(SIDE_TOP);
    list->set_margin(SIDE_BOTTOM, real_t(top + y));
}

void ShineMap::_process(double /*delta*/) {
    SceneTree* tree = get_tree();
    Control* list = courses();
    if (!tree || !list) return;
    const bool visible = is_visible_in_tree();
    if (visible && (!was_visible_ || tree->service<TranslationServer>().get_locale() != shown_locale_)) refresh();
    was_visible_ = visible;
    stack_entries();
    const Input& input = tree->get_input();
    const double top = list->get_margin(SIDE_TOP);
    // Steps count from where the list is now, not from the previous target.
    if (input.is_action_just_released("scroll_down")) target_scroll = std::max(top - SCROLL_STEP, -max_height);
    if (input.is_action_just_released("scroll_up")) target_scroll = std::min(top + SCROLL_STEP, 0.0);
    // Each call covers half of the remaining distance: from 0 towards -40 the top goes to -20,
    // -30, -35.
    set_top(*list, top + (target_scroll - top) * 0.5);
    refresh_scroll();
}

void ShineMap::refresh_scroll() {
    Control* list = courses();
    Control* handle = scroll();
    SceneTree* tree = get_tree();
    if (!list || !handle || !tree) return;
    // The track is measured in interface pixels, like the handle it carries: measured in
    // window pixels it would run off the page at any interface scale above 1.
    GuiRoot* gui = get_gui();
    const double height = gui ? gui->get_ui_size().y : tree->service<RenderServer>().get_view_size().y;
    // Runs from 0 to -1, since the top is negative; an empty list gives 0 instead of dividing by
    // zero. With a top of -100 and a max_height of 400 it is -0.25, which puts the handle a
    // quarter of the way down its track.
    const double share = max_height > 0 ? list->get_margin(SIDE_TOP) / max_height : 0;
    set_top(*handle, 1 - share * (height - TRACK_TOP - TRACK_BOTTOM));
}

}  // namespace pello

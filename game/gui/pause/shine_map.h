#pragma once
// ShineMap: the pause menu's map page. Each time the page opens it lays out what the player
// has done, from the course list and the saved progress: in a room of a course, that course
// in full (MapCourse::show_detail); in the lobby or any room of no course, a line for every
// course. The list scrolls by steps of the "scroll_up" / "scroll_down" actions, eased, with a
// handle showing where it stands; it scrolls as far as its own height.

#include <string>

#include "engine/ui/control.h"

namespace pello {

struct CourseInfo;
class MapCourse;

class ShineMap : public Control {
    PELLO_CLASS(ShineMap, Control)
public:
    // The scene of one course's entry.
    static constexpr const char* ENTRY_SCENE = "gui/pause/map_course";
    static constexpr double SCROLL_STEP = 20;
    // Interface pixels above and below the handle's track.
    static constexpr double TRACK_TOP = 54;
    static constexpr double TRACK_BOTTOM = 51;

    static void bind(ClassBinder<ShineMap>& b);

    // Makes the entries anew for the room the player is in and the progress as it is now.
    void refresh();
    // Places the scroll handle for the list's position.
    void refresh_scroll();

    // The course shown in full; null while the page lists every course.
    const CourseInfo* shown_course() const { return shown_course_; }
    // The entries, in order.
    std::vector<MapCourse*> entries() const;

    // How far the list scrolls: the height of its entries together.
    double max_height = 0;
    double target_scroll = 0;

protected:
    void _process(double delta) override;

private:
    Control* courses() const;
    Control* scroll() const;
    MapCourse* add_entry(const std::string& name);
    // Puts the entries one under the other; the list is as tall as they are.
    void stack_entries();

    const CourseInfo* shown_course_ = nullptr;
    bool was_visible_ = false;
    std::string shown_locale_;
};

}  // namespace pello

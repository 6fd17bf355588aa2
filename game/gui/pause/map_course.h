#pragma once
// MapCourse: one course on the pause menu's map page, made by ShineMap from the entry scene
// (data/gui/pause/map_course.scene) and filled from the course list and the player's progress.
//
// In a room of the course the entry shows it in full (show_detail): the course's name and best
// time, its rooms (the one the player is in picked out), each of its shines by name, lit when
// collected, one red-coin icon per red coin in its rooms, lit when collected, and the nozzles
// its boxes give. Elsewhere each course gets a line of its own (show_summary): name, best
// time, shines and red coins collected, or the shines still needed to open it.
//
// The shine rows and the coin cells are named by what they show and their place in the
// course's order ("Collected1", "Missing2", ...). On a wide window the coins lie in rows of
// six; on a narrow one they stack in two columns.

#include <string>
#include <string_view>

#include "engine/ui/control.h"

namespace pello {

class Label;
struct CourseContents;
struct CourseInfo;
struct CourseProgress;

class MapCourse : public Control {
    PELLO_CLASS(MapCourse, Control)
public:
    // Width over height above which the wide layout is used.
    static constexpr double WIDE_ASPECT = 1.474;
    // Interface pixels: a summary line's height, a shine row's, a red coin's cell, the gap
    // under the last part of a full entry.
    static constexpr double SUMMARY_HEIGHT = 40;
    static constexpr double SHINE_ROW = 16;
    static constexpr double COIN_CELL = 18;
    static constexpr double BOTTOM_GAP = 8;
    // The red coins' heading above their grid, and the nozzles' row below the shines.
    static constexpr double COIN_HEADING = 18;
    static constexpr double NOZZLE_GAP = 12;
    // Between two room names.
    static constexpr int ROOM_GAP = 16;
    // Icons of what is not collected yet are drawn as dim shapes.
    static constexpr float MISSING_ALPHA = 0.3f;

    static void bind(ClassBinder<MapCourse>& b);

    // The whole course, for a player in one of its rooms (`current_room`, a scene path).
    void show_detail(const CourseInfo& course, const CourseProgress* done, const CourseContents& contents,
                     std::string_view current_room);
    // One line for the course: `open` says whether its door opens, `red_total` is how many
    // red coins its rooms hold and `collected` how many shines the whole game has.
    void show_summary(const CourseInfo& course, const CourseProgress* done, bool open, int red_total, int collected);

    // The entry's height as laid out by the last show_*.
    double entry_height() const { return entry_height_; }

    // Picks the layout for the current window.
    void resize();
    // The same for a window of `width` x `height` pixels (nothing for a zero height).
    void layout_for(double width, double height);

    // "1:28.683", or "-" for no time.
    static std::string time_text(const CourseProgress* done);
    // Listed shines of `course` that `done` holds.
    static int shines_collected(const CourseInfo& course, const CourseProgress* done);

protected:
    void _ready() override;

private:
    std::string tr(std::string_view key) const;
    Label* label(const char* path) const;
    void set_text(const char* path, const std::string& text);
    void show_part(const char* path, bool shown);
    void fill_rooms(const CourseInfo& course, std::string_view current_room);
    void fill_shines(const CourseInfo& course, const CourseProgress* done);
    void fill_coins(const CourseProgress* done, const CourseContents& contents);
    void fill_nozzles(const CourseContents& contents);
    // The bottom of the full entry's lowest part.
    void measure_detail();

    bool detailed_ = false;
    int coin_count_ = 0;
    double entry_height_ = SUMMARY_HEIGHT;
};

}  // namespace pello

#pragma once
// GameProgress: what the player has achieved, as user://progress.json holds it
// (docs/courses.md): per course whether it is open, the shines and red coins collected, the
// best coin count of a visit and the best time. Plain data with its JSON form; ProgressKeeper
// decides when it changes and when it is written.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/io/json.h"
#include "game/classes/global/course_list.h"

namespace pello {

struct CourseProgress {
    bool open = false;
    std::set<RoomThing> shines;
    std::set<RoomThing> red_coins;
    int best_coins = 0;
    // Physics steps, as the speedrun timer counts them.
    std::optional<int> best_time_frames;

    bool operator==(const CourseProgress&) const = default;
};

struct GameProgress {
    static constexpr int VERSION = 1;

    // By course id; ids the course list no longer has are kept.
    std::map<std::string, CourseProgress> courses;

    // The entry of a course (made when missing).
    CourseProgress& course(const std::string& id) { return courses[id]; }
    const CourseProgress* find(std::string_view id) const;
    int shine_total() const;
    // Opens every course of `list` whose shines_to_open the shines collected reach; true when
    // one opened.
    bool open_reached(const CourseList& list);

    Json to_json() const;
    std::string to_text() const;
    // What of `doc` reads; each value that does not is skipped and named in `problems`
    // ("source: courses.ID.KEY: ..."), one line each.
    static GameProgress from_json(const Json& doc, std::string_view source, std::string* problems);

    bool operator==(const GameProgress&) const = default;
};

}  // namespace pello

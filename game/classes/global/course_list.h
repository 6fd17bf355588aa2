#pragma once
// CourseList: the courses of the world as the data file data/scenes/levels/courses.json gives
// them (docs/courses.md): each course's id, name, rooms, shines and the shines that open it,
// and the lobby the courses are left to. It is read once, the first time it is asked for
// (CourseList::get), and is plain data from then on.
//
// A room belongs to the course whose folder holds it. A shine is known by its room's scene
// path and its node path in that room, so room authors only give their shines unique names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"

namespace pello {

// A thing placed in a room: the room's scene path and the node's path below the room's root.
struct RoomThing {
    std::string room;
    std::string node;
    bool operator==(const RoomThing&) const = default;
    auto operator<=>(const RoomThing&) const = default;
};

struct CourseRoom {
    std::string scene;
    std::string name;  // translation key
};

struct CourseShine {
    RoomThing where;
    std::string name;  // translation key
};

struct CourseInfo {
    std::string id;
    std::string name;  // translation key
    std::string folder;
    std::string first_room;
    std::optional<Vector2> start;  // where the player appears in first_room, else the room's own place
    Vector2 lobby_spot;            // where the player stands in the lobby after leaving the course
    int shines_to_open = 0;
    std::vector<CourseRoom> rooms;
    std::vector<CourseShine> shines;

    bool holds_room(std::string_view scene) const;
};

class CourseList {
public:
    static constexpr const char* PATH = "res://scenes/levels/courses.json";

    // The list read from PATH on first use; a file that does not read gives an empty list and
    // one error in the log naming the file and the place.
    static const CourseList& get();

    // Reads a course list; false with `error` ("file:line:column: ..." or "file: course N:
    // ...") when it cannot be used. Courses with a problem are left out, the rest kept.
    bool read(std::string_view path, std::string* error);
    bool read_text(std::string_view text, std::string_view source, std::string* error);

    const CourseInfo* find(std::string_view id) const;
    // The course holding the room `scene`; null for a room of no course (the lobby, tests).
    const CourseInfo* course_of_room(std::string_view scene) const;
    // The first course, whose shine finishes the tutorial; null for an empty list.
    const CourseInfo* tutorial() const { return courses.empty() ? nullptr : &courses.front(); }

    std::string lobby;
    std::vector<CourseInfo> courses;
};

}  // namespace pello

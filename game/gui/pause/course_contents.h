#pragma once
// CourseContents: what the rooms of a course hold that the pause menu's map counts: every red
// coin (by room and node path, the way the progress file names a collected one) and the
// nozzles its Aquapak boxes give. It is read from the room files themselves, so a room author
// adds a red coin or a box and the map counts it; nothing about it is written twice.
//
// A room is read the first time a map asks for it and remembered for the rest of the run
// (the files do not change while the game runs). A room whose file is missing or does not
// load counts as empty, with the reason in the log once.

#include <set>
#include <string>
#include <vector>

#include "game/classes/global/course_list.h"

namespace pello {

class Node;

struct CourseContents {
    std::vector<RoomThing> red_coins;  // in the order of the course's rooms, then tree order
    std::set<int> nozzles;             // the Aquapak boxes' nozzles (1 hover, 2 rocket, 3 turbo)

    // The contents of `course`'s rooms (as the course list names them).
    static CourseContents of(const CourseInfo& course);
    // What one room holds, from its scene tree `room` (not in any tree) found at `scene`.
    static CourseContents of_room(const Node& room, const std::string& scene);
};

}  // namespace pello

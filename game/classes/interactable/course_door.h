#pragma once
// CourseDoor: a lobby door into a course of the course list (CourseList). It leads to the
// course's first room and shows, on the plaque above it, the course's name and how many of
// its shines are collected. While the course is locked (fewer shines collected in all than it
// needs) or its rooms are not built yet, the door stays shut, a padlock hangs on it and the
// plaque says why.
//
// Parts, found by name and optional: the labels `Name` and `Count`, the `ShineIcon` beside the
// count and the `Lock` picture.

#include <string>

#include "game/classes/interactable/door.h"

namespace pello {

struct CourseInfo;
class ProgressKeeper;

class CourseDoor : public Door {
    PELLO_CLASS(CourseDoor, Door)
public:
    static void bind(ClassBinder<CourseDoor>& b);

    bool _state_check(PlayerCharacter& body) override;

    // Whether the door opens now.
    bool is_open() const;
    // What the plaque's second line says now (translated).
    std::string count_text() const;

    // The course's id in the course list.
    std::string course;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    const CourseInfo* info() const;
    bool built() const;
    std::string translated(const std::string& key) const;
};

}  // namespace pello

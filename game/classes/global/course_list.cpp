/*
 * Turns the JSON course file into CourseInfo records and answers look-ups on them. get() runs
 * read() once, read() loads the file for read_text(), and read_text() hands each entry to
 * read_course(), which pulls the fields out through a CourseReader. A fault in one course does not
 * stop the others: that course is dropped, and the messages are joined into a single error. The
 * look-ups return pointers into `courses`, which hold only while that list is unchanged.
 */
#include "game/classes/global/course_list.h"

#include "engine/core/log.h"
#include "engine/io/file_access.h"
#include "engine/io/json.h"

namespace pello {

namespace {

// The reader of one course; `problem` names what is wrong, and the course is then left out.
class CourseReader {
public:
    explicit CourseReader(const Json& j) : j_(j) {}

    // An optional key may be absent, but if present it must still be a non-empty text.
    std::string text(const char* key, bool required = true) {
        auto it = j_.find(key);
        if (it == j_.end()) {
            if (required) fail(std::string("no \"") + key + "\"");
            return {};
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            fail(std::string("\"") + key + "\" is not a non-empty text");
            return {};
        }
        return it->get<std::string>();
    }
    std::optional<Vector2> point(const char* key, bool required) {
        auto it = j_.find(key);
        if (it == j_.end()) {
            if (required) fail(std::string("no \"") + key + "\"");
            return std::nullopt;
        }
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            fail(std::string("\"") + key + "\" is not [x, y]");
            return std::nullopt;
        }
        return Vector2((*it)[0].get<double>(), (*it)[1].get<double>());
    }
    // A missing key counts as 0. A value written as 3.0 is refused, because the parser keeps it as
    // a floating-point number.
    int count(const char* key) {
        auto it = j_.find(key);
        if (it == j_.end()) return 0;
        if (!it->is_number_integer() || it->get<int>() < 0) {
            fail(std::string("\"") + key + "\" is not a whole number of 0 or more");
            return 0;
        }
        return it->get<int>();
    }
    // Null means either absent, which is allowed, or not a list, which is noted as a fault. The
    // pointer refers into the parsed document and must not outlive it.
    const Json* list(const char* key) {
        auto it = j_.find(key);
        if (it == j_.end()) return nullptr;
        if (!it->is_array()) {
            fail(std::string("\"") + key + "\" is not a list");
            return nullptr;
        }
        return &*it;
    }
    // Keeps the first fault only, so later ones that follow from it do not hide the cause.
    void fail(std::string what) {
        if (problem.empty()) problem = std::move(what);
    }

    std::string problem;

private:
    // Held by reference: the value must outlive the reader.
    const Json& j_;
};

// Reads on after a fault, since the reader hands back harmless defaults, and decides at the end
// whether the course is kept.
std::optional<CourseInfo> read_course(const Json& j, std::string* problem) {
    if (!j.is_object()) {
        *problem = "is not an object";
        return std::nullopt;
    }
    CourseReader r(j);
    CourseInfo c;
    c.id = r.text("id");
    c.name = r.text("name");
    c.folder = r.text("folder");
    c.first_room = r.text("first_room");
    c.start = r.point("start", false);
    c.lobby_spot = r.point("lobby_spot", true).value_or(Vector2());
    c.shines_to_open = r.count("shines_to_open");
    if (const Json* rooms = r.list("rooms")) {
        for (const Json& room : *rooms) {
            CourseReader rr(room);
            // A room that is not an object skips both texts, so its fault is reported as that and
            // not as a missing key.
            CourseRoom entry{room.is_object() ? rr.text("scene") : "", room.is_object() ? rr.text("name") : ""};
            if (!room.is_object()) rr.fail("is not an object");
            if (!rr.problem.empty()) r.fail("room " + std::to_string(c.rooms.size() + 1) + ": " + rr.problem);
            // Faulty rooms are added too, which keeps the numbers in messages right: the third
            // room always reports as "room 3". The whole course is refused later anyway.
            c.rooms.push_back(std::move(entry));
        }
    }
    if (const Json* shines = r.list("shines")) {
        for (const Json& shine : *shines) {
            CourseReader sr(shine);
            CourseShine entry;
            if (shine.is_object()) {
                // Only a shine's name may be left out; its room and node identify it.
                entry = {{sr.text("room"), sr.text("node")}, sr.text("name", false)};
            } else {
                sr.fail("is not an object");
            }
            if (!sr.problem.empty()) r.fail("shine " + std::to_string(c.shines.size() + 1) + ": " + sr.problem);
            c.shines.push_back(std::move(entry));
        }
    }
    if (r.problem.empty() && !c.holds_room(c.first_room)) r.fail("\"first_room\" is not in \"folder\"");
    if (!r.problem.empty()) {
        *problem = r.problem;
        return std::nullopt;
    }
    return c;
}

}  // namespace

// The character after the folder must be a slash, so "levels/beach" holds "levels/beach/a.tscn"
// but not "levels/beach2/a.tscn". The length test keeps that index in range, and a folder given
// with a trailing slash would not match ordinary paths.
bool CourseInfo::holds_room(std::string_view scene) const {
    return !folder.empty() && scene.size() > folder.size() && scene.substr(0, folder.size()) == folder &&
           scene[folder.size()] == '/';
}

const CourseList& CourseList::get() {
    // A function-local static, so the file is read at the first call and the result, complete or
    // partial, is kept for the rest of the run.
    static const CourseList list = [] {
        CourseList l;
        std::string error;
        if (!l.read(PATH, &error)) log_error(error);
        return l;
    }();
    return list;
}

bool CourseList::read(std::string_view path, std::string* error) {
    std::optional<std::string> text = read_file(path, error);
    if (!text) {
        if (error) *error = std::string(path) + ": " + *error;
        return false;
    }
    return read_text(*text, path, error);
}

bool CourseList::read_text(std::string_view text, std::string_view source, std::string* error) {
    // Emptied before parsing, so a text that fails to parse leaves no courses from an earlier
    // read.
    courses.clear();
    std::optional<Json> doc = parse_json(text, source, error);
    if (!doc) return false;
    if (!doc->is_object() || !doc->contains("courses") || !(*doc)["courses"].is_array()) {
        if (error) *error = std::string(source) + ": no list of \"courses\"";
        return false;
    }
    if (auto it = doc->find("lobby"); it != doc->end() && it->is_string()) lobby = it->get<std::string>();
    std::string problems;
    int index = 0;
    for (const Json& entry : (*doc)["courses"]) {
        // Counts refused entries as well, so the number in a message is the entry's place in the
        // file.
        ++index;
        std::string problem;
        std::optional<CourseInfo> course = read_course(entry, &problem);
        // Compares with the courses accepted so far: the first user of an id stays and later ones
        // are dropped.
        if (course && find(course->id)) problem = "the id \"" + course->id + "\" is used twice";
        if (!problem.empty()) {
            problems += (problems.empty() ? "" : "\n") + std::string(source) + ": course " + std::to_string(index) +
                        ": " + problem;
            continue;
        }
        courses.push_back(std::move(*course));
    }
    if (lobby.empty()) problems += (problems.empty() ? "" : "\n") + std::string(source) + ": no \"lobby\"";
    // Also clears `error` on success. A false result can still come with usable courses in the
    // list.
    if (error) *error = problems;
    return problems.empty();
}

const CourseInfo* CourseList::find(std::string_view id) const {
    for (const CourseInfo& c : courses) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// If one course's folder lies inside another's, the course listed first wins.
const CourseInfo* CourseList::course_of_room(std::string_view scene) const {
    for (const CourseInfo& c : courses) {
        if (c.holds_room(scene)) return &c;
    }
    return nullptr;
}

}  // namespace pello

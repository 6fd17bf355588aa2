/*
 * Holds the player's progress per course in memory and turns it into JSON and back. The collected
 * shines drive the rest: shine_total adds them up over the stored courses, and open_reached
 * compares that total with each listed course's threshold to set the open flags. to_text goes
 * through to_json, and from_json reads the same keys, so a key added on one side needs adding on
 * the other. Reading starts from default values and overwrites only what is usable, so one bad
 * value does not cost the player the other courses.
 */
#include "game/classes/global/game_progress.h"

namespace pello {

namespace {

// The list follows the set's own order, so equal sets give the same JSON.
Json things_to_json(const std::set<RoomThing>& things) {
    Json list = Json::array();
    for (const RoomThing& t : things) list.push_back({{"room", t.room}, {"node", t.node}});
    return list;
}

// Reads a list of {"room", "node"}; entries that are not such pairs are named in `problem`.
std::set<RoomThing> things_from_json(const Json& j, std::string* problem) {
    std::set<RoomThing> things;
    if (!j.is_array()) {
        *problem = "is not a list";
        return things;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        const bool good =
            e.is_object() && e.contains("room") && e["room"].is_string() && e.contains("node") && e["node"].is_string();
        if (!good) {
            // Only the first bad entry is named, counted from 1: with the second and fourth
            // broken, the text speaks of entry 2, and the good entries are still kept.
            if (problem->empty()) *problem = "entry " + std::to_string(i + 1) + " is not {\"room\", \"node\"}";
            continue;
        }
        // A pair listed twice is stored once, so a repeated entry cannot raise the shine total.
        things.insert({e["room"].get<std::string>(), e["node"].get<std::string>()});
    }
    return things;
}

}  // namespace

const CourseProgress* GameProgress::find(std::string_view id) const {
    // Unlike course(), a miss adds no entry.
    auto it = courses.find(std::string(id));
    return it == courses.end() ? nullptr : &it->second;
}

int GameProgress::shine_total() const {
    int total = 0;
    for (const auto& [id, c] : courses) total += int(c.shines.size());
    return total;
}

bool GameProgress::open_reached(const CourseList& list) {
    const int shines = shine_total();
    bool opened = false;
    for (const CourseInfo& info : list.courses) {
        // Reaching the threshold exactly is enough: 5 shines open a course that asks for 5. A
        // course below it is skipped, not closed, so one that is already open stays open.
        if (shines < info.shines_to_open) continue;
        CourseProgress& c = course(info.id);
        // Must run before the flag is set. A course that was open already does not count, so a
        // second call with the same shines returns false.
        opened = opened || !c.open;
        c.open = true;
    }
    return opened;
}

Json GameProgress::to_json() const {
    Json doc = {{"version", VERSION}, {"courses", Json::object()}};
    for (const auto& [id, c] : courses) {
        Json entry = {{"open", c.open},
                      {"shines", things_to_json(c.shines)},
                      {"red_coins", things_to_json(c.red_coins)},
                      {"best_coins", c.best_coins}};
        if (c.best_time_frames) entry["best_time_frames"] = *c.best_time_frames;
        doc["courses"][id] = std::move(entry);
    }
    return doc;
}

std::string GameProgress::to_text() const { return to_json().dump(2) + "\n"; }

GameProgress GameProgress::from_json(const Json& doc, std::string_view source, std::string* problems) {
    GameProgress p;
    // Appends without clearing, so text already in `problems` stays above the new lines.
    auto note = [&](const std::string& where, const std::string& what) {
        if (!problems) return;
        if (!problems->empty()) *problems += "\n";
        *problems += std::string(source) + ": " + where + ": " + what;
    };
    if (!doc.is_object()) {
        note("the file", "is not an object");
        return p;
    }
    // A bad version is only noted and the courses are still read. The type test comes before
    // get<int>, which would throw on a text value.
    if (auto v = doc.find("version"); v == doc.end() || !v->is_number_integer() || v->get<int>() > VERSION) {
        note("version", v == doc.end() ? "missing" : "not one this game reads (" + json_excerpt(*v) + ")");
    }
    auto list = doc.find("courses");
    if (list == doc.end() || !list->is_object()) {
        note("courses", "missing or not an object");
        return p;
    }
    for (const auto& [id, j] : list->items()) {
        const std::string where = "courses." + id;
        if (!j.is_object()) {
            note(where, "is not an object");
            continue;
        }
        CourseProgress c;
        // Walks the keys that are present, so an absent key keeps its default without a note while
        // an unknown one is reported.
        for (const auto& [key, value] : j.items()) {
            std::string problem;
            if (key == "open") {
                if (value.is_boolean())
                    c.open = value.get<bool>();
                else
                    problem = "is not true or false";
            } else if (key == "shines") {
                // The good entries come back even when `problem` is set, so the list is stored
                // either way.
                c.shines = things_from_json(value, &problem);
            } else if (key == "red_coins") {
                c.red_coins = things_from_json(value, &problem);
            } else if (key == "best_coins") {
                if (value.is_number_integer() && value.get<int>() >= 0)
                    c.best_coins = value.get<int>();
                else
                    problem = "is not a whole number of 0 or more";
            } else if (key == "best_time_frames") {
                if (value.is_number_integer() && value.get<int>() > 0)
                    c.best_time_frames = value.get<int>();
                else
                    problem = "is not a whole number above 0";
            } else {
                problem = "is not a key this game knows";
            }
            if (!problem.empty()) note(where + "." + key, problem);
        }
        p.courses[id] = std::move(c);
    }
    return p;
}

}  // namespace pello

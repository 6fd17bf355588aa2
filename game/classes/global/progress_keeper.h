#pragma once
// ProgressKeeper: keeps the player's progress (GameProgress) in user://progress.json and
// follows the play to update it. It is the `Progress` child of Singleton.
//
// It reads the file when it enters, before the first frame; a damaged file is set aside by
// the user-file rules (engine/io/user_file.h: renamed with a timestamp, one notice on screen)
// and what read of it kept, so progress is never reset unseen. It writes the file at once when
// a shine or a red coin is collected and whenever the player leaves a course.
//
// A visit is the time spent in the rooms of one course (CourseList). Singleton::warp_to tells
// the keeper of every room change before it happens (room_entering), so a visit ends while
// the coin total still counts it; scenes set without a warp (the first scene, the console's
// tool scenes) are noticed on the next frame. The speedrun timer times a course when it is
// entered at its first room from outside it (the tutorial's first room starts a run by every
// way, as it always has); the shine's time is kept as the course's best time only for a run
// timed in that course.

#include <optional>
#include <string>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/object_id.h"
#include "engine/math/vector2.h"
#include "game/classes/global/game_progress.h"

namespace pello {

class ProgressKeeper : public Node {
    PELLO_CLASS(ProgressKeeper, Node)
public:
    static constexpr const char* PATH = "user://progress.json";
    static constexpr const char* TITLE_SCENE = "scenes/menus/title/title";

    ProgressKeeper();
    static void bind(ClassBinder<ProgressKeeper>& b);

    // The keeper under the Singleton of `node`'s tree; null outside a game tree.
    static ProgressKeeper* of(const Node& node);

    const GameProgress& progress() const { return progress_; }
    const CourseList& courses() const { return *list_; }
    // For tests: another course list (kept by the caller) in place of the game's.
    void use_course_list(const CourseList& list);

    bool is_open(const CourseInfo& course) const;
    // One of the first course's shines is collected: Story goes on in the lobby.
    bool story_done() const;
    // The course whose room is being played; null in the lobby and the menus.
    const CourseInfo* current_course() const;

    // --- What the play tells the keeper ---
    // Before every change of room (from Singleton::warp_to); true when the change starts a
    // timed run of the course entered.
    bool room_entering(const std::string& path);
    // A shine or a red coin was collected; `thing` is its node in the current room.
    void collect_shine(const Node& thing);
    void collect_red_coin(const Node& thing);

    // Where the player goes after a shine's celebration, and where it stands there: the lobby
    // in front of the course's door, or the title from a room of no course.
    std::pair<std::string, Vector2> after_shine() const;
    // Where the pause menu's Leave Level goes from a course: the lobby; none outside a course.
    std::optional<std::pair<std::string, Vector2>> leave_course() const;
    // The lobby room when it exists, else "".
    std::string lobby_scene() const;

    // Forgets all progress and writes the empty file (the title's New Game).
    void new_game();
    // Writes the file now when the progress differs from what it holds.
    bool save_now();
    // Off for runs that must leave the player's files alone (headless runs of the executable).
    bool writes_enabled = true;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;

private:
    // Makes the visit follow the scene now current when it was set without a warp.
    void follow_scene();
    void change_visit(const CourseInfo* course);
    int visit_coins() const;
    // The current room and `thing`'s path in it; the course is null outside a course.
    const CourseInfo* locate(const Node& thing, RoomThing* where) const;
    void changed();
    bool write();

    const CourseList* list_;
    GameProgress progress_;
    GameProgress written_;
    // The visit: its course ("" for none), the coin total when it began and the scene it is in.
    std::string visit_course_;
    int visit_coin_start_ = 0;
    ObjectId visit_scene_;
    // The course the speedrun timer's run started in ("" for none).
    std::string run_course_;
};

}  // namespace pello

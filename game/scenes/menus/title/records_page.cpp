/*
 * Fills a table and a label with the player's records, and guards the wiping of progress behind a
 * yes or no box. refresh() rebuilds both parts from the progress keeper and the level directory,
 * and nothing is cached between calls. The box's visibility is the only record of a pending
 * question: ask_new_game() shows it and answer_new_game() hides it. Child nodes are looked up by
 * name at each use, and a missing one just drops its part of the work.
 */
#include "game/scenes/menus/title/records_page.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_access.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/progress_keeper.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/gui/options/menu_helpers.h"

namespace pello {

namespace {

// The order must match the add_cell calls made per course in refresh(), since cells are added one
// after another with no column number.
constexpr const char* HEADINGS[RecordsPage::COLUMNS] = {"Course", "Shines", "Best time", "Red coins", "Best coins"};

}  // namespace

void RecordsPage::bind(ClassBinder<RecordsPage>& b) {
    b.method("refresh", &RecordsPage::refresh)
        .method("ask_new_game", &RecordsPage::ask_new_game)
        .method("answer_new_game", &RecordsPage::answer_new_game)
        .property_read_only("confirming", [](const RecordsPage& p) { return p.confirming(); });
}

void RecordsPage::_ready() {
    if (Node* button = get_node_or_null("NewGame")) {
        button->connect("pressed", this, [this](const Array&) { ask_new_game(); });
    }
    if (Node* yes = get_node_or_null("Confirm/Yes")) {
        yes->connect("pressed", this, [this](const Array&) { answer_new_game(true); });
    }
    if (Node* no = get_node_or_null("Confirm/No")) {
        no->connect("pressed", this, [this](const Array&) { answer_new_game(false); });
    }
    // Hidden here whatever the scene says, so the page never starts out with the question open.
    if (auto* confirm = object_cast<CanvasItem>(get_node_or_null("Confirm"))) confirm->set_visible(false);
    refresh();
}

std::string RecordsPage::time_text(int frames) {
    // Zero stands for no time as well, which lets refresh() pass 0 for a course that has none.
    if (frames <= 0) return "-";
    // Steps run at 60 a second, so 4530 frames are 75.5 seconds, shown as 1:15.500.
    const auto [main, fraction] = SpeedrunTimer::format_time(frames / 60.0);
    return main + fraction;
}

std::vector<std::string> RecordsPage::saved_levels() {
    std::vector<std::string> names;
    const auto entries = list_dir(LEVELS_DIR);
    // A directory that cannot be listed counts as holding no levels, and refresh() then shows the
    // hint to build one.
    if (!entries) return names;
    for (const DirEntry& e : *entries) {
        const std::string& n = e.name;
        // The length test comes before substr, where size() - 4 would wrap round on a shorter
        // name. It also demands at least one character before the extension: "a.lvl" passes and
        // becomes "a".
        if (e.is_dir || n.empty() || n[0] == '.' || n.size() <= 4 || n.substr(n.size() - 4) != ".lvl") continue;
        names.push_back(n.substr(0, n.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Headings and course names are translated by the label itself; numbers, times and dashes are
// passed with translate off.
void RecordsPage::add_cell(Control& table, const std::string& text, bool translate) {
    auto* label = table.add_child<Label>();
    label->set_auto_translate(translate);
    label->set_text(text);
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void RecordsPage::refresh() {
    auto* table = object_cast<Control>(get_node_or_null("Table"));
    const ProgressKeeper* keeper = ProgressKeeper::of(*this);
    // Without the grid or the keeper the table is left as it was, while the levels label below is
    // still brought up to date.
    if (table && keeper) {
        table->add_theme_constant_override("h_separation", COLUMN_GAP);
        // Gone at once, so the grid lays out the new rows only.
        for (Node* child : std::vector<Node*>(table->get_children())) table->remove_child(child);
        for (const char* heading : HEADINGS) add_cell(*table, heading, true);
        for (const CourseInfo& course : keeper->courses().courses) {
            // Null for a course with no saved progress; the cells below then show 0, or a dash for
            // the time.
            const CourseProgress* done = keeper->progress().find(course.id);
            add_cell(*table, course.name, true);
            std::string shines = std::to_string(done ? done->shines.size() : 0);
            // The total is added only when the course lists its shines: 3 found of 8 reads "3 /
            // 8", and with an empty list just "3".
            if (!course.shines.empty()) shines += " / " + std::to_string(course.shines.size());
            // A course that is not open shows a dash here, whatever count was worked out above.
            add_cell(*table, keeper->is_open(course) ? shines : "-", false);
            add_cell(*table, time_text(done && done->best_time_frames ? *done->best_time_frames : 0), false);
            add_cell(*table, std::to_string(done ? done->red_coins.size() : 0), false);
            add_cell(*table, std::to_string(done ? done->best_coins : 0), false);
        }
    }
    if (auto* levels = object_cast<Label>(get_node_or_null("Levels"))) {
        const std::vector<std::string> names = saved_levels();
        SceneTree* tree = get_tree();
        auto tr = [tree](const char* key) {
            // Outside the tree there is no translation service to ask, so the English key itself
            // is shown.
            return tree ? tree->service<TranslationServer>().translate(key) : std::string(key);
        };
        std::string text = tr("Your levels:") + " ";
        if (names.empty()) text += tr("none saved yet. Build one in the Level Designer!");
        for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
        // The text is already translated piece by piece and holds the player's own level names, so
        // the label must not look it up again.
        levels->set_auto_translate(false);
        levels->set_text(text);
    }
}

bool RecordsPage::confirming() const {
    auto* confirm = object_cast<CanvasItem>(get_node_or_null("Confirm"));
    return confirm && confirm->is_visible();
}

void RecordsPage::ask_new_game() {
    auto* confirm = object_cast<Control>(get_node_or_null("Confirm"));
    if (!confirm) return;
    play_interface_sound(*this, "Confirm");
    confirm->set_visible(true);
    // The safe answer has the focus, so a second press of accept changes nothing.
    if (auto* no = object_cast<Control>(get_node_or_null("Confirm/No"))) no->grab_focus();
}

// Closes the box on either answer. The focus goes back to the New Game button at the end, as the
// button that held it has just been hidden.
void RecordsPage::answer_new_game(bool yes) {
    auto* confirm = object_cast<Control>(get_node_or_null("Confirm"));
    if (confirm) confirm->set_visible(false);
    if (yes) {
        if (ProgressKeeper* keeper = ProgressKeeper::of(*this)) keeper->new_game();
        // Must follow new_game(), or the table would go on showing the old progress.
        refresh();
    }
    play_interface_sound(*this, yes ? "Confirm" : "Back");
    if (auto* button = object_cast<Control>(get_node_or_null("NewGame"))) button->grab_focus();
}

}  // namespace pello

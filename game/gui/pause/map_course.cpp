/*
 * Fills one course's entry on the pause map, either in full or as a short summary, and works out
 * how tall the entry is. show_detail() fills the lists from the course, the player's progress and
 * the room contents, then calls resize(), which passes the window size to layout_for() and so on
 * to measure_detail(). show_summary() hides the lists and uses a fixed height. detailed_ records
 * which form is showing, so a later window resize measures only the full one. Child nodes are
 * looked up by path, and a part the scene lacks is skipped.
 */
#include "game/gui/pause/map_course.h"

#include <algorithm>

#include "engine/core/class_binder.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/render_server.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/translation_server.h"
#include "game/classes/global/course_list.h"
#include "game/classes/global/game_progress.h"
#include "game/classes/global/speedrun_timer.h"
#include "game/gui/hud/hud_sprite.h"
#include "game/gui/pause/course_contents.h"

namespace pello {

namespace {

constexpr const char* ICONS = "res://gui/hud/icons.frames.json";
// The room the player is in, in the palette's gold.
const Color HERE(1.0f, 0.827f, 0.373f, 1);
const Color MISSING(1, 1, 1, MapCourse::MISSING_ALPHA);
// The nozzle icons of AquapakGroup, by nozzle number.
constexpr const char* NOZZLE_ICONS[] = {"", "Hover", "Rocket", "Turbo"};

// An unlit icon is drawn faded rather than left out, so missing things keep their place in the
// list.
std::unique_ptr<HudSprite> icon(const char* animation, Vector2 at, bool lit) {
    auto sprite = std::make_unique<HudSprite>();
    sprite->set_name("Icon");
    sprite->set_frames_path(ICONS);
    sprite->set_animation(animation);
    sprite->set_position(at);
    if (!lit) sprite->set_modulate(MISSING);
    return sprite;
}

// The loop runs over a copy of the child list because remove_child() changes the original. A null
// parent is accepted, which lets callers clear first and check afterwards.
void clear(Node* parent) {
    if (!parent) return;
    // Gone at once, so a container lays out the new children only.
    for (Node* child : std::vector<Node*>(parent->get_children())) parent->remove_child(child);
}

// Callers pass text that has already been through tr(); with automatic translation left on, the
// result would be looked up again as if it were a key.
std::unique_ptr<Label> plain_label(std::string text) {
    auto label = std::make_unique<Label>(std::move(text));
    label->set_auto_translate(false);
    label->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return label;
}

}  // namespace

void MapCourse::bind(ClassBinder<MapCourse>& b) {
    b.property_read_only("detailed", [](const MapCourse& c) { return c.detailed_; })
        .property_read_only("entry_height", &MapCourse::entry_height)
        .method("resize", &MapCourse::resize)
        .method("layout_for", &MapCourse::layout_for);
}

// The signal only reports later changes, so the first layout is asked for directly.
void MapCourse::_ready() {
    connect("resized", this, [this](const Array&) { resize(); });
    resize();
}

// Outside a tree there is no translation service to ask, and the key itself is returned.
std::string MapCourse::tr(std::string_view key) const {
    SceneTree* tree = get_tree();
    return tree ? tree->service<TranslationServer>().translate(key) : std::string(key);
}

Label* MapCourse::label(const char* path) const { return object_cast<Label>(get_node_or_null(path)); }

// The texts set here are already translated and often joined with numbers, so the label must not
// treat them as keys.
void MapCourse::set_text(const char* path, const std::string& text) {
    if (Label* l = label(path)) {
        l->set_auto_translate(false);
        l->set_text(text);
    }
}

void MapCourse::show_part(const char* path, bool shown) {
    if (auto* part = object_cast<CanvasItem>(get_node_or_null(path))) part->set_visible(shown);
}

// No progress, no recorded time and a count of zero or less all show "-". Frames count at 60 a
// second: 5400 frames reach format_time() as 90.0 seconds.
std::string MapCourse::time_text(const CourseProgress* done) {
    if (!done || !done->best_time_frames || *done->best_time_frames <= 0) return "-";
    const auto [main, fraction] = SpeedrunTimer::format_time(*done->best_time_frames / 60.0);
    return main + fraction;
}

// Counts over the course's own shines rather than the progress record, so the result cannot exceed
// the total shown beside it.
int MapCourse::shines_collected(const CourseInfo& course, const CourseProgress* done) {
    if (!done) return 0;
    return int(std::count_if(course.shines.begin(), course.shines.end(),
                             [&](const CourseShine& s) { return done->shines.count(s.where) > 0; }));
}

// Order matters below: detailed_ must be set before resize() or the entry is not measured, and
// fill_shines() must precede fill_nozzles(), which places its group under the shine rows.
void MapCourse::show_detail(const CourseInfo& course, const CourseProgress* done, const CourseContents& contents,
                            std::string_view current_room) {
    detailed_ = true;
    set_text("Title", tr(course.name));
    set_text("BestTime", tr("Best time") + "  " + time_text(done));
    // Only coins present in the rooms' contents are counted, so the first number never passes the
    // second.
    const int red = done ? int(std::count_if(contents.red_coins.begin(), contents.red_coins.end(),
                                             [&](const RoomThing& c) { return done->red_coins.count(c) > 0; }))
                         : 0;
    set_text("RedCoins",
             tr("Red coins") + "  " + std::to_string(red) + " / " + std::to_string(contents.red_coins.size()));
    set_text("ShineCount", tr("Shines") + "  " + std::to_string(shines_collected(course, done)) + " / " +
                               std::to_string(course.shines.size()));
    // AquapakGroup is missing from this list because fill_nozzles() decides whether it shows.
    for (const char* part : {"Rooms", "ShineCount", "Shines", "RedCoins", "CoinGroup"}) show_part(part, true);
    show_part("Summary", false);
    fill_rooms(course, current_room);
    fill_shines(course, done);
    fill_coins(done, contents);
    fill_nozzles(contents);
    // Comes last because the height depends on the shine rows, the coin count and the nozzle
    // group's margins set above.
    resize();
}

// `red_total` comes from the caller, as no room contents are passed in; the collected figure is
// the size of the progress record's coin set. `collected` is only used for a course that is not
// open.
void MapCourse::show_summary(const CourseInfo& course, const CourseProgress* done, bool open, int red_total,
                             int collected) {
    detailed_ = false;
    set_text("Title", tr(course.name));
    set_text("BestTime", open ? tr("Best time") + "  " + time_text(done) : "");
    std::string summary;
    if (open) {
        summary = tr("Shines") + "  " + std::to_string(shines_collected(course, done)) + " / " +
                  std::to_string(course.shines.size());
        const int red = done ? int(done->red_coins.size()) : 0;
        summary += "      " + tr("Red coins") + "  " + std::to_string(red) + " / " + std::to_string(red_total);
    } else {
        // With 10 shines to open and 7 collected this is 3, giving "Needs 3 shines"; with 9 it is
        // 1 and the singular key is used. The floor of 1 keeps a closed course from asking for
        // zero or fewer.
        const int needed = std::max(course.shines_to_open - collected, 1);
        summary = tr(needed == 1 ? "Needs %s shine" : "Needs %s shines");
        // The number goes in after translation, so each language can place it where its grammar
        // needs it. A translation without "%s" is shown unchanged.
        if (size_t at = summary.find("%s"); at != std::string::npos) summary.replace(at, 2, std::to_string(needed));
    }
    set_text("Summary", summary);
    show_part("Summary", true);
    for (const char* part : {"Rooms", "ShineCount", "Shines", "RedCoins", "CoinGroup", "AquapakGroup"})
        show_part(part, false);
    // With detailed_ false, layout_for() skips measuring, so this height stands until the full
    // form is shown.
    entry_height_ = SUMMARY_HEIGHT;
}

// Rebuilt from scratch on each call, so the highlight follows the player: the room whose scene
// equals `current_room` gets the gold colour and the node name "Here".
void MapCourse::fill_rooms(const CourseInfo& course, std::string_view current_room) {
    auto* rooms = object_cast<Control>(get_node_or_null("Rooms"));
    clear(rooms);
    if (!rooms) return;
    rooms->add_theme_constant_override("separation", ROOM_GAP);
    for (const CourseRoom& room : course.rooms) {
        Label* name = rooms->add_child(plain_label(tr(room.name)));
        if (room.scene == current_room) {
            name->set_name("Here");
            name->add_theme_color_override("font_color", HERE);
        }
    }
}

// Rows keep the course's order and are named by state and a number from 1, such as "Collected1" or
// "Missing2". Without progress every shine counts as missing.
void MapCourse::fill_shines(const CourseInfo& course, const CourseProgress* done) {
    Node* list = get_node_or_null("Shines");
    clear(list);
    if (!list) return;
    for (size_t i = 0; i < course.shines.size(); ++i) {
        const CourseShine& shine = course.shines[i];
        const bool got = done && done->shines.count(shine.where);
        auto row = std::make_unique<Control>();
        row->set_name((got ? "Collected" : "Missing") + std::to_string(i + 1));
        row->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // Rows are placed by hand: row i runs from i to i + 1 times SHINE_ROW, so the list's
        // height is its child count times SHINE_ROW, which fill_nozzles() and measure_detail()
        // rely on.
        row->set_margin(SIDE_TOP, real_t(i * SHINE_ROW));
        row->set_margin(SIDE_BOTTOM, real_t((i + 1) * SHINE_ROW));
        // Anchoring the right side at 1 lets the row follow the width of the list.
        row->set_anchor(SIDE_RIGHT, 1);
        row->add_child(icon("shine", Vector2(8, 8), got));
        Label* name = row->add_child(plain_label(tr(shine.name)));
        name->set_margin(SIDE_LEFT, 20);
        name->set_margin(SIDE_TOP, 1);
        name->set_margin(SIDE_BOTTOM, real_t(SHINE_ROW));
        name->set_anchor(SIDE_RIGHT, 1);
        if (!got) name->set_modulate(Color(1, 1, 1, 0.6f));
        list->add_child(std::move(row));
    }
}

void MapCourse::fill_coins(const CourseProgress* done, const CourseContents& contents) {
    Node* grid = get_node_or_null("CoinGroup");
    clear(grid);
    // Stored before the grid is checked, for measure_detail(), which works out the number of rows
    // from it.
    coin_count_ = int(contents.red_coins.size());
    if (!grid) return;
    int number = 0;
    for (const RoomThing& coin : contents.red_coins) {
        const bool got = done && done->red_coins.count(coin);
        auto cell = std::make_unique<Control>();
        cell->set_name((got ? "Collected" : "Missing") + std::to_string(++number));
        cell->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // The grid lays out its cells by their minimum size, so this sets the spacing of the
        // coins; the icon is then put at the cell's middle.
        cell->set_custom_minimum_size(Vector2(real_t(COIN_CELL), real_t(COIN_CELL)));
        cell->add_child(icon("red_coin", Vector2(real_t(COIN_CELL / 2), real_t(COIN_CELL / 2)), got));
        grid->add_child(std::move(cell));
    }
}

// Needs the shine rows in place, since it counts them to find its own top. The group keeps its
// height while it moves.
void MapCourse::fill_nozzles(const CourseContents& contents) {
    for (int nozzle = 1; nozzle <= 3; ++nozzle) {
        show_part((std::string("AquapakGroup/") + NOZZLE_ICONS[nozzle]).c_str(), contents.nozzles.count(nozzle) > 0);
    }
    // Under the shines, or not at all for a course without a box.
    auto* group = object_cast<Control>(get_node_or_null("AquapakGroup"));
    auto* shines = object_cast<Control>(get_node_or_null("Shines"));
    if (!group || !shines) return;
    group->set_visible(!contents.nozzles.empty());
    const real_t h = group->get_margin(SIDE_BOTTOM) - group->get_margin(SIDE_TOP);
    // With 4 shines the group starts 4 rows plus NOZZLE_GAP below the top of the shine list.
    const real_t top = shines->get_margin(SIDE_TOP) + real_t(shines->get_child_count() * SHINE_ROW + NOZZLE_GAP);
    group->set_margin(SIDE_TOP, top);
    group->set_margin(SIDE_BOTTOM, top + h);
}

// The height is the lowest bottom edge among the visible parts, never less than a summary's, plus
// BOTTOM_GAP. Content heights are calculated from counts and margins, so the result does not wait
// for the containers to lay out their children.
void MapCourse::measure_detail() {
    double bottom = SUMMARY_HEIGHT;
    auto bottom_of = [&](const char* path, double content) {
        auto* part = object_cast<Control>(get_node_or_null(path));
        if (part && part->is_visible()) bottom = std::max(bottom, part->get_margin(SIDE_TOP) + content);
    };
    if (auto* shines = object_cast<Control>(get_node_or_null("Shines"))) {
        bottom_of("Shines", shines->get_child_count() * SHINE_ROW);
    }
    if (auto* grid = object_cast<GridContainer>(get_node_or_null("CoinGroup"))) {
        // At least one column, so the division below cannot be by zero.
        const int columns = std::max(grid->get_columns(), 1);
        // Rounds up: 7 coins in 6 columns give (7 + 5) / 6 = 2 rows, and in 2 columns (7 + 1) / 2
        // = 4. Gaps lie only between rows, one fewer than the rows, and the max() keeps an empty
        // grid from having -1 of them.
        const int rows = (coin_count_ + columns - 1) / columns;
        bottom_of("CoinGroup", rows * COIN_CELL + std::max(rows - 1, 0) * grid->get_theme_constant("v_separation"));
    }
    if (auto* group = object_cast<Control>(get_node_or_null("AquapakGroup"))) {
        bottom_of("AquapakGroup", group->get_margin(SIDE_BOTTOM) - group->get_margin(SIDE_TOP));
    }
    entry_height_ = bottom + BOTTOM_GAP;
}

// Uses the whole window's size, not this entry's own, because the layout depends on the window's
// shape. Outside a tree nothing is laid out or measured.
void MapCourse::resize() {
    SceneTree* tree = get_tree();
    if (!tree) return;
    const Vector2i window = tree->service<RenderServer>().get_view_size();
    layout_for(window.x, window.y);
}

// Can be repeated freely, since every position is set outright rather than shifted from the last
// one. A height of zero has no aspect ratio and leaves the layout as it was.
void MapCourse::layout_for(double width, double height) {
    if (height == 0) return;
    const bool wide = width / height > WIDE_ASPECT;
    if (auto* grid = object_cast<GridContainer>(get_node_or_null("CoinGroup"))) {
        // Columns and top are set before the heading and the measuring below, which read them
        // back. The bottom margin moves with the top, so the grid's height is kept.
        grid->set_columns(wide ? 6 : 2);
        const real_t h = grid->get_margin(SIDE_BOTTOM) - grid->get_margin(SIDE_TOP);
        const real_t top = wide ? 90 : 62;
        grid->set_margin(SIDE_TOP, top);
        grid->set_margin(SIDE_BOTTOM, top + h);
    }
    if (auto* hover = object_cast<AnimatedSprite>(get_node_or_null("AquapakGroup/Hover"))) {
        hover->set_offset(wide ? Vector2(-20, 10) : Vector2());
    }
    if (auto* turbo = object_cast<AnimatedSprite>(get_node_or_null("AquapakGroup/Turbo"))) {
        turbo->set_offset(wide ? Vector2(-21, -10) : Vector2());
    }
    // With those offsets the three nozzles stand in one row on a wide window and step down
    // one by one on a narrow one; the rocket joins the row between the other two.
    if (auto* rocket = object_cast<AnimatedSprite>(get_node_or_null("AquapakGroup/Rocket"))) {
        rocket->set_offset(wide ? Vector2(-20, 0) : Vector2());
    }
    // The coins' heading sits right over them.
    auto* grid = object_cast<Control>(get_node_or_null("CoinGroup"));
    if (auto* heading = object_cast<Control>(get_node_or_null("RedCoins")); heading && grid) {
        const real_t h = heading->get_margin(SIDE_BOTTOM) - heading->get_margin(SIDE_TOP);
        // The heading hangs from the grid's new top, 90 on a wide window and 62 on a narrow one,
        // and keeps its own height.
        heading->set_margin(SIDE_TOP, grid->get_margin(SIDE_TOP) - real_t(COIN_HEADING));
        heading->set_margin(SIDE_BOTTOM, grid->get_margin(SIDE_TOP) - real_t(COIN_HEADING) + h);
    }
    // Changing the column count changes the number of coin rows, so the full form has to be
    // measured again after each layout.
    if (detailed_) measure_detail();
}

}  // namespace pello

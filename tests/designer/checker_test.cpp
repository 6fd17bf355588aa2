// The level checker, `pello level` and the Korvo import.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/io/file_access.h"
#include "engine/io/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "game/classes/serializers/serializer.h"
#include "game/classes/solid/terrain/terrain_polygon.h"
#include "game/scenes/menus/level_designer/check_panel.h"
#include "game/scenes/menus/level_designer/designer_session.h"
#include "game/scenes/menus/level_designer/korvo_import.h"
#include "game/scenes/menus/level_designer/ld_ui.h"
#include "game/scenes/menus/level_designer/level_checker.h"
#include "game/scenes/menus/level_designer/level_command.h"
#include "tests/designer/designer_fixture.h"

namespace pello::testing {
namespace {

constexpr const char* SAMPLE_LEVEL = "res://scenes/levels/samples/pebble_shore.lvl";
constexpr const char* SAMPLE_CODES = "res://scenes/menus/level_designer/codes/sample_codes.json";

// Loaded from the designer's own catalogue on first use and kept for the rest of the process, so
// the tests here read the file once and agree on the item numbers.
const ItemCatalogue& catalogue() {
    static const ItemCatalogue c = [] {
        ItemCatalogue made;
        made.read_items(LdMain::CATALOGUE_PATH);
        return made;
    }();
    return c;
}

// An item's number is its index in the catalogue. The list can have empty slots, so each pointer
// is tested before its name is read. An unknown name records a failure that does not stop the
// test, and the caller goes on with -1.
int id_of(const char* name) {
    for (size_t i = 0; i < catalogue().items.size(); ++i)
        if (catalogue().items[i] && catalogue().items[i]->name == name) return int(i);
    ADD_FAILURE() << name;
    return -1;
}

// Builds an item as the designer would first place it, then changes what the test needs. The order
// matters: catalogue defaults go in first, then the position, then the caller's values, so a later
// value replaces an earlier one under the same label.
LevelModel::Item item(const char* name, Vector2 at, std::vector<std::pair<const char*, Variant>> values = {}) {
    LevelModel::Item out;
    out.id = id_of(name);
    out.position = at;
    for (const auto& [label, value] : catalogue().initial_values(out.id)) out.values.set(label, value);
    // The position is kept twice, in the field and under its label, and the two have to agree.
    out.values.set(Variant("Position"), Variant(at));
    for (auto& [label, value] : values) out.values.set(Variant(label), value);
    return out;
}

// The corners run clockwise on screen, y pointing down, and the first is not repeated at the end.
// Rect2(0, 0, 400, 64) gives (0, 0), (400, 0), (400, 64), (0, 64).
LevelModel::Polygon polygon(PolygonKind kind, Rect2 r) {
    Vector2 a = r.position, b = r.position + r.size;
    return {kind, 0, 0, {a, Vector2(b.x, a.y), b, Vector2(a.x, b.y)}};
}

// A sound little level: ground, a start on it, a shine to finish.
LevelModel sound_level() {
    LevelModel level(catalogue());
    level.polygons.push_back(polygon(PolygonKind::TERRAIN, Rect2(0, 0, 400, 64)));
    // The start must stay first and the shine last: the cases below take the start away with
    // begin() and the shine with pop_back().
    level.items.push_back(item("PlayerStart", Vector2(32, -16)));
    level.items.push_back(item("Shine", Vector2(300, -32)));
    return level;
}

// Each case spoils a new copy of the sound level in one way and expects exactly one finding. A
// mistake that also set off a second rule would fail here, so the spoiled items are otherwise well
// placed.
TEST(LevelChecker, FindsEachMistakeInALevelMadeForIt) {
    struct Case {
        const char* mistake;
        std::function<void(LevelModel&)> make;
        const char* finds;
    };
    const Case cases[] = {
        {"no start", [](LevelModel& l) { l.items.erase(l.items.begin()); }, "no player start"},
        {"nothing to finish", [](LevelModel& l) { l.items.pop_back(); }, "Nothing finishes the level"},
        {"door to nowhere",
         [](LevelModel& l) {
             // The room path counts as a destination together with "Move To Scene", so the case
             // sets both.
             l.items.push_back(item("Door", Vector2(100, -16),
                                    {{"Scene Path", Variant("scenes/levels/nowhere")}, {"Move To Scene", Variant(true)}}));
         },
         "leads to a room that does not exist: \"scenes/levels/nowhere\""},
        {"pipe into the ground",
         [](LevelModel& l) {
             // The pipe itself stands above the floor. Its target (200, 32) lies inside the
             // ground, which covers x 0 to 400 and y 0 to 64.
             l.items.push_back(item("Pipe", Vector2(100, -16), {{"Target Pos", Variant(Vector2(200, 32))}}));
         },
         "sends the player into solid terrain at (200, 32)"},
        {"coin in the ground", [](LevelModel& l) { l.items.push_back(item("CoinYellow", Vector2(64, 40))); },
         "CoinYellow at (64, 40) stands inside solid terrain"},
        {"camera area beside the start",
         [](LevelModel& l) { l.polygons.push_back(polygon(PolygonKind::CAMERA_AREA, Rect2(500, -300, 600, 400))); },
         "The camera area does not contain the player start"},
    };
    // The unspoiled level must give no findings, or a finding below could not be put down to its
    // case's mistake.
    EXPECT_TRUE(LevelChecker::check(sound_level()).empty());
    for (const Case& c : cases) {
        LevelModel level = sound_level();
        c.make(level);
        std::vector<LevelProblem> found = LevelChecker::check(level);
        // An assertion rather than an expectation, because the next line indexes found[0].
        ASSERT_EQ(found.size(), 1u) << c.mistake;
        EXPECT_NE(found[0].message.find(c.finds), std::string::npos) << c.mistake << ": " << found[0].message;
    }
}

// A floor 800 px wide with its top at y = 0, a start and a shine on it; the pit beyond its
// right end has no bottom.
LevelModel floor_level() {
    LevelModel level(catalogue());
    level.polygons.push_back(polygon(PolygonKind::TERRAIN, Rect2(0, 0, 800, 64)));
    level.items.push_back(item("PlayerStart", Vector2(32, -16)));
    level.items.push_back(item("Shine", Vector2(700, -32)));
    return level;
}

// Each case puts one coin into the floor level and asks whether the checker thinks the player can
// get to it. The coins come in pairs on either side of a limit, so a change in the assumed jump
// height, jump length or wall handling turns one of a pair over.
TEST(LevelChecker, FindsThePickupsNoJumpCanReach) {
    // A wall on the floor's right end, too high for any jump, with a spike on top to stand on.
    auto wall = [](LevelModel& l) {
        // The wall covers the floor's last 32 px, x 768 to 800, and rises to a point at (784,
        // -440). The coin at (830, -40) is therefore just behind it, while without the wall it is
        // 30 px past an open edge.
        l.polygons.push_back(
            {PolygonKind::TERRAIN, 0, 0, {{768, -400}, {784, -440}, {800, -400}, {800, 64}, {768, 64}}});
    };
    auto hover_box = [](LevelModel& l) {
        // The box stands on the floor between the start and the shine, where the player can walk
        // to it. The coin at y = -250 is out of reach without it.
        l.items.push_back(item("AquapakBox", Vector2(600, -24), {{"Nozzle", Variant(1)}}));
    };
    auto none = [](LevelModel&) {};
    struct Case {
        const char* where;
        std::function<void(LevelModel&)> make;
        Vector2 coin;
        bool reached;
    };
    // A triple jump lifts the body's top 148 px above the floor; the coin's box reaches 7 px
    // below its middle. Off the floor's end a dive out of a triple jump carries the body 278
    // px at the floor's height, a triple jump alone 238.
    const Case cases[] = {
        {"just within a triple jump's height", none, {400, -153}, true},
        {"just above a triple jump's height", none, {400, -160}, false},
        {"over the pit, beside the floor's end", none, {830, -40}, true},
        {"over the pit, behind a wall", wall, {830, -40}, false},
        {"over the pit, within a dive", none, {1060, -17}, true},
        {"over the pit, beyond a dive", none, {1100, -17}, false},
        {"high above, with no water pack", none, {400, -250}, false},
        {"high above, with a hover nozzle in the level", hover_box, {400, -250}, true},
    };
    // Heights: the coin at -153 has its lower edge at -146, 2 px inside the 148 px lift, while at
    // -160 the edge is at -153, 5 px too high. Lengths from the floor's end at x = 800: the coin
    // at 1060 is 260 px out, past the plain triple jump's 238 but inside the dive's 278, and the
    // one at 1100 is 300 px out.
    for (const Case& c : cases) {
        LevelModel level = floor_level();
        c.make(level);
        // Added after make(), so that the coin is the last item whatever the case put in. The
        // index check below depends on that.
        level.items.push_back(item("CoinYellow", c.coin));
        std::vector<LevelProblem> found = LevelChecker::check(level);
        // The coordinates are whole numbers, so the cast to int loses nothing and the complete
        // message can be compared.
        std::string expected = "CoinYellow at (" + std::to_string(int(c.coin.x)) + ", " +
                               std::to_string(int(c.coin.y)) + ") lies where no jump can reach";
        if (c.reached) {
            // The text after << is evaluated only when the expectation fails, and then the list
            // has a first element to read.
            EXPECT_TRUE(found.empty()) << c.where << ": " << found.front().message;
        } else {
            ASSERT_EQ(found.size(), 1u) << c.where;
            EXPECT_EQ(found[0].message, expected) << c.where;
            EXPECT_TRUE(found[0].out_of_reach);
            EXPECT_EQ(found[0].item, int(level.items.size()) - 1);
        }
    }
}

// Every level file shipped under data/scenes/levels.
void each_shipped_level(const std::string& folder, std::vector<std::string>& out) {
    // Goes down into subfolders and appends to `out`, which is never cleared. A folder that cannot
    // be listed counts as empty, so a caller has to check for itself that something was found.
    for (const DirEntry& e : list_dir(folder).value_or(std::vector<DirEntry>())) {
        std::string path = folder + "/" + e.name;
        if (e.is_dir) {
            each_shipped_level(path, out);
        } else if (path.ends_with(".lvl")) {
            out.push_back(path);
        }
    }
}

// An item as the writer sees it: its values in a dictionary.
class WrittenItem : public LevelFileItem {
public:
    int get_item_id() const override { return id; }
    void set_item_id(int i) override { id = i; }
    const Dictionary& get_properties() const override { return values; }
    void set_property(const std::string& label, Variant value) override {
        values.set(Variant(label), std::move(value));
    }
    // Texture and position are dropped here. The test fills `id` and `values` directly, and the
    // position is among the values under its label.
    void set_placed_texture(const std::string&) override {}
    void set_item_position(Vector2) override {}
    int id = 0;
    Dictionary values;
};

// A round trip: items are written with the Serializer, read back with LevelModel::read and
// compared value by value with what went in. The values differ from item to item, so values read
// under the wrong label or for the wrong item show up.
TEST(LevelModel, ReadsEveryValueOfAnItemUnderItsLabel) {
    std::vector<LevelModel::Item> made = {
        item("Door", Vector2(40, -16),
             {{"Scene Path", Variant("rooms/cellar")}, {"Target Pos", Variant(Vector2(7, -9))}}),
        item("CoinYellow", Vector2(-300, 12), {{"Respawn Seconds", Variant(2.5)}})};
    // Sized once and never grown, because `views` holds pointers to its elements and a
    // reallocation would leave them dangling.
    std::vector<WrittenItem> written(made.size());
    std::vector<const LevelFileItem*> views;
    for (size_t i = 0; i < made.size(); ++i) {
        written[i].id = made[i].id;
        written[i].values = made[i].values.to_dictionary();
        views.push_back(&written[i]);
    }
    LevelModel writer(catalogue());
    Bytes bytes = Serializer().generate_level_binary(views, {}, writer);
    std::string error;
    std::optional<LevelModel> level = LevelModel::read(bytes, catalogue(), &error);
    ASSERT_TRUE(level) << error;
    ASSERT_EQ(level->items.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        const LevelModel::Item& read = level->items[i];
        EXPECT_EQ(read.id, made[i].id);
        EXPECT_EQ(read.position, made[i].position);
        // Every catalogue property, in the catalogue's order, with the value written.
        EXPECT_EQ(read.values.to_dictionary(), written[i].values) << i;
        for (const auto& [label, value] : written[i].values) {
            const Variant* found = read.values.find(label);
            // Stops the test before the pointer is followed if the label was not read back.
            ASSERT_TRUE(found) << label.as_string();
            EXPECT_EQ(*found, value) << label.as_string();
        }
        // A label the item does not have gives a null pointer, not a default value.
        EXPECT_EQ(read.values.find("No Such Label"), nullptr);
    }
    // The loop compares with what item() built. This compares with the literal, so it also shows
    // that the value passed in took the place of the catalogue's default.
    EXPECT_EQ(level->items[0].values.find("Scene Path")->as_string(), "rooms/cellar");
}

TEST(LevelChecker, EveryShippedLevelChecksClean) {
    std::vector<std::string> files;
    each_shipped_level("res://scenes/levels", files);
    // Without this, a wrong folder would give an empty list and the loop below would pass without
    // reading a single level.
    EXPECT_NE(std::find(files.begin(), files.end(), SAMPLE_LEVEL), files.end());
    for (const std::string& file : files) {
        std::optional<std::string> text = read_file(file);
        ASSERT_TRUE(text) << file;
        std::optional<LevelModel> level = LevelModel::read(Bytes(text->begin(), text->end()), catalogue(), nullptr);
        ASSERT_TRUE(level) << file;
        // Adds one failure for each finding and carries on, so a single run lists the problems of
        // all levels that can be read.
        for (const LevelProblem& p : LevelChecker::check(*level)) ADD_FAILURE() << file << ": " << p.message;
    }
}

TEST(LevelChecker, ShippedSampleLevelIsSoundAndUsesEveryNewKind) {
    std::optional<std::string> text = read_file(SAMPLE_LEVEL);
    ASSERT_TRUE(text);
    std::optional<LevelModel> level = LevelModel::read(Bytes(text->begin(), text->end()), catalogue(), nullptr);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->version, 1);
    // Pairs of polygon kind and material. The set folds repeats together, so the level may use a
    // pair as often as it likes.
    std::set<std::pair<int, uint32_t>> kinds;
    for (const LevelModel::Polygon& p : level->polygons) kinds.insert({int(p.kind), p.material});
    for (std::pair<int, uint32_t> wanted : {std::pair<int, uint32_t>{0, 1}, {0, 2}, {1, 0}, {2, 0}})
        EXPECT_TRUE(kinds.count(wanted)) << wanted.first << "/" << wanted.second;
    EXPECT_FALSE(level->settings.get(LevelSettings::BACKGROUND).empty());
    EXPECT_FALSE(level->settings.get(LevelSettings::MUSIC).empty());
}

// Follows one finding from the checker to the panel's list, to the mark on the canvas and, through
// a press on its line, to the selected object.
TEST(LevelChecker, DesignerListSelectsTheItemAndMarksTheCanvas) {
    DesignerRun d;
    d.put(0, Vector2(0, 0));
    d.put(2, Vector2(64, 0));
    auto* ui = dynamic_cast<LdUi*>(d.main().get_node("UILayer/LDUI"));
    ui->on_check_pressed();
    CheckPanel* panel = ui->get_check_panel();
    ASSERT_TRUE(panel->is_visible());
    // The test catalogue has no start or shine: the two level-wide findings.
    EXPECT_EQ(panel->get_problems().size(), 2u);
    // Moved to (32, -16), the terrain covers x 32 to 160 and y -16 to 48. The second item at (64,
    // 0) is now inside it and the first at (0, 0) is not.
    d.main().place_terrain({{0, 0}, {128, 0}, {128, 64}, {0, 64}, {0, 0}})->set_position(Vector2(32, -16));
    ui->on_check_pressed();
    // The repeated check has to replace the earlier results. If it added to them, the panel would
    // hold more than three problems and the overlay more than one mark.
    ui->on_check_pressed();
    ASSERT_EQ(panel->get_problems().size(), 3u);
    EXPECT_EQ(panel->get_problems()[0].item, 1);
    auto* overlay = dynamic_cast<CheckOverlay*>(d.main().get_node("CheckOverlay"));
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->marks, std::vector<Vector2>{Vector2(64, 0)});
    auto* line = dynamic_cast<Button*>(panel->get_node("List/Problem0"));
    ASSERT_TRUE(line);
    line->emit_signal("pressed");
    ASSERT_EQ(d.selection().get_selection().size(), 1u);
    // The problem's item index 1 and the designer's object 1 must be the same object, or the list
    // would select a neighbour.
    EXPECT_EQ(d.selection().get_selection()[0], d.main().object_at(0, 1));
}

// Runs the command in this process and returns its exit status. `out` receives normal output
// followed by error output. The views in `args` point into `words`, which is held by value and so
// outlives the call.
int level_command(std::vector<std::string> words, std::string* out = nullptr) {
    std::vector<std::string_view> args(words.begin(), words.end());
    std::ostringstream o, e;
    int status = run_level_command(args, o, e);
    if (out) *out = o.str() + e.str();
    return status;
}

// Statuses checked here: 0 for success, 1 when the given level or code cannot be used, 2 when the
// command line itself is wrong, as with an unknown word or `open` without `-o`.
TEST(LevelCommand, InfoCodeOpenCheckAndImport) {
    make_dirs(PELLO_TEST_TMP);
    std::string dir = PELLO_TEST_TMP;
    std::string sample = *globalize_path(SAMPLE_LEVEL);
    std::string text;
    EXPECT_EQ(level_command({"info", sample}, &text), 0);
    EXPECT_NE(text.find("name: Pebble Shore\n"), std::string::npos) << text;
    EXPECT_NE(text.find("version: 1\n"), std::string::npos);
    EXPECT_NE(text.find("  Shine: 1\n"), std::string::npos);
    EXPECT_NE(text.find("  water: 1\n"), std::string::npos);
    EXPECT_EQ(level_command({"check", sample}, &text), 0) << text;

    std::string code;
    ASSERT_EQ(level_command({"code", sample}, &code), 0);
    // Takes off the line end printed after the code, which would otherwise be passed back as part
    // of it.
    code.pop_back();
    EXPECT_EQ(level_command({"open", code, "-o", dir + "/from_code.lvl"}), 0);
    // File to code to file must give back the same bytes, not just an equivalent level.
    EXPECT_EQ(read_file(dir + "/from_code.lvl"), read_file(sample));
    EXPECT_EQ(level_command({"open", code.substr(0, code.size() / 2), "-o", dir + "/half.lvl"}, &text), 1);
    EXPECT_NE(text.find("ends early"), std::string::npos) << text;

    std::string with_mistake = dir + "/cut_sample.lvl";
    std::optional<std::string> whole = read_file(sample);
    // Five bytes short, the file must be refused as a whole. A reader that returned the part it
    // could read would give status 0.
    ASSERT_TRUE(write_file_atomic(with_mistake, whole->substr(0, whole->size() - 5)));
    EXPECT_EQ(level_command({"info", with_mistake}), 1);
    EXPECT_EQ(level_command({"check", dir + "/no_such.lvl"}), 1);
    EXPECT_EQ(level_command({"frob"}), 2);
    EXPECT_EQ(level_command({"open", code}), 2);

    EXPECT_EQ(level_command({"import-korvo", "not a code", "-o", dir + "/k.lvl"}), 1);
    // Control characters come out as visible \xNN text with capital hex digits, so a name read
    // from a level cannot clear the screen or break the line.
    EXPECT_EQ(escape_for_terminal("Bad\x1b[2Jname\n"), "Bad\\x1B[2Jname\\x0A");
}

// Saving in the designer and running `check` on the saved file must report the same finding in the
// same words. The full designer scene is used because id_of() gives numbers from the full
// catalogue.
TEST(LevelCommand, CheckNamesThePickupNoJumpCanReach) {
    DesignerRun d("scenes/menus/level_designer/level_designer");
    d.main().place_terrain({{0, 0}, {800, 0}, {800, 64}, {0, 64}, {0, 0}});
    d.put(id_of("PlayerStart"), Vector2(32, -16));
    // put() goes through the mouse and so through the 8 px grid. These positions are multiples of
    // 8 and stay as written; 700 would have become 704.
    d.put(id_of("Shine"), Vector2(704, -32));
    d.put(id_of("CoinYellow"), Vector2(400, -304));
    make_dirs(PELLO_TEST_TMP);
    const std::string file = std::string(PELLO_TEST_TMP) + "/high_coin.lvl";
    const std::string finding = "CoinYellow at (400, -304) lies where no jump can reach";
    ASSERT_TRUE(d.main().save_level(file));
    EXPECT_NE(d.main().get_status().find(finding), std::string::npos) << d.main().get_status();
    std::string text;
    EXPECT_EQ(level_command({"check", file}, &text), 1);
    // The finding and a line end are the entire output, so nothing else in this level may be
    // reported.
    EXPECT_EQ(text, finding + "\n");
}

// Each code gets a new designer and is imported through the clipboard and the UI handler, as a
// user would do it. The level must then hold objects, count as one undo step and start in test
// play.
TEST(KorvoImport, EverySampleCodeImportsAsOneStepAndPlays) {
    std::optional<std::string> text = read_file(SAMPLE_CODES);
    ASSERT_TRUE(text);
    nlohmann::json codes = nlohmann::json::parse(*text);
    ASSERT_EQ(codes.size(), 7u);
    for (const auto& [name, code] : codes.items()) {
        SCOPED_TRACE(name);
        DesignerRun d("scenes/menus/level_designer/level_designer");
        d.run.tree.service<GuiRoot>().set_clipboard(code.get<std::string>());
        // Compared with the count after the import: however many objects a code makes, one undo
        // has to take them all back.
        size_t steps = d.main().session().history.undo_count();
        dynamic_cast<LdUi*>(d.main().get_node("UILayer/LDUI"))->on_korvo_pressed();
        d.run.step(1);
        EXPECT_GT(d.main().level_objects(1).size(), 0u) << d.main().get_status();
        EXPECT_EQ(d.main().level_objects(0).size(), 1u) << "a player start";
        EXPECT_EQ(d.main().session().history.undo_count(), steps + 1);
        ASSERT_TRUE(d.main().start_test_play());
        // Lets the game run for some frames, so that a player lost soon after the start is noticed
        // too.
        d.run.step(20);
        ASSERT_TRUE(d.run.player());
    }
}

}  // namespace
}  // namespace pello::testing

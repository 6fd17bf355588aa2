#pragma once
// LdMain: the root ("Main") of the level designer.
//
// It owns the item catalogue, the level being edited (made from the level template, with
// the containers "Items" and "Terrain", and "Water" and "CameraLimits" that the selection
// also knows), the editor state every tool shares, grid snapping, and the operations that
// place items and terrain. The tools are its children: the selection ("SelectionHandler"),
// the interface layer ("UILayer" with "LDUI", "PropertyMenu", "OpenDialog", "SaveDialog"),
// the camera ("Camera"); it adds the jumps overlay ("ArcOverlay"), the keyboard cursor
// ("Cursor"), the autosave ("Autosave") and the shortcuts ("Shortcuts").
//
// Start: the level is made from the template, the catalogue is read, the item list filled,
// the level format's self test run quietly, and a level left in Singleton's `ld_buffer`
// (by test play) is loaded and the buffer emptied.
//
// Test play (TestPlay) replaces every child of this node by the played level; "ld_exit"
// then restarts the designer scene, which brings the level back from `ld_buffer`.
//
// For the level file it is the LevelFileDesigner: the catalogue's property types, the two
// factories and the containers.
//
// Every change to the level becomes one undo step: after each frame in which an input came
// (and the tools are at rest: IDLE or PLACING) the level is compared with what the history
// last saw (DesignerHistory), so a drag, a polygon drawn or a paste is one step however many
// frames it took. The history, the file name and the view live in the DesignerSession, which
// outlasts test play.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node_2d.h"
#include "game/classes/ld_item/item_placer.h"
#include "game/classes/serializers/level_file_designer.h"
#include "game/scenes/menus/level_designer/designer_history.h"
#include "game/scenes/menus/level_designer/editor_state.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"
#include "game/scenes/menus/level_designer/test_play.h"

namespace pello {

class CanvasCursor;
class DesignerSession;
class LdItem;
class Polygon2D;
class ReachCache;
class TerrainPolygon;

class LdMain : public Node2D, public LevelFileDesigner, public ItemPlacer {
    PELLO_CLASS(LdMain, Node2D)
public:
    static constexpr const char* DESIGNER_SCENE = "scenes/menus/level_designer/level_designer";
    static constexpr const char* TEMPLATE_SCENE = "scenes/menus/level_designer/template";
    static constexpr const char* CATALOGUE_PATH = "res://scenes/menus/level_designer/items.xml";
    static constexpr const char* TERRAIN_PREFAB = "classes/solid/terrain/terrain_polygon";
    static constexpr const char* ITEM_PREFAB = "LdItem";
    // The grid every placement snaps to, and the one while "ld_precise" is held.
    static constexpr double GRID = 8;
    static constexpr double PRECISE_GRID = 1;

    LdMain();
    ~LdMain() override;
    static void bind(ClassBinder<LdMain>& b);

    // The designer of the tree `node` is in: an ancestor, or the current scene.
    static LdMain* of(const Node& node);

    ItemCatalogue catalogue;
    bool in_level = false;
    // The catalogue file read at start (tests point it elsewhere before the designer enters).
    std::string catalogue_path = CATALOGUE_PATH;
    // Set before it enters: this designer only plays a recorded test play (a replay, or the
    // test play made again while rewinding). It starts it as it enters, with the catalogue
    // already held when one was given, and leaves the designer's session alone.
    std::optional<TestPlaySetup> play_only;

    EditorState get_editor_state() const { return editor_state_; }
    // Sends "editor_state_changed"(old, new) on every call, also when nothing changes.
    void set_editor_state(EditorState state);

    // The level being edited and its containers; null when missing (during test play).
    Node2D* get_level() const;
    Node2D* get_items_container() const;
    Node2D* get_terrain_container() const;
    // Container `index` of LEVEL_CONTAINERS.
    Node2D* get_container(int index) const;
    // The container a polygon of this kind stands in.
    static int container_of_kind(PolygonKind kind) { return 1 + int(kind); }
    // The objects of a container that are part of the level (no ghost, nothing on its way out).
    std::vector<Node*> level_objects(int container) const;
    // (container, index) of a level object; (-1, -1) for anything else.
    std::pair<int, int> locate(const Node* object) const;
    Node* object_at(int container, int index) const;
    // The level as the history and the clipboard see it.
    LevelSnapshot snapshot() const;
    // The level's name, author, background and music (the level settings panel edits them).
    LevelSettings settings;

    // --- history ---
    DesignerSession& session();
    // Records what changed since the last record as one step (joined to the last step when
    // `merge_key` matches it); false when nothing changed.
    bool record_change(const std::string& merge_key = {});
    // Called for every key and button event; the next frame at rest records a step.
    void note_input() { input_seen_ = true; }
    // The next record joins the last step when it was made under the same key.
    void set_merge_key(std::string key) { merge_key_ = std::move(key); }
    // False when there was nothing to undo (redo).
    bool undo();
    bool redo();
    // Empties the level (one undo step); the file name is forgotten.
    void new_level();
    // Ends whatever tool runs (a ghost goes, a drag or a drawing is dropped), so the level
    // holds only what is put down.
    void cancel_tools();
    // Selects these objects (glowing, the action buttons under the mouse).
    void select_objects(const std::vector<Node*>& objects);

    // --- clipboard (the selection as a level code, so it travels as text) ---
    // The level code of these objects alone.
    std::string code_of(const std::vector<Node*>& objects) const;
    // Copies the selection; with `cut` also deletes it (one undo step).
    void copy_selection(bool cut);
    // Adds the level of a level code with its top-left at `at` (one undo step) and selects
    // what came; false (the reason in `error` and the status line) for a bad code.
    bool paste_code(const std::string& code, Vector2 at, std::string* error = nullptr);
    // Pastes the clipboard at the snapped mouse.
    bool paste_clipboard();
    // The whole level's code onto the clipboard ("Copy level code").
    void copy_level_code();

    // --- checking and importing ---
    // The level checker's findings for the level as it stands (see LevelChecker); the items
    // they name are indices into level_objects(0).
    std::vector<struct LevelProblem> check_level() const;
    // Adds the level of a Korvo level code (one undo step); false (status) for a bad code.
    bool import_korvo(const std::string& code);

    // The status line at the bottom of the window.
    void show_status(const std::string& text);
    // `key` in the player's language, with "%s" replaced by `value`.
    std::string translated(const std::string& key, const std::string& value = {}) const;
    // True while a dialog of the interface is up (a file dialog, a question): the tools
    // leave the keys and the canvas alone.
    bool dialog_shown() const;
    const std::string& get_status() const { return status_; }

    // floor(c / g + 0.5) * g per coordinate; g is 1 while "ld_precise" is held.
    Vector2 snap_vector(Vector2 vec, double grid = GRID) const;
    static Vector2 snap_to(Vector2 vec, double grid);
    // The mouse in level coordinates, and snapped (the keyboard cursor's point while it is awake).
    Vector2 get_mouse_position_in_level() const;
    Vector2 get_snapped_mouse_position() const override;
    void placing_done() override { set_editor_state(EditorState::IDLE); }
    // Level point -> window pixels, through the designer camera.
    Vector2 level_to_window(Vector2 level_point) const;
    // The keyboard cursor ("Cursor"); null before the designer is ready.
    CanvasCursor* get_cursor() const;

    TerrainPolygon* place_terrain(const std::vector<Vector2>& poly);
    // A terrain polygon of a material, a water body or a camera area, in its container.
    Polygon2D* place_polygon(PolygonKind kind, uint32_t material, const std::vector<Vector2>& poly);
    // Terrain materials: the terrain scenes by material number.
    static constexpr const char* TERRAIN_MATERIALS[] = {"classes/solid/terrain/terrain_polygon",
                                                        "classes/solid/terrain/terrain_polygon_stone",
                                                        "classes/solid/terrain/terrain_polygon_snow"};
    static constexpr const char* MATERIAL_NAMES[] = {"Grass", "Stone", "Snow"};
    // A ghost of the item that follows the mouse; null (logged) for a number without an item.
    LdItem* place_item(int item_id);
    static Variant default_of_type(const std::string& type) { return ItemCatalogue::default_of_type(type); }
    bool read_items();

    // The level as a level file.
    Bytes level_bytes() const;
    // Adds a level file's items and polygons to what the designer holds; false when the
    // buffer was not read to its end (what was read before the fault stays). `error` gets
    // the first reason, `quiet` leaves out the lines a load prints.
    bool load_bytes(const Bytes& bytes, std::string* error = nullptr, bool quiet = false);
    // Save and open through files; false (logged, the file untouched on a failed save) on error.
    bool save_level(const std::string& path);
    bool open_level(const std::string& path);
    // Test play; false when nothing could start.
    bool start_test_play();
    // Test play with the player at a level point ("test play from here").
    bool start_test_play_at(Vector2 at);

    // --- LevelFileDesigner ---
    const std::vector<CatalogueProperty>* get_item_properties(int item_id) const override;
    const std::string& get_placed_texture(int item_id) const override;
    std::unique_ptr<LevelFileItem> create_item() override;
    std::unique_ptr<LevelFileTerrain> create_terrain() override;
    void add_item(std::unique_ptr<LevelFileItem> item) override;
    void add_terrain(std::unique_ptr<LevelFileTerrain> terrain) override;
    void adopt_level_settings(const LevelSettings& read) override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Node2D* container(const char* name) const;
    std::unique_ptr<Polygon2D> make_polygon(PolygonKind kind, uint32_t material);
    void apply_change(const DesignerHistory::Change& change);
    // Puts a record back as object `index` of its container; null when it cannot be read.
    Node* insert_record(int container, int index, const Bytes& record, std::vector<Node*>& live);
    void restore_session();
    EditorState editor_state_ = EditorState::IDLE;
    bool input_seen_ = false;
    std::string merge_key_;
    std::string status_;
    // Only for a designer without Singleton.
    std::unique_ptr<DesignerSession> own_session_;
    // What the checker's reach test found, kept from one check to the next.
    mutable std::unique_ptr<ReachCache> reach_cache_;
};

}  // namespace pello

#pragma once
// LdMain: the root ("Main") of the level designer.
//
// It owns the item catalogue, the level being edited (made from the level template, with
// the containers "Items" and "Terrain", and "Water" and "CameraLimits" that the selection
// also knows), the editor state every tool shares, grid snapping, and the operations that
// place items and terrain. The tools are its children: the selection ("SelectionHandler"),
// the interface layer ("UILayer" with "LDUI", "PropertyMenu", "OpenDialog", "SaveDialog"),
// the camera ("Camera").
//
// Start: the level is made from the template, the catalogue is read, the item list filled,
// the level format's self test run quietly, and a level left in Singleton's `ld_buffer`
// (by test play) is loaded and the buffer emptied.
//
// Test play (TestPlay) replaces every child of this node by the played level; "ld_exit"
// then restarts the designer scene, which brings the level back from `ld_buffer`.
//
// For the level file it is the LevelFileDesigner: the catalogue's property types, the two
// factories and the two containers.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node_2d.h"
#include "game/classes/serializers/level_file_designer.h"
#include "game/scenes/menus/level_designer/editor_state.h"
#include "game/scenes/menus/level_designer/item_catalogue.h"

namespace pello {

class LdItem;
class TerrainPolygon;

class LdMain : public Node2D, public LevelFileDesigner {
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

    EditorState get_editor_state() const { return editor_state_; }
    // Sends "editor_state_changed"(old, new) on every call, also when nothing changes.
    void set_editor_state(EditorState state);

    // The level being edited and its containers; null when missing (during test play).
    Node2D* get_level() const;
    Node2D* get_items_container() const;
    Node2D* get_terrain_container() const;

    // floor(c / g + 0.5) * g per coordinate; g is 1 while "ld_precise" is held.
    Vector2 snap_vector(Vector2 vec, double grid = GRID) const;
    static Vector2 snap_to(Vector2 vec, double grid);
    // The mouse in level coordinates, and snapped.
    Vector2 get_mouse_position_in_level() const;
    Vector2 get_snapped_mouse_position() const;
    // Level point -> window pixels, through the designer camera.
    Vector2 level_to_window(Vector2 level_point) const;

    TerrainPolygon* place_terrain(const std::vector<Vector2>& poly);
    // A ghost of the item that follows the mouse; null (logged) for a number without an item.
    LdItem* place_item(int item_id);
    static Variant default_of_type(const std::string& type) { return ItemCatalogue::default_of_type(type); }
    bool read_items();

    // The level as a level file.
    Bytes level_bytes() const;
    // Adds a level file's items and polygons to what the designer holds; false when the
    // buffer was not read to its end (what was read before the fault stays).
    bool load_bytes(const Bytes& bytes);
    // Save and open through files; false (logged, the file untouched on a failed save) on error.
    bool save_level(const std::string& path);
    bool open_level(const std::string& path);
    // Test play; false when nothing could start.
    bool start_test_play();

    // --- LevelFileDesigner ---
    const std::vector<CatalogueProperty>* get_item_properties(int item_id) const override;
    const std::string& get_placed_texture(int item_id) const override;
    std::unique_ptr<LevelFileItem> create_item() override;
    std::unique_ptr<LevelFileTerrain> create_terrain() override;
    void add_item(std::unique_ptr<LevelFileItem> item) override;
    void add_terrain(std::unique_ptr<LevelFileTerrain> terrain) override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Node2D* container(const char* name) const;
    EditorState editor_state_ = EditorState::IDLE;
};

}  // namespace pello

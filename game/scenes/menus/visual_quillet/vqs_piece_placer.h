#pragma once
// VqsPiecePlacer: the root ("Main") of the visual script editor.
//
// It reads the piece catalogue, lists it by category in the side bar, makes pieces (from
// the list, a context menu or the search box) into the "Graph" control, runs the drag that
// moves pieces with the mouse, pans the graph while "ld_alt_click" is held, keeps the
// selection (a piece and a field index, -1 to insert below it, -2 to insert inside it) and
// the search box that the selection opens, and runs the compiler from the "Run" button.
//
// Children (from the editor scene): "Quillet/VisualCompiler", and a canvas layer "UI"
// holding "Grid", "Graph", "Sidebar/List", "Phantom", "PhantomPanel", "Run" and "Status".

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "game/scenes/menus/visual_quillet/piece_catalogue.h"

namespace pello {

class Control;
class Label;
class LineEdit;
class VisualCompiler;
class VqsPiece;

class VqsPiecePlacer : public Node {
    PELLO_CLASS(VqsPiecePlacer, Node)
public:
    static constexpr const char* CATALOGUE_PATH = "res://scenes/menus/visual_quillet/pieces.json";
    static constexpr const char* HOLSTER_SCENE = "scenes/menus/visual_quillet/vqs_holster_piece";
    static constexpr const char* PIECE_SCENE = "scenes/menus/visual_quillet/vqs_piece";
    static constexpr const char* BEGIN_SCENE = "scenes/menus/visual_quillet/vqs_begin";
    static constexpr const char* HIGHLIGHT = "#0088ff";

    static void bind(ClassBinder<VqsPiecePlacer>& b);

    PieceCatalogue pieces;
    std::string catalogue_path = CATALOGUE_PATH;
    VqsPiece* selected_node = nullptr;
    int selected_index = -1;
    std::vector<const PieceRecord*> phantom_possible_pieces;
    int phantom_selected_option = 0;

    // A piece of `record` in the graph at `position` (graph coordinates); null when the
    // piece scene cannot be made.
    VqsPiece* make_piece(const PieceRecord& record, Vector2 position);
    VqsPiece* drag_begin(const PieceRecord& record);
    void add_buttons();
    void select(VqsPiece* piece, int index);
    void handle_phantom_node();
    void phantom_text_change(const std::string& text);
    void phantom_text_entered(const std::string& text);
    void move_phantom_selection(int step);
    // Runs the compiler in debug mode with the source printed and shows the outcome.
    void run_pressed();

    // From pieces: a press of "ld_place" on a piece starts dragging it.
    void piece_pressed(VqsPiece* piece);
    void open_context_menu(VqsPiece* piece);
    // A piece about to go: forget it wherever it is remembered.
    void forget(VqsPiece* piece);

    Control* get_graph() const;
    VisualCompiler* get_compiler() const;
    LineEdit* get_phantom() const;
    // The mouse in graph coordinates.
    Vector2 graph_mouse() const;
    void set_status(const std::string& text);

protected:
    void _ready() override;
    void _input(InputEvent& event) override;
    void _unhandled_input(InputEvent& event) override;

private:
    void end_drag();
    void build_scene_pieces();
    std::string tr_status(const std::string& key) const;
    Vector2 insertion_point() const;
    VqsPiece* dragged_ = nullptr;
    Vector2 camera_position_;
};

}  // namespace pello

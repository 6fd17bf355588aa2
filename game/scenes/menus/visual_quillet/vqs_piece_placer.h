#pragma once
// VqsPiecePlacer: the root ("Main") of the visual script editor.
//
// It reads the piece catalogue, lists it by category in the side bar, makes pieces (from
// the list, a context menu or the search box) into the "Graph" control, runs the drag that
// moves pieces with the mouse, pans the graph while "ld_alt_click" is held, keeps the
// selection (a piece and a field index, -1 to insert below it, -2 to insert inside it) and
// the search box that the selection opens, and runs the compiler from the "Run" button.
//
// A program runs in slices: Run starts it and gives it its first frame's budget, each frame
// after gives it another until it ends, fails or "Stop" ends it. A failure, at compile time
// or while running, tints the piece that made it, names it in the status line and scrolls
// the graph to it. "print" writes to the output panel (and the log); the source panel shows
// the compiled text, kept up to date as the graph changes, with the lines of the piece under
// the mouse highlighted.
//
// "Save" and "Open" write and read the graph as a file (VqsGraphFile) through the file
// dialogs, which start in user://scripts/.
//
// Children (from the editor scene): "Quillet/VisualCompiler", and a canvas layer "UI"
// holding "Grid", "Graph", "Sidebar/List", "Phantom", "PhantomPanel", "Run", "Stop",
// "Save", "Open", "SaveDialog", "OpenDialog", "Status", "Output" (with "Text" and "Clear")
// and "Source".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/math/color.h"
#include "game/scenes/menus/visual_quillet/piece_catalogue.h"
#include "game/scenes/menus/visual_quillet/vqs_graph_file.h"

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
    // Lines the output panel keeps; older ones scroll away for good.
    static constexpr int OUTPUT_LINES = 200;
    static constexpr const char* SOURCE_HIGHLIGHT = "#ffd040";
    static constexpr Color OUTPUT_ERROR = Color(1, 0.45f, 0.45f, 1);
    static constexpr const char* GRAPH_FILTER = "*.json ; Script graphs";

    // Runs the compiler in debug mode with the source printed and shows the outcome.
    void run_pressed();
    // Ends a running program.
    void stop_pressed();

    // Saved scripts: `path` is a file path (the dialogs give whole paths). A file that cannot
    // be read or is refused leaves the graph as it was and says why in the status.
    bool save_graph(const std::string& path);
    bool open_graph(const std::string& path);
    // Replaces the graph by the document's pieces.
    void load_document(const GraphDocument& doc);
    GraphDocument current_document();
    // Removes every piece of the graph.
    void clear_graph();
    // Adds the document's pieces to the graph, moved by `offset`; the pieces made, in order.
    std::vector<VqsPiece*> add_document(const GraphDocument& doc, Vector2 offset);

    // Undo and redo of edits to the graph (Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z): every change of
    // pieces, connections, places or fields is a step, a run of typing in fields one step.
    static constexpr size_t UNDO_STEPS = 100;
    void record_edits();
    bool undo();
    bool redo();
    // Copy and paste of a chain (Ctrl+C, Ctrl+V): the piece and everything hanging below and
    // inside it; the copy lands with its first piece at the mouse.
    bool copy_chain(VqsPiece* first);
    bool paste_chain(Vector2 at);
    bool program_running() const;
    // Adds a line to the output panel (an error in OUTPUT_ERROR); the panel shows it at the
    // frame's end.
    void write_output(std::string_view text, bool error = false);
    void show_output();
    void clear_output();
    // Recompiles into the source panel (nothing runs), highlighting the lines of `hovered`.
    void refresh_source(VqsPiece* hovered);
    // Tints the piece, names it in the status after `message`, and brings it into view.
    void show_failure(VqsPiece* piece, const std::string& message);
    void scroll_to(VqsPiece* piece);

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
    void _process(double delta) override;

private:
    void report_run_end(bool ok);
    void popup_dialog(const char* name);
    void set_camera(Vector2 position);
    VqsPiece* piece_under_mouse() const;
    std::string source_key_;
    VqsPiece* hovered_ = nullptr;
    struct OutputLine {
        std::string text;
        bool error = false;
    };
    std::vector<OutputLine> output_lines_;
    bool output_changed_ = false;
    void restore(const GraphDocument& doc);
    bool shortcut(const InputEvent& event);
    std::vector<GraphDocument> undo_;
    std::vector<GraphDocument> redo_;
    GraphDocument current_;
    bool typing_ = false;
    bool recorded_once_ = false;
    GraphDocument clipboard_;
    void end_drag();
    void build_scene_pieces();
    std::string tr_status(const std::string& key) const;
    Vector2 insertion_point() const;
    VqsPiece* dragged_ = nullptr;
    Vector2 camera_position_;
};

}  // namespace pello

#pragma once
// VisualCompiler: turns the editor's piece graph into Quillet program text and runs it.
//
// The graph is the editor's "Graph" node; its VqsPiece children in child order are the
// graph order (the order pieces were made). Function chains are written first, then the
// chain of the first start piece. Each piece's lines come from its category and type; the
// fields' texts are read through VqsPiece::get_input_text, whose failed checks land in
// `error_flagged`, and the next piece then stops the compilation. Unique names come from `id`,
// which is never reset so names stay unique for the editor's whole life.
//
// Every line written remembers the piece it came from (`line_pieces`), so a failure the
// interpreter reports by line, or a line shown beside the graph, leads back to its piece.
//
// The program goes to the parent Quillet node, which starts it and runs its first slice of
// FRAME_BUDGET; a program still running then goes on in later frames (the editor resumes
// it) until it ends, fails or is stopped.

#include <string>
#include <vector>

#include "engine/core/node.h"

namespace pello {

class Quillet;
class VqsPiece;

class VisualCompiler : public Node {
    PELLO_CLASS(VisualCompiler, Node)
public:
    // NOT_RUN: no interpreter took the program; FAILED: the interpreter took it and stopped
    // at an error (Quillet::last_error says which).
    enum class Outcome { NO_START, FIELD_ERROR, NOT_RUN, FAILED, RUNNING, RAN };
    // Time a running program may take of one frame, seconds.
    static constexpr double FRAME_BUDGET = 0.004;
    // Name of the removal operation named by "remove" pieces: removes at the frame's end.
    static constexpr const char* REMOVE_OPERATION = "queue_free";
    // The variable a level's script reaches the level through ("Level" pieces call it).
    static constexpr const char* LEVEL_VARIABLE = "level";

    static void bind(ClassBinder<VisualCompiler>& b);

    std::string source_code;
    // Empty when no check failed in the current compilation.
    std::string error_flagged;
    bool has_error = false;
    VqsPiece* node_which_flagged = nullptr;
    int id = 0;
    // The piece each line of `source_code` came from (index 0 is line 1).
    std::vector<VqsPiece*> line_pieces;
    // Whether field texts and unfilled fields are echoed to the terminal while compiling
    // (off for the editor's live source panel, which compiles whenever the graph changes).
    bool echo_fields = true;
    // The graph whose pieces are compiled, and the object bound to "self" (the Run button).
    Node* graph = nullptr;
    Object* run_button = nullptr;

    Outcome compile(bool debug = false, bool print_source = false);
    void compile_to_source(VqsPiece* start_piece, const std::string& prefix);
    std::string get_unique_variable_name();
    void add_line(const std::string& txt, const std::string& prefix);
    void flag(const std::string& message, VqsPiece* piece);

    std::vector<VqsPiece*> graph_pieces() const;
    // The interpreter the compiler hands programs to: its parent, when that is a Quillet.
    Quillet* interpreter() const;

    // The piece line `number` (1-based) of the last compilation came from, or null.
    VqsPiece* piece_at_line(int number) const;
    // Compiles the graph to `source_code` (and `line_pieces`) without running it; false when
    // a field check failed or there is no start piece.
    bool compile_only(bool debug);

private:
    // Returns false when the chain that holds the piece ends here ("function").
    bool compile_piece(VqsPiece* piece, const std::string& prefix);
    std::string unchecked(VqsPiece* piece, int idx);
    void compile_level_piece(VqsPiece* piece, const std::string& prefix);
    VqsPiece* writing_ = nullptr;
    bool found_start_ = false;
};

}  // namespace pello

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
// The program goes to the parent Quillet node; its answers decide the reported outcome.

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
    enum class Outcome { NO_START, FIELD_ERROR, NOT_RUN, FAILED, RAN };
    // Name of the removal operation named by "remove" pieces: removes at the frame's end.
    static constexpr const char* REMOVE_OPERATION = "queue_free";

    static void bind(ClassBinder<VisualCompiler>& b);

    std::string source_code;
    // Empty when no check failed in the current compilation.
    std::string error_flagged;
    bool has_error = false;
    VqsPiece* node_which_flagged = nullptr;
    int id = 0;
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

private:
    // Returns false when the chain that holds the piece ends here ("function").
    bool compile_piece(VqsPiece* piece, const std::string& prefix);
    std::string unchecked(VqsPiece* piece, int idx);
};

}  // namespace pello

/*
 * Turns a graph of connected pieces into Quillet program text and hands it to the parent Quillet
 * to run. compile() calls compile_only(), which walks chains of pieces through compile_to_source()
 * and compile_piece(); these append text with add_line(). The piece being written is kept in
 * writing_, so line_pieces stays in step with source_code and a program line can be traced back to
 * its piece. A flagged error stops the walk before the next piece, and the text is then not handed
 * over.
 */
#include "game/scenes/menus/visual_quillet/visual_compiler.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "engine/core/class_binder.h"
#include "game/scenes/menus/visual_quillet/quillet.h"
#include "game/scenes/menus/visual_quillet/vqs_piece.h"

namespace pello {

namespace {

// The cast matters: std::tolower is undefined for a negative char, which a non-ASCII byte can be.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// "compile" is bound through a lambda that drops the Outcome, so a caller by name gets no result
// and has to look at error_flagged.
void VisualCompiler::bind(ClassBinder<VisualCompiler>& b) {
    b.field("source_code", &VisualCompiler::source_code)
        .field("error_flagged", &VisualCompiler::error_flagged)
        .field("id", &VisualCompiler::id)
        .method("compile", [](VisualCompiler& c, bool debug, bool print_source) { c.compile(debug, print_source); },
                {Variant(false), Variant(false)})
        .method("get_unique_variable_name", &VisualCompiler::get_unique_variable_name);
}

// Pieces come in child order, which decides the order functions are written in and which start
// piece is found first. Pieces queued for deletion are still children, so they are skipped here.
// Without a graph the list is empty and compile() ends in NO_START.
std::vector<VqsPiece*> VisualCompiler::graph_pieces() const {
    std::vector<VqsPiece*> pieces;
    if (!graph) return pieces;
    for (Node* n : graph->get_children()) {
        auto* piece = object_cast<VqsPiece>(n);
        if (piece && !piece->is_queued_for_deletion()) pieces.push_back(piece);
    }
    return pieces;
}

Quillet* VisualCompiler::interpreter() const { return object_cast<Quillet>(get_parent()); }

// With id at 4 this gives auto_variable#5 and leaves id at 5. compile_only() does not reset id, so
// numbering carries on from one compile to the next.
std::string VisualCompiler::get_unique_variable_name() { return "auto_variable#" + std::to_string(++id); }

// Text may hold line breaks of its own, so one entry is added per line written: "end" adds one,
// "if x\n" adds two. Anything appended to source_code by another route would shift every later
// lookup in piece_at_line().
void VisualCompiler::add_line(const std::string& txt, const std::string& prefix) {
    source_code += prefix + txt + "\n";
    const size_t lines = size_t(std::count(txt.begin(), txt.end(), '\n')) + 1;
    line_pieces.insert(line_pieces.end(), lines, writing_);
}

VqsPiece* VisualCompiler::piece_at_line(int number) const {
    if (number < 1 || size_t(number) > line_pieces.size()) return nullptr;
    return line_pieces[size_t(number - 1)];
}

// Only records the error; a later call replaces an earlier one. The piece being compiled still
// writes the rest of its lines, and compile_to_source() stops before the next.
void VisualCompiler::flag(const std::string& message, VqsPiece* piece) {
    error_flagged = message;
    has_error = true;
    node_which_flagged = piece;
}

bool VisualCompiler::compile_only(bool debug) {
    source_code.clear();
    line_pieces.clear();
    writing_ = nullptr;
    if (debug) {
        add_line("debug-cmds", "");
        add_line("debug-all", "");
    }
    error_flagged.clear();
    has_error = false;
    node_which_flagged = nullptr;

    // Functions are written ahead of the start chain. The interpreter matches each function with
    // its return, so their bodies are reached through "call".
    const std::vector<VqsPiece*> pieces = graph_pieces();
    for (VqsPiece* piece : pieces) {
        if (piece->json_data.type == "function") compile_to_source(piece, "");
    }
    // Only the first start piece is compiled; chains under another one are left out.
    auto start = std::find_if(pieces.begin(), pieces.end(), [](VqsPiece* p) { return p->json_data.type == "start"; });
    found_start_ = start != pieces.end();
    if (found_start_) compile_to_source(*start, "");
    writing_ = nullptr;
    return found_start_ && !has_error;
}

VisualCompiler::Outcome VisualCompiler::compile(bool debug, bool print_source) {
    // The result is not used because it merges two cases that are told apart below. A missing
    // start is reported first, even when a function also flagged an error.
    compile_only(debug);
    if (!found_start_) return Outcome::NO_START;
    if (has_error) {
        std::cerr << "VisualQuillet Error:\n"
                  << error_flagged << "\nNode which flagged:\n"
                  << (node_which_flagged ? node_which_flagged->describe() : std::string("none")) << "\n";
        if (node_which_flagged) node_which_flagged->set_modulate(Color(1, 0.4f, 0.4f, 1));
        return Outcome::FIELD_ERROR;
    }
    if (print_source) std::cout << source_code << std::flush;
    Quillet* quillet = interpreter();
    if (!quillet) return Outcome::NOT_RUN;
    // Every step is tried so the interpreter sees the whole hand-over, but one refusal
    // means the program did not run.
    bool ok = quillet->interpret(source_code);
    // The call stands left of && so it is made even after a refusal; the resume below has ok on
    // the left and is skipped instead.
    ok = quillet->set_object_variable("self", run_button) && ok;
    ok = quillet->begin() && ok;
    ok = ok && quillet->resume(FRAME_BUDGET);
    // A program that outlasts this first slice is still running and needs further resume calls to
    // finish.
    if (ok) return quillet->running() ? Outcome::RUNNING : Outcome::RAN;
    return quillet->has_backend() ? Outcome::FAILED : Outcome::NOT_RUN;
}

// Follows one chain downwards. It ends at the last piece, at a flagged error, or when
// compile_piece() returns false because it has written the rest of the chain itself.
void VisualCompiler::compile_to_source(VqsPiece* start_piece, const std::string& prefix) {
    for (VqsPiece* piece = start_piece; piece; piece = piece->bottom_connection) {
        if (has_error) return;
        if (!compile_piece(piece, prefix)) return;
    }
}

void VisualCompiler::compile_level_piece(VqsPiece* piece, const std::string& prefix) {
    // Each field becomes one argument of the level's operation (the piece's type): free text
    // and expressions go through a unique variable first, since an argument is one word.
    const std::string& type = piece->json_data.type;
    const std::string api = std::string(LEVEL_VARIABLE);
    std::vector<std::string> args;
    const int count = int(piece->line_edits.size());
    for (int i = 0; i < count; ++i) {
        const std::string field = piece->field_type(i);
        // Field 1 of get_var names the variable that receives the result, so it is no argument.
        // Plain fields "score" and "s" give "hc-call-set s", the level variable, then "get_var.S
        // score".
        if (type == "get_var" && i == 1) break;
        if (field == "expression") {
            const std::string u = get_unique_variable_name();
            add_line("calc " + u + " " + piece->get_input_text(i), prefix);
            args.push_back(u);
        } else if (field == "single" || field == "label" || field.rfind('[', 0) == 0) {
            args.push_back(piece->get_input_text(i));
        } else {
            const std::string u = get_unique_variable_name();
            add_line("string-literal " + u + " " + piece->get_input_text(i), prefix);
            args.push_back(u);
        }
    }
    std::string txt = type == "get_var" ? "hc-call-set " + piece->get_input_text(1) + " " + api : "hc-call " + api;
    txt += " " + type + ".S";
    for (const std::string& a : args) txt += " " + a;
    add_line(txt, prefix);
}

// For optional arguments: an empty field is at most reported on stderr, and compiling goes on with
// nothing in its place.
std::string VisualCompiler::unchecked(VqsPiece* piece, int idx) {
    std::string text = piece->get_input_text(idx, false);
    if (text.empty() && echo_fields) std::cerr << get_name() << " is not filled in!\n";
    return text;
}

// Writes one piece and, through inner(), the pieces nested in it. Fields are often read into
// locals first because C++ leaves the evaluation order inside a + chain open. The tabs are for the
// reader only; the interpreter drops them and goes by if/end and function/return. A type unknown
// within a known category writes nothing.
bool VisualCompiler::compile_piece(VqsPiece* piece, const std::string& prefix) {
    const std::string category = lower(piece->json_data.category);
    const std::string& type = piece->json_data.type;
    const std::string inner_prefix = prefix + "\t";
    auto F = [piece](int i) { return piece->get_input_text(i); };
    writing_ = piece;
    auto inner = [&]() {
        compile_to_source(piece->inner_connection, inner_prefix);
        // The nested pieces have changed writing_; without this the closing "end" would be traced
        // to the last of them.
        writing_ = piece;
    };
    auto line = [&](const std::string& txt) { add_line(txt, prefix); };

    if (category == "flow") {
        if (type == "exit") {
            line("exit!");
        } else if (type == "if") {
            const std::string u1 = get_unique_variable_name();
            line("calc " + u1 + " " + F(0));
            // The extra line break leaves a blank line after the "if", which add_line() counts as
            // well.
            line("if " + u1 + "\n");
            inner();
            line("end");
        } else if (type == "loop") {
            const std::string u1 = get_unique_variable_name();
            const std::string u2 = get_unique_variable_name();
            // The label stands before the calc so that the condition is worked out again on each
            // pass.
            line("label " + u2);
            line("calc " + u1 + " " + F(0));
            line("if " + u1);
            inner();
            line("goto " + u2);
            line("end");
        } else if (type == "function") {
            line("function " + F(0));
            compile_to_source(piece->bottom_connection, inner_prefix);
            writing_ = piece;
            line("return");
            // The body below this piece is already written. Returning true would make the caller
            // write it again after "return", as part of the main program.
            return false;
        } else if (type == "call") {
            line("call " + F(0));
        }
    } else if (category == "maths") {
        if (type == "set") {
            const std::string f0 = F(0);
            line("calc " + f0 + " " + F(1));
        } else if (type == "create-vector") {
            const std::string f0 = F(0);
            const std::string f1 = F(1);
            line("hc-vec2-new " + f0 + " " + f1 + " " + F(2));
            // The components are copied into variables of their own, such as v.x and v.y. A calc
            // on those leaves the vector as it was until update-vector writes them back.
            line("hc-vec2-get " + f0 + ".x " + f0 + " x.S");
            line("hc-vec2-get " + f0 + ".y " + f0 + " y.S");
        } else if (type == "unwrap-vector") {
            const std::string f0 = F(0);
            line("hc-vec2-get " + f0 + ".x " + f0 + " x.S");
            line("hc-vec2-get " + f0 + ".y " + f0 + " y.S");
        } else if (type == "update-vector") {
            const std::string f0 = F(0);
            line("hc-vec2-set " + f0 + ".x " + f0 + " x.S");
            line("hc-vec2-set " + f0 + ".y " + f0 + " y.S");
        } else if (type == "get-pos") {
            const std::string f2 = F(2);
            const std::string f0 = F(0);
            const std::string a = F(1).substr(0, 1);
            line("hc-call-set " + f2 + " " + f0 + " get_position.S");
            // The result variable first holds the whole position and is then overwritten with the
            // chosen component.
            line("hc-vec2-get " + f2 + " " + f2 + " " + a + ".S");
        } else if (type == "move-pos" || type == "set-pos") {
            // Reads the position, changes one axis and writes both back, so the other axis keeps
            // its value. Moving x by 5 from (10, 3) puts 5 in u2, makes u1.x 15 and sets (15, 3).
            const std::string u1 = get_unique_variable_name();
            const std::string u2 = type == "move-pos" ? get_unique_variable_name() : std::string();
            if (type == "move-pos") line("calc " + u2 + " " + F(2));
            const std::string f0 = F(0);
            const std::string a = F(1).substr(0, 1);
            line("hc-call-set " + u1 + " " + f0 + " get_position.S");
            line("hc-vec2-get " + u1 + ".x " + u1 + " x.S");
            line("hc-vec2-get " + u1 + ".y " + u1 + " y.S");
            if (type == "move-pos") {
                line("calc " + u1 + "." + a + " " + u1 + "." + a + " + " + u2);
            } else {
                line("calc " + u1 + "." + a + " " + F(2));
            }
            line("hc-vec2-set " + u1 + ".x " + u1 + " x.S");
            line("hc-vec2-set " + u1 + ".y " + u1 + " y.S");
            line("hc-call " + f0 + " set_position.S " + u1);
        } else if (type == "print") {
            line("print " + F(0));
        }
    } else if (category == "objects") {
        if (type == "duplicate") {
            const std::string u1 = get_unique_variable_name();
            const std::string f1 = F(1);
            const std::string f0 = F(0);
            // The copy has to exist before add_child passes it to the original's parent, which
            // makes it a sibling.
            line("hc-call-set " + f1 + " " + f0 + " duplicate.S");
            line("hc-call-set " + u1 + " " + f0 + " get_parent.S");
            line("hc-call " + u1 + " add_child.S " + f1);
        } else if (type == "remove") {
            line("hc-call " + F(0) + " " + REMOVE_OPERATION + ".S");
        } else if (type == "parent") {
            const std::string f1 = F(1);
            line("hc-call-set " + f1 + " " + F(0) + " get_parent.S");
        } else if (type == "repeat-children") {
            const std::string u1 = get_unique_variable_name();
            const std::string u2 = get_unique_variable_name();
            const std::string f1 = F(1);
            // The count is taken once and then used as a falling index: three children are visited
            // as 2, 1, 0, and none skips the body. Removing the current child therefore does not
            // shift those still to come.
            line("hc-call-set " + u1 + " " + f1 + " get_child_count.S");
            line("label " + u2);
            line("if " + u1);
            line("sub " + u1 + " " + u1 + " 1");
            line("print " + u1);
            line("hc-call-set " + F(0) + " " + f1 + " get_child.S " + u1);
            inner();
            line("goto " + u2);
            line("end");
        }
    } else if (category == "advanced") {
        const int count = int(piece->line_edits.size());
        if (type == "hc-call") {
            std::string txt = "hc-call " + F(0);
            txt += " " + F(1);
            for (int i = 2; i < count; ++i) txt += " " + unchecked(piece, i);
            line(txt);
        } else if (type == "hc-call-return") {
            // Field 2 is the result variable, so it goes first and arguments start at field 3.
            // Fields door, open.S, r and 5 give "hc-call-set r door open.S 5".
            std::string txt = "hc-call-set " + F(2);
            txt += " " + F(0);
            txt += " " + F(1);
            for (int i = 3; i < count; ++i) txt += " " + unchecked(piece, i);
            line(txt);
        } else if (type == "string") {
            const std::string f0 = F(0);
            line("string-literal " + f0 + " " + F(1));
        }
    } else if (category == "level") {
        compile_level_piece(piece, prefix);
    } else {
        // No error is flagged, so the piece adds no lines and the chain carries on below it.
        std::cerr << "Unknown piece " << type << "\n";
    }
    return true;
}

}  // namespace pello

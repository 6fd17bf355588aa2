#pragma once
// QuilletInterpreter: runs the Quillet program text the visual compiler writes.
//
// interpret() splits the text into commands and matches its structure (if/end, function/
// return, labels) up front, so execute() only ever jumps to places already known. Variables
// hold Variants; a game object is held by its ObjectId, so an object freed between commands
// reads as freed instead of dangling. Every failure is logged once, naming the line, and
// stops the run. A step budget and a call depth limit keep a runaway program from hanging
// the game.
//
// Game objects are driven through their bound methods (Object::call). Two operations are
// the interpreter's own because they move ownership: "duplicate" makes a copy the
// interpreter keeps until "add_child" hands it to a parent, and copies never added are
// deleted with the next program or the interpreter.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.h"
#include "game/scenes/menus/visual_quillet/quillet_backend.h"

namespace pello {

class Node;

class QuilletInterpreter : public QuilletBackend {
public:
    static constexpr long STEP_BUDGET = 1000000;
    static constexpr int MAX_CALL_DEPTH = 200;

    QuilletInterpreter();
    ~QuilletInterpreter() override;

    bool interpret(std::string_view text) override;
    bool set_object_variable(std::string_view name, Object* object) override;
    bool execute() override;
    std::string last_error() const override { return last_error_; }

    // Where "print" and the debug trace write; log_info when not set.
    void set_output(std::function<void(std::string_view)> output) { output_ = std::move(output); }
    // A variable after a run (null when unknown), for the editor and its tests.
    const Variant* get_variable(std::string_view name) const;

private:
    struct Line {
        int number = 0;        // 1-based line in the program text
        std::string text;      // without the leading tabs
        std::string command;
        std::vector<std::string> args;
        std::string rest;      // everything after the first argument ("calc" expressions)
        size_t jump = 0;       // if: its end; function: its return
    };

    bool fail(const Line& line, const std::string& message);
    void write(std::string_view text) const;
    bool step(size_t& pc, std::vector<size_t>& calls);
    // A "calc" expression's value; a failure is reported against `line`.
    bool evaluate(const Line& line, const std::string& expression, Variant& out);
    bool operand(const Line& line, const std::string& text, Variant& out);
    bool set_vector_axis(const Line& line, bool get);
    bool object_call(const Line& line, size_t first, Variant* result);
    Object* live_object(const Line& line, const std::string& name);
    bool own_operation(const Line& line, Node* node, const std::string& op, const Array& args, Variant* result,
                       bool& handled);

    std::vector<Line> lines_;
    std::unordered_map<std::string, size_t> labels_;
    std::unordered_map<std::string, size_t> functions_;
    std::unordered_map<std::string, Variant> variables_;
    std::vector<std::unique_ptr<Node>> copies_;
    std::function<void(std::string_view)> output_;
    bool parsed_ = false;
    bool debug_ = false;
    bool stopped_ = false;
    std::string last_error_;
};

}  // namespace pello

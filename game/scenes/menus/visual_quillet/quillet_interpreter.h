#pragma once
// QuilletInterpreter: runs the Quillet program text the visual compiler writes.
//
// interpret() splits the text into commands and matches its structure (if/end, function/
// return, labels) up front, so execute() only ever jumps to places already known. Variables
// hold Variants; a game object is held by its ObjectId, so an object freed between commands
// reads as freed instead of dangling. Every failure is logged once, naming the line, and
// stops the run.
//
// A program cannot take the game down: `Limits` bound the commands of one run, the nodes
// it may make and the bytes of text its variables hold, and a call depth limit keeps the
// stack. A program may also run in slices (begin, then resume once a frame with a time or
// command budget), so an endless loop costs each frame its budget and no more until it is
// stopped; "wait" (through suspend) makes the program sit out a number of slices.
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

    enum class Op { DEBUG, CALC, IF, END, LABEL, GOTO, FUNCTION, RETURN, CALL, EXIT, SUB, PRINT, STRING,
                    VEC_NEW, VEC_GET, VEC_SET, OBJECT_CALL, OBJECT_CALL_SET };

    struct Limits {
        // Commands one run may take before it is stopped; 0 lets it run until stop().
        long steps_per_run = STEP_BUDGET;
        // Nodes the copies of one run may hold, counted with their children.
        long max_nodes = 2000;
        // Bytes of text all variables may hold together.
        size_t max_text_bytes = size_t(1) << 20;
    };

    QuilletInterpreter();
    ~QuilletInterpreter() override;

    bool interpret(std::string_view text) override;
    bool set_object_variable(std::string_view name, Object* object) override;
    bool execute() override;
    bool begin() override;
    bool resume(double seconds) override;
    bool running() const override { return running_; }
    void stop() override;
    std::string last_error() const override { return last_error_; }

    // Runs at most `steps` commands of the started program (the deterministic budget of a
    // level's fixed step); false when it stopped at an error.
    bool resume_steps(long steps);
    // The running program sits out the next `slices` calls of resume.
    void suspend(int slices) { suspended_ = slices; }
    bool suspended() const { return suspended_ > 0; }
    // The program line the run is at (or stopped at), 1-based; 0 before a run.
    int current_line() const override;
    // Forgets every variable and copy, keeping the program, so it can start afresh.
    void forget_variables();

    void set_limits(const Limits& limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }
    // With a gate set, a program may call operations only on the object it names, and only
    // those it allows; every other call is refused naming the line. Level scripts run so.
    struct Gate {
        const Object* object = nullptr;
        std::function<bool(const std::string&)> allows;
        // After each call: why the operation could not be done, or empty.
        std::function<std::string()> error;
    };
    void set_gate(Gate gate) { gate_ = std::move(gate); }

    // Where "print" writes; log_info when not set. The debug trace ("debug-cmds") goes to
    // the game's log only, so a program's own lines stand alone wherever it prints.
    void set_output(std::function<void(std::string_view)> output) override { output_ = std::move(output); }
    // A variable after a run (null when unknown), for the editor and its tests.
    const Variant* get_variable(std::string_view name) const;

private:
    struct Line {
        int number = 0;        // 1-based line in the program text
        std::string text;      // without the leading tabs
        std::string command;
        std::vector<std::string> args;
        std::string rest;      // everything after the first argument ("calc" expressions)
        Op op = Op::END;
        size_t jump = 0;       // if: its end; function: its return; goto, call: the target (or NO_PLACE)
    };

    static constexpr size_t NO_PLACE = size_t(-1);
    bool fail(const Line& line, const std::string& message);
    void write(std::string_view text) const;
    bool step();
    // Runs until the program ends, fails, is suspended, or `steps` or the deadline run out.
    bool run_slice(long steps, double seconds);
    // Stores a variable, keeping the text budget.
    bool assign(const Line& line, const std::string& name, Variant value);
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
    Limits limits_;
    Gate gate_;
    bool parsed_ = false;
    bool debug_ = false;
    bool running_ = false;
    size_t pc_ = 0;
    std::vector<size_t> calls_;
    long steps_run_ = 0;
    long nodes_made_ = 0;
    size_t text_bytes_ = 0;
    int suspended_ = 0;
    std::string last_error_;
};

}  // namespace pello

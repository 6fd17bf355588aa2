/*
 * Runs a program as a flat list of lines with a position in it. interpret splits the text, checks
 * the blocks and works out the jumps; begin rewinds; run_slice then calls step until the program
 * ends, fails, is suspended or has used up its slice. Variables are shared by the whole program,
 * functions included, and their text is counted against a limit. Nodes the program copies are
 * owned here until they get a parent. Object variables must be set after interpret, which clears
 * the variables, and before the run starts.
 */
#include "game/scenes/menus/visual_quillet/quillet_interpreter.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/scenes/menus/visual_quillet/quillet_expression.h"

namespace pello {

namespace {

// Each command's operation and least number of arguments; a command missing here is unknown.
struct CommandInfo {
    QuilletInterpreter::Op op;
    size_t arguments;
};

// The argument count is a minimum: "calc" and "print" take expressions of several words, and the
// object calls take a varying number of arguments. The table is built on the first call and then
// reused.
const std::unordered_map<std::string, CommandInfo>& commands() {
    using Op = QuilletInterpreter::Op;
    static const std::unordered_map<std::string, CommandInfo> table = {
        {"debug-cmds", {Op::DEBUG, 0}},    {"debug-all", {Op::DEBUG, 0}},     {"calc", {Op::CALC, 2}},
        {"if", {Op::IF, 1}},               {"end", {Op::END, 0}},             {"label", {Op::LABEL, 1}},
        {"goto", {Op::GOTO, 1}},           {"function", {Op::FUNCTION, 1}},   {"return", {Op::RETURN, 0}},
        {"call", {Op::CALL, 1}},           {"exit!", {Op::EXIT, 0}},          {"sub", {Op::SUB, 3}},
        {"print", {Op::PRINT, 1}},         {"string-literal", {Op::STRING, 1}}, {"hc-vec2-new", {Op::VEC_NEW, 3}},
        {"hc-vec2-get", {Op::VEC_GET, 3}}, {"hc-vec2-set", {Op::VEC_SET, 3}}, {"hc-call", {Op::OBJECT_CALL, 2}},
        {"hc-call-set", {Op::OBJECT_CALL_SET, 3}},
    };
    return table;
}

// The text limit counts strings alone, so other values weigh nothing.
size_t text_size(const Variant& v) { return v.type() == Variant::STRING ? v.as_string().size() : 0; }

// Counts the node itself and everything below it: a node with two childless children gives 3.
long count_nodes(const Node& node) {
    long n = 1;
    for (int i = 0; i < node.get_child_count(); ++i) n += count_nodes(*node.get_child(i));
    return n;
}

bool is_text_constant(std::string_view s) { return s.size() >= 2 && s.ends_with(".S"); }

// The text after the first `words` blank-separated words of `text`.
std::string after_words(const std::string& text, int words) {
    // Blanks after the dropped words survive: dropping two words from "string-literal s a  b.S"
    // leaves "a  b.S" with both blanks.
    size_t pos = 0;
    for (int i = 0; i < words; ++i) {
        pos = text.find(' ', pos);
        if (pos == std::string::npos) return {};
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    return text.substr(pos);
}

}  // namespace

QuilletInterpreter::QuilletInterpreter() = default;
QuilletInterpreter::~QuilletInterpreter() = default;

// The pointer leads into the variable map itself, so it must not be kept past a clearing of the
// variables.
const Variant* QuilletInterpreter::get_variable(std::string_view name) const {
    auto it = variables_.find(std::string(name));
    return it == variables_.end() ? nullptr : &it->second;
}

// Answers false in every case, so a caller can report and give up in one return statement.
bool QuilletInterpreter::fail(const Line& line, const std::string& message) {
    // A long line is cut short: the message names it, it need not repeat it.
    constexpr size_t SHOWN = 80;
    const std::string shown = line.text.size() > SHOWN ? line.text.substr(0, SHOWN) + "..." : line.text;
    last_error_ = "line " + std::to_string(line.number) + " '" + shown + "': " + message;
    log_error("Quillet: " + last_error_);
    return false;
}

void QuilletInterpreter::write(std::string_view text) const {
    if (output_) {
        output_(text);
    } else {
        log_info(text);
    }
}

bool QuilletInterpreter::interpret(std::string_view text) {
    last_error_.clear();
    lines_.clear();
    labels_.clear();
    functions_.clear();
    variables_.clear();
    // Deletes copies of the previous program that never got a parent; those handed to add_child
    // have already left this list.
    copies_.clear();
    // Stays false until the last check has passed, so a program that fails halfway cannot be
    // started by begin.
    parsed_ = false;
    debug_ = false;
    running_ = false;
    suspended_ = 0;
    pc_ = 0;
    calls_.clear();
    text_bytes_ = 0;

    int number = 0;
    size_t start = 0;
    // The end counts as a line end too: for 5 characters without a newline, end is 5, start
    // becomes 6 and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Counted before empty lines are skipped, so messages and current_line match the lines of
        // the text and not the indexes of lines_.
        ++number;
        while (!raw.empty() && raw.front() == '\t') raw.remove_prefix(1);
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ')) raw.remove_suffix(1);
        if (raw.empty()) continue;
        Line line;
        line.number = number;
        line.text = std::string(raw);
        size_t pos = 0;
        while (pos < raw.size()) {
            size_t blank = raw.find(' ', pos);
            if (blank == std::string_view::npos) blank = raw.size();
            // Fails for the second of two blanks in a row, so no empty words are stored.
            if (blank > pos) {
                std::string word(raw.substr(pos, blank - pos));
                if (line.command.empty()) {
                    line.command = std::move(word);
                } else {
                    line.args.push_back(std::move(word));
                }
            }
            pos = blank + 1;
        }
        // Drops the command and its first argument. For "calc x 1 + 2" this leaves "1 + 2", the
        // expression with its spacing kept.
        line.rest = after_words(line.text, 2);
        lines_.push_back(std::move(line));
    }

    // Blocks still open: the index of their "if" or "function" line.
    std::vector<size_t> open;
    // The stack pairs each block's opening line with its closing one and stores the closing index
    // in the opener's jump, so step can leap over a block without searching.
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        auto info = commands().find(line.command);
        if (info == commands().end()) return fail(line, "unknown command '" + line.command + "'");
        if (line.args.size() < info->second.arguments) return fail(line, "'" + line.command + "' needs more arguments");
        line.op = info->second.op;
        if (line.command == "if") {
            open.push_back(i);
        } else if (line.command == "end") {
            // The innermost open block has to be an "if"; otherwise this line would close a
            // function or nothing at all.
            if (open.empty() || lines_[open.back()].command != "if") return fail(line, "'end' without 'if'");
            lines_[open.back()].jump = i;
            open.pop_back();
        } else if (line.command == "function") {
            // Keeps functions at the outermost level; an "if" inside a function is still allowed.
            if (!open.empty()) return fail(line, "a function cannot be defined inside another block");
            if (!functions_.emplace(line.args[0], i).second) {
                return fail(line, "the function '" + line.args[0] + "' is defined twice");
            }
            open.push_back(i);
        } else if (line.command == "return") {
            // "return" is the closing line of a function, so it must stand after each "if" in the
            // body has been ended.
            if (open.empty() || lines_[open.back()].command != "function") {
                return fail(line, "'return' outside a function, or before the 'end' of an 'if'");
            }
            lines_[open.back()].jump = i;
            open.pop_back();
        } else if (line.command == "label") {
            // Labels and functions have separate maps, so one name may serve as both. Labels are
            // known to the whole program, whichever block they stand in.
            if (!labels_.emplace(line.args[0], i).second) {
                return fail(line, "the label '" + line.args[0] + "' is defined twice");
            }
        }
    }
    if (!open.empty()) {
        // Names the innermost block left open, by the line that opened it.
        const Line& line = lines_[open.back()];
        return fail(line, line.command == "if" ? "'if' without 'end'" : "'function' without 'return'");
    }
    // Jumps are found once; one to nowhere fails when it is reached.
    for (Line& line : lines_) {
        const auto& places = line.op == Op::GOTO ? labels_ : functions_;
        // "if" and "function" lines already hold the jumps found above and must keep them.
        if (line.op != Op::GOTO && line.op != Op::CALL) continue;
        auto it = places.find(line.args[0]);
        line.jump = it == places.end() ? NO_PLACE : it->second;
    }
    parsed_ = true;
    return true;
}

bool QuilletInterpreter::set_object_variable(std::string_view name, Object* object) {
    auto [it, added] = variables_.try_emplace(std::string(name));
    // A new entry is empty and weighs nothing; a replaced text has to leave the count, and an
    // object adds nothing to it.
    text_bytes_ -= text_size(it->second);
    it->second = Variant(object);
    return true;
}

bool QuilletInterpreter::assign(const Line& line, const std::string& name, Variant value) {
    auto [it, added] = variables_.try_emplace(name);
    // Works out the total before storing anything: with 100 bytes in use, replacing a text of 10
    // by one of 25 gives 115. If that passes the limit, the variable keeps its old value.
    const size_t bytes = text_bytes_ - text_size(it->second) + text_size(value);
    if (bytes > limits_.max_text_bytes) {
        return fail(line, "the program's variables would hold more than " + std::to_string(limits_.max_text_bytes) +
                              " bytes of text");
    }
    text_bytes_ = bytes;
    it->second = std::move(value);
    return true;
}

void QuilletInterpreter::forget_variables() {
    variables_.clear();
    // Copies without a parent are deleted along with the variables that referred to them.
    copies_.clear();
    text_bytes_ = 0;
}

int QuilletInterpreter::current_line() const {
    if (lines_.empty()) return 0;
    // After the last command the position is one past the end, so it is held to the last line.
    return lines_[std::min(pc_, lines_.size() - 1)].number;
}

// Leaves the variables alone, so objects bound since interpret are there for the run, as are
// values from an earlier run of the same program.
bool QuilletInterpreter::begin() {
    if (!parsed_) {
        // A program that failed to parse was already reported.
        if (lines_.empty()) {
            last_error_ = "there is no program to run";
            log_error("Quillet: " + last_error_);
        }
        return false;
    }
    pc_ = 0;
    calls_.clear();
    steps_run_ = 0;
    nodes_made_ = 0;
    suspended_ = 0;
    // Text with nothing but empty lines parses well and has no lines: begin then succeeds with
    // nothing to run.
    running_ = !lines_.empty();
    return true;
}

void QuilletInterpreter::stop() {
    running_ = false;
    suspended_ = 0;
}

bool QuilletInterpreter::execute() {
    // A whole run in one call has to end: without a count of its own it takes the default.
    const long limit = limits_.steps_per_run;
    if (limit == 0) limits_.steps_per_run = STEP_BUDGET;
    // The two zeros set no bound on steps or time for the slice, which leaves the step limit to
    // end an endless loop.
    const bool ok = begin() && run_slice(0, 0);
    // Put back after a failed run too, so later sliced runs see the limit that was configured.
    limits_.steps_per_run = limit;
    return ok;
}

// run_slice takes zero as no time bound, so zero or less becomes a tiny positive time. Even then
// up to 63 commands run, because the clock is first read after those.
bool QuilletInterpreter::resume(double seconds) { return run_slice(0, seconds > 0 ? seconds : 1e-9); }

// At least one step, since zero would lift the bound on steps.
bool QuilletInterpreter::resume_steps(long steps) { return run_slice(std::max(1L, steps), 0); }

bool QuilletInterpreter::run_slice(long steps, double seconds) {
    // A program that has ended or was never begun is not an error; false is kept for runs that
    // fail.
    if (!running_) return true;
    // While suspended, a call uses up one count and runs no command.
    if (suspended_ > 0) {
        --suspended_;
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The clock is read once every so many commands: reading it costs more than a command.
    constexpr long CLOCK_EVERY = 64;
    for (long taken = 0; running_ && suspended_ == 0; ++taken) {
        // Tested before the bounds of the slice, so a program that finishes on its last allowed
        // step is marked as ended in the same call.
        if (pc_ >= lines_.size()) {
            running_ = false;
            break;
        }
        if (steps > 0 && taken >= steps) break;
        if (seconds > 0 && taken % CLOCK_EVERY == CLOCK_EVERY - 1 && Clock::now() >= deadline) break;
        // The count runs on across slices and starts again in begin, so the limit covers the whole
        // run. With a limit of 10 the eleventh command is refused before it runs.
        if (limits_.steps_per_run > 0 && ++steps_run_ > limits_.steps_per_run) {
            running_ = false;
            return fail(lines_[pc_], "the program ran " + std::to_string(limits_.steps_per_run) +
                                         " commands without ending; it was stopped");
        }
        if (!step()) {
            running_ = false;
            return false;
        }
    }
    return true;
}

// Failures from the expression code carry no position; passing them through fail adds the line.
bool QuilletInterpreter::evaluate(const Line& line, const std::string& expression, Variant& out) {
    const QuilletExpression::Lookup lookup = [this](std::string_view name) { return get_variable(name); };
    std::string error;
    return QuilletExpression::evaluate(expression, lookup, out, error) || fail(line, error);
}

// Reads a single word: first as a text constant, then as a number, last as a variable. Unlike in a
// "calc" expression, "true" and "false" are no constants here.
bool QuilletInterpreter::operand(const Line& line, const std::string& text, Variant& out) {
    if (is_text_constant(text)) {
        out = Variant(text.substr(0, text.size() - 2));
        return true;
    }
    double number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a leading '-' but not a '+', so the plus is stepped over.
    if (!text.empty() && text[0] == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec == std::errc() && end == last && first != last) {
        out = Variant(number);
        return true;
    }
    const Variant* value = get_variable(text);
    if (!value) return fail(line, "unknown variable '" + text + "'");
    out = *value;
    return true;
}

bool QuilletInterpreter::step() {
    size_t& pc = pc_;
    std::vector<size_t>& calls = calls_;
    const Line& line = lines_[pc];
    const std::vector<std::string>& a = line.args;
    if (debug_) log_info("quillet> " + std::to_string(line.number) + ": " + line.text);
    // The position moves at the very end of step, so after a failure current_line still gives the
    // line that failed.
    size_t next = pc + 1;

    switch (line.op) {
    case Op::DEBUG:
        // When debugging is already on, the line was logged above; this logs the command that
        // switches it on.
        if (!debug_) log_info("quillet> " + std::to_string(line.number) + ": " + line.text);
        debug_ = true;
        break;
    case Op::CALC: {
        Variant value;
        // The value is complete before the target is written, so "calc x x + 1" reads the old x.
        if (!evaluate(line, line.rest, value) || !assign(line, a[0], std::move(value))) return false;
        break;
    }
    case Op::IF: {
        Variant value;
        if (!operand(line, a[0], value)) return false;
        // A false condition goes on after the matching "end": with that at index 7, the next line
        // is 8.
        if (!QuilletExpression::truthy(value)) next = line.jump + 1;
        break;
    }
    case Op::GOTO:
        if (line.jump == NO_PLACE) return fail(line, "no label '" + a[0] + "'");
        next = line.jump + 1;
        break;
    case Op::FUNCTION: next = line.jump + 1; break;  // a definition: its body runs only when called
    case Op::CALL:
        if (line.jump == NO_PLACE) return fail(line, "no function '" + a[0] + "'");
        if (int(calls.size()) >= MAX_CALL_DEPTH) {
            return fail(line, "calls nested deeper than " + std::to_string(MAX_CALL_DEPTH));
        }
        // The call comes back to the line after it. The jump goes one past the "function" line,
        // because running that line would leap over the body.
        calls.push_back(pc + 1);
        next = line.jump + 1;
        break;
    case Op::RETURN:
        // A "goto" can lead into a function body without a call, which leaves no line to go back
        // to.
        if (calls.empty()) return fail(line, "'return' reached outside a call");
        next = calls.back();
        calls.pop_back();
        break;
    case Op::EXIT: running_ = false; break;
    case Op::SUB: {
        Variant x;
        Variant y;
        if (!operand(line, a[1], x) || !operand(line, a[2], y)) return false;
        if (!x.is_number() || !y.is_number()) return fail(line, "'sub' needs two numbers");
        if (!assign(line, a[0], Variant(x.as_real() - y.as_real()))) return false;
        break;
    }
    case Op::PRINT: {
        // Drops one word instead of the two missing from rest, as "print" names no target.
        const std::string text = after_words(line.text, 1);
        Variant value;
        // Tested before the expression, so "print hello world.S" prints both words; as an
        // expression it would stop at an unknown variable or a stray word.
        if (is_text_constant(text)) {
            value = Variant(text.substr(0, text.size() - 2));
        } else if (!evaluate(line, text, value)) {
            return false;
        }
        write(QuilletExpression::to_text(value));
        break;
    }
    case Op::STRING: {
        std::string text = line.rest;
        // The suffix is optional and nothing is evaluated: "string-literal s 12" stores the text
        // "12", not a number.
        if (is_text_constant(text)) text.resize(text.size() - 2);
        if (!assign(line, a[0], Variant(std::move(text)))) return false;
        break;
    }
    case Op::VEC_NEW: {
        Variant x;
        Variant y;
        if (!operand(line, a[1], x) || !operand(line, a[2], y)) return false;
        if (!x.is_number() || !y.is_number()) return fail(line, "a vector needs two numbers");
        if (!assign(line, a[0], Variant(Vector2(real_t(x.as_real()), real_t(y.as_real()))))) return false;
        break;
    }
    case Op::VEC_GET:
    case Op::VEC_SET:
        if (!set_vector_axis(line, line.op == Op::VEC_GET)) return false;
        break;
    case Op::OBJECT_CALL:
        // The number is the place of the object's name among the arguments; in "hc-call-set" the
        // target variable comes first and moves it to 1.
        if (!object_call(line, 0, nullptr)) return false;
        break;
    case Op::OBJECT_CALL_SET: {
        Variant result;
        if (!object_call(line, 1, &result) || !assign(line, a[0], std::move(result))) return false;
        break;
    }
    case Op::END:
    case Op::LABEL: break;
    }
    // "label" and "end" only mark places.
    pc = next;
    return true;
}

// Both commands name the vector second and the axis third. The first argument is the variable to
// fill when getting and the value to store when setting.
bool QuilletInterpreter::set_vector_axis(const Line& line, bool get) {
    const std::vector<std::string>& a = line.args;
    Variant axis;
    if (!operand(line, a[2], axis)) return false;
    const std::string name = axis.as_string();
    if (axis.type() != Variant::STRING || (name != "x" && name != "y")) {
        return fail(line, "the axis must be x.S or y.S");
    }
    const Variant* vector = get_variable(a[1]);
    if (!vector) return fail(line, "unknown variable '" + a[1] + "'");
    if (vector->type() != Variant::VECTOR2) return fail(line, "'" + a[1] + "' does not hold a vector");
    Vector2 v = vector->as_vector2();
    // Refers to a component of the local copy v, so a change takes effect only when the whole
    // vector is assigned back.
    real_t& component = name == "x" ? v.x : v.y;
    if (get) return assign(line, a[0], Variant(double(component)));
    Variant source;
    if (!operand(line, a[0], source)) return false;
    if (!source.is_number()) return fail(line, "a vector component must be a number");
    component = real_t(source.as_real());
    return assign(line, a[1], Variant(v));
}

// A null answer has already been reported, so the caller just returns false.
Object* QuilletInterpreter::live_object(const Line& line, const std::string& name) {
    const Variant* value = get_variable(name);
    if (!value) {
        fail(line, "unknown variable '" + name + "'");
        return nullptr;
    }
    if (value->type() != Variant::OBJECT) {
        fail(line, "'" + name + "' does not hold a game object");
        return nullptr;
    }
    Object* object = value->as_object();
    if (!object) fail(line, "the object in '" + name + "' has been freed");
    return object;
}

bool QuilletInterpreter::object_call(const Line& line, size_t first, Variant* result) {
    const std::vector<std::string>& a = line.args;
    Object* object = live_object(line, a[first]);
    if (!object) return false;
    Variant op_value;
    if (!operand(line, a[first + 1], op_value)) return false;
    if (op_value.type() != Variant::STRING) return fail(line, "the operation name must be a text");
    const std::string op = op_value.as_string();
    // With a gate object set, calls reach that object alone, and only operations that allows
    // accepts; with no allows function everything is refused. Without a gate object this test lets
    // every call through. It stands ahead of both ways of running an operation below.
    if (gate_.object && (object != gate_.object || !gate_.allows || !gate_.allows(op))) {
        return fail(line, object == gate_.object ? "a script may not call '" + op + "'"
                                                 : "a script may call operations only on its level, not on '" + a[first] + "'");
    }
    Array args;
    for (size_t i = first + 2; i < a.size(); ++i) {
        Variant value;
        if (!operand(line, a[i], value)) return false;
        // A freed object still has the object type but yields null, so it is stopped before a
        // method can receive it.
        if (value.type() == Variant::OBJECT && !value.as_object()) {
            return fail(line, "the object in '" + a[i] + "' has been freed");
        }
        args.push_back(value);
    }
    // A gated program reaches its one object only, which owns nothing it could copy.
    if (auto* node = gate_.object ? nullptr : object_cast<Node>(object)) {
        bool handled = false;
        const bool ok = own_operation(line, node, op, args, result, handled);
        // The interpreter's own version goes first, so "duplicate" on a node never reaches a
        // method of that name on the object.
        if (handled) return ok;
    }
    // Asked separately from the call, so an unknown operation and unsuitable arguments get
    // different messages.
    if (!object->has_method(op)) return fail(line, "a " + object->get_class() + " has no operation '" + op + "'");
    bool ok = false;
    Variant value = object->call(op, args, &ok);
    if (!ok) return fail(line, "'" + op + "' does not take these arguments");
    // A call can go through and still leave a complaint with the gate, which is asked afterwards;
    // an empty text means there is none.
    if (gate_.object && gate_.error) {
        if (const std::string why = gate_.error(); !why.empty()) return fail(line, why);
    }
    if (result) *result = std::move(value);
    return true;
}

bool QuilletInterpreter::own_operation(const Line& line, Node* node, const std::string& op, const Array& args,
                                       Variant* result, bool& handled) {
    // Finds a copy still owned here, by its top node; a node inside a copy is not found.
    auto held = [this](const Object* o) {
        return std::find_if(copies_.begin(), copies_.end(),
                            [o](const std::unique_ptr<Node>& c) { return c.get() == o; });
    };
    // Set first so that each return below counts as dealt with, errors included; only the fall
    // through to the end hands the operation back to the object.
    handled = true;
    if (op == "duplicate") {
        if (!args.empty()) return fail(line, "'duplicate' takes no arguments");
        const long nodes = count_nodes(*node);
        // The whole subtree is charged before the copy is made. With 98 nodes made and a limit of
        // 100, a copy of 3 is refused. Deleting copies gives nothing back during a run.
        if (nodes_made_ + nodes > limits_.max_nodes) {
            return fail(line, "the program would make more than " + std::to_string(limits_.max_nodes) + " nodes");
        }
        nodes_made_ += nodes;
        std::unique_ptr<Node> copy = node->duplicate();
        if (!copy) return fail(line, "this " + node->get_class() + " cannot be copied");
        // The variable refers to the copy without owning it; copies_ does, even when "hc-call"
        // leaves no variable to reach it by.
        if (result) *result = Variant(static_cast<const Object*>(copy.get()));
        copies_.push_back(std::move(copy));
        return true;
    }
    if (op == "add_child") {
        if (args.size() != 1) return fail(line, "'add_child' takes one node");
        Object* child = args[0].as_object();
        auto it = held(child);
        if (it == copies_.end()) {
            return fail(line, "'add_child' takes a copy made by 'duplicate' that has no parent yet");
        }
        // The receiving node may itself lie inside the copy; joining them would form a loop in
        // which the nodes own each other.
        if (it->get() == node || (*it)->is_ancestor_of(node)) {
            return fail(line, "a copy cannot become a child of itself or of a node inside it");
        }
        // Ownership leaves the list before the node is handed over, so no emptied entry stays
        // behind and a later "add_child" no longer finds it.
        std::unique_ptr<Node> owned = std::move(*it);
        copies_.erase(it);
        if (!node->add_child(std::move(owned))) return fail(line, "the node was refused as a child");
        if (result) *result = Variant();
        return true;
    }
    if (op == "queue_free") {
        // A copy that never joined the tree is ours to delete.
        auto it = held(node);
        if (it != copies_.end()) {
            // Deletes the copy at once. A node that is not in the list goes on to its own
            // "queue_free" through the end of this method.
            copies_.erase(it);
            if (result) *result = Variant();
            return true;
        }
    }
    handled = false;
    return true;
}

}  // namespace pello

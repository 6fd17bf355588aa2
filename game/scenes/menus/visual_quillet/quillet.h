#pragma once
// Quillet: the editor's link to a Quillet interpreter.
//
// It forwards to a QuilletBackend: the built-in QuilletInterpreter from the start, or
// whatever set_backend installs. With none (set_backend(nullptr)) every call logs that no
// interpreter is present and answers false, so the editor can say the program was not run
// instead of claiming success.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "game/scenes/menus/visual_quillet/quillet_backend.h"

namespace pello {

class Quillet : public Node {
    PELLO_CLASS(Quillet, Node)
public:
    static constexpr const char* NO_INTERPRETER = "No Quillet interpreter is installed; the program was not run.";

    Quillet();
    static void bind(ClassBinder<Quillet>& b);

    void set_backend(std::unique_ptr<QuilletBackend> backend) { backend_ = std::move(backend); }
    bool has_backend() const { return backend_ != nullptr; }

    bool interpret(std::string_view text);
    bool set_object_variable(std::string_view name, Object* object);
    bool execute();
    // Running in slices: begin, then resume once a frame while running.
    bool begin();
    bool resume(double seconds);
    bool running() const { return backend_ && backend_->running(); }
    void stop();
    int current_line() const { return backend_ ? backend_->current_line() : 0; }
    void set_output(std::function<void(std::string_view)> output);
    QuilletBackend* backend() const { return backend_.get(); }
    // Why the last call answered false (the interpreter's words, or that there is none).
    std::string last_error() const { return backend_ ? backend_->last_error() : NO_INTERPRETER; }

private:
    bool missing(const char* where) const;
    std::unique_ptr<QuilletBackend> backend_;
};

}  // namespace pello

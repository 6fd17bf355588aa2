/*
 * Makes hook order visible to tests: the nodes of a scene append to one vector, so the order of
 * its entries is the order of the calls. Callbacks let a test act from inside a hook.
 */
#pragma once
// A node that writes each hook it receives into a shared journal as "Name:hook".

#include <string>
#include <vector>

#include "engine/core/node.h"

namespace pello::test {

class Recorder : public Node {
    PELLO_CLASS(Recorder, Node)

public:
    Recorder() = default;
    // The journal is not owned and must outlive the node, whose exit is noted too.
    Recorder(std::string name, std::vector<std::string>* journal) : journal_(journal) { set_name(name); }

    // Hooks to record; the default records tree hooks only.
    bool record_process = false;
    std::function<void(Recorder&)> on_ready;
    std::function<void(Recorder&)> on_physics;

protected:
    void _enter_tree() override { note("enter"); }
    void _ready() override {
        note("ready");
        // Runs after the note, so whatever the callback causes is recorded after this ready.
        if (on_ready) on_ready(*this);
    }
    void _exit_tree() override { note("exit"); }
    void _process(double) override {
        if (record_process) note("process");
    }
    void _physics_process(double) override {
        if (record_process) note("physics");
        // The callback runs even when recording is off.
        if (on_physics) on_physics(*this);
    }
    void _input(InputEvent& e) override {
        note("input");
        if (consume_input) e.handled = true;
    }
    void _unhandled_input(InputEvent&) override { note("unhandled"); }

public:
    bool consume_input = false;

private:
    void note(const char* what) {
        // A node made with the default constructor has no journal and records nothing.
        if (journal_) journal_->push_back(get_name() + ":" + what);
    }
    std::vector<std::string>* journal_ = nullptr;
};

}  // namespace pello::test

#pragma once
// TreeService: a per-tree subsystem (a physics world, the render lists, an audio scene) that
// core knows only through these hooks. SceneTree::service<T>() makes one on first use and
// keeps it until the tree is destroyed, after every node has left the tree. Hooks run in the
// order the services were made:
//   physics step: before_physics, nodes' _physics_process, after_physics, then the flushes
//   frame step:   before_frame, nodes' _process, after_frame, then the flushes
// Two more frame the game's input and its scenes: step_starting comes first in every physics
// step, before the input enters the step (an input source set there counts for that step);
// scene_changing comes when the current scene is about to be replaced, before the old scene
// leaves and before the new one enters.

#include <string>

namespace pello {

class SceneTree;
class InputEvent;

class TreeService {
public:
    virtual ~TreeService() = default;

    virtual void step_starting() {}
    virtual void scene_changing(const std::string& /*next_path*/) {}
    virtual void before_physics(double /*delta*/) {}
    virtual void after_physics(double /*delta*/) {}
    virtual void before_frame(double /*delta*/) {}
    virtual void after_frame(double /*delta*/) {}
    // An input event between the nodes' _input and _unhandled_input passes: the interface
    // takes its clicks and keys here. Set event.handled to keep it from the game.
    virtual void input(InputEvent& /*event*/) {}
    // Instead of input: the event was consumed before it reached this service (a press the
    // service saw begin may end in it).
    virtual void input_consumed(const InputEvent& /*event*/) {}

    SceneTree* get_tree() const { return tree_; }

private:
    friend class SceneTree;
    SceneTree* tree_ = nullptr;
};

}  // namespace pello

#pragma once
// SceneTree: the root node, the current scene, and the loop that steps them.
//
// The loop. iteration(real_delta) adds the frame's time to an accumulator and runs one fixed
// physics step (1/60 s) per 1/60 s accumulated, at most MAX_PHYSICS_STEPS_PER_FRAME of them,
// then one frame step with the real delta. Every step ends with the same flushes:
//   physics_step():  input step begins; services' before_physics; nodes' _physics_process
//                    (priority, then tree order); services' after_physics; deferred calls;
//                    queued frees
//   frame_step(dt):  input frame begins; services' before_frame; nodes' _process;
//                    services' after_frame; deferred calls; queued frees; scene change
// so objects made or removed during a step take effect at its end, and a scene change never
// happens while nodes of the old scene are running.
//
// The tree is the sole owner of the root; the root's children are the global nodes (added
// with add_global, kept across scene changes) followed by the current scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/tree_service.h"
#include "engine/input/input.h"

namespace pello {

class SceneTree {
public:
    // The game's fixed step: gameplay is tuned in steps of 1/60 s.
    static constexpr int PHYSICS_TICKS_PER_SECOND = 60;
    static constexpr double PHYSICS_DELTA = 1.0 / PHYSICS_TICKS_PER_SECOND;
    // Catch-up limit after a stall: beyond this many steps in one frame the game slows down
    // rather than spending ever longer frames catching up.
    static constexpr int MAX_PHYSICS_STEPS_PER_FRAME = 8;

    // Loads a scene file into a node tree; null with `error` set on failure.
    using SceneLoader = std::function<std::unique_ptr<Node>(const std::string& path, std::string* error)>;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // The node named "root", always inside this tree.
    Node* get_root() const { return root_.get(); }
    // Adds a node under the root, before the current scene; it outlives scene changes.
    Node* add_global(std::unique_ptr<Node> node);

    // --- Scenes ---
    Node* get_current_scene() const { return current_scene_; }
    // Path the current scene was loaded from ("" for a scene given as nodes).
    const std::string& current_scene_path() const { return current_scene_path_; }
    void set_scene_loader(SceneLoader loader) { loader_ = std::move(loader); }
    // Replaces the current scene at the end of this frame with the one loaded from `path`.
    // If loading fails the error is logged and the current scene stays. A later request in
    // the same frame replaces an earlier one.
    void change_scene(std::string path);
    // Same with a scene already made; `path` is what current_scene_path() will report.
    void change_scene_to(std::unique_ptr<Node> scene, std::string path = {});
    // Loads the current scene's path again at the end of this frame.
    void reload_current_scene();
    // Replaces the current scene at once (start-up and tests; game code uses change_scene).
    Node* set_current_scene(std::unique_ptr<Node> scene, std::string path = {});
    bool has_pending_scene_change() const { return pending_kind_ != PendingScene::NONE; }
    // Runs `fn` at the end of this frame, right after the pending scene change (if any) has
    // been made, before the new scene's deferred calls.
    void call_after_scene_change(std::function<void()> fn) { after_scene_change_.push_back(std::move(fn)); }

    // --- Pause and quit ---
    void set_paused(bool paused);
    bool is_paused() const { return paused_; }
    // Asks the main loop to stop after this iteration.
    void quit(int exit_code = 0);
    bool is_quitting() const { return quitting_; }
    int get_exit_code() const { return exit_code_; }

    // --- Stepping ---
    // One fixed physics step of PHYSICS_DELTA (see the note at the top).
    void physics_step();
    // One frame step; `frame_delta` is what _process sees.
    void frame_step(double frame_delta);
    // Physics steps for the accumulated time (up to the cap), then a frame step. Returns the
    // number of physics steps run.
    int iteration(double real_delta);
    // Game time per second of wall time for iteration (1 normally; 0.5 runs the game at half
    // speed with the same fixed steps, only further apart). A paused tree runs its menus at
    // the wall clock's pace.
    void set_time_scale(double scale) { time_scale_ = scale > 0 ? scale : 1; }
    double get_time_scale() const { return time_scale_; }
    // True while nodes' _physics_process run.
    bool is_in_physics_step() const { return in_physics_; }
    // Time waiting in the accumulator, below PHYSICS_DELTA after each iteration.
    double get_accumulated_time() const { return accumulator_; }

    // --- Input ---
    // The input state of this tree (actions, keys, pads).
    Input& get_input() { return input_; }
    const Input& get_input() const { return input_; }
    // Updates the input state, then offers the event to nodes' _input in reverse tree order
    // (last child first, children before parents), then to the services' input hook (the
    // interface), then to _unhandled_input the same way,
    // stopping as soon as a node sets event.handled. Paused nodes are skipped.
    void input_event(InputEvent& event);

    // --- Groups ---
    // Members inside this tree, in tree order.
    std::vector<Node*> get_nodes_in_group(std::string_view group);
    Node* get_first_node_in_group(std::string_view group);
    bool has_group(std::string_view group) const;
    // Calls a bound method on every member (made before the first call, in tree order);
    // members freed by an earlier call are skipped.
    void call_group(std::string_view group, std::string_view method, const Array& args = {});
    // Runs `fn` for every member, as call_group.
    void for_each_in_group(std::string_view group, const std::function<void(Node*)>& fn);

    // --- Services ---
    // The tree's T, made on first use (T derives from TreeService, default-constructible).
    template <class T>
    T& service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        ref.tree_ = this;
        service_order_.push_back(owned.get());
        services_.emplace(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    // The tree's T if it was made, else null.
    template <class T>
    T* find_service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // --- Statistics ---
    uint64_t get_physics_step_count() const { return physics_steps_; }
    uint64_t get_frame_count() const { return frames_; }
    // Nodes inside the tree, the root included.
    int get_node_count() const { return node_count_; }
    // Seconds of game time: physics steps times PHYSICS_DELTA.
    double get_physics_time() const { return double(physics_steps_) * PHYSICS_DELTA; }

private:
    friend class Node;
    enum class PendingScene { NONE, PATH, NODE };

    // Called by nodes as they enter and leave.
    void node_entered(Node* node);
    void node_exiting(Node* node);
    void node_added_to_group(Node* node, std::string_view group);
    void node_removed_from_group(Node* node, std::string_view group);
    void order_changed() { order_dirty_ = true; }
    void queue_delete(Node* node);

    void rebuild_order();
    void flush_deletions();
    void flush_scene_change();
    void replace_scene(std::unique_ptr<Node> scene, std::string path);

    std::unique_ptr<Node> root_;
    Node* current_scene_ = nullptr;
    std::string current_scene_path_;
    SceneLoader loader_;
    PendingScene pending_kind_ = PendingScene::NONE;
    std::string pending_path_;
    std::unique_ptr<Node> pending_scene_;
    std::vector<std::function<void()>> after_scene_change_;

    Input input_;

    std::unordered_map<std::type_index, std::unique_ptr<TreeService>> services_;
    std::vector<TreeService*> service_order_;

    // Every node in tree order, and the processing order (priority, then tree order). Entries
    // of nodes that leave are nulled, so they stay valid while a step walks them.
    std::vector<Node*> tree_order_;
    std::vector<Node*> process_order_;
    bool order_dirty_ = true;

    StringMap<std::vector<Node*>> groups_;
    std::vector<ObjectId> delete_queue_;

    double accumulator_ = 0;
    uint64_t physics_steps_ = 0;
    uint64_t frames_ = 0;
    int node_count_ = 0;
    bool paused_ = false;
    double time_scale_ = 1;
    bool in_physics_ = false;
    bool quitting_ = false;
    int exit_code_ = 0;
};

}  // namespace pello

#pragma once
// Node: an Object in a tree. Every game object is a node; a scene is a subtree.
//
// Ownership: a node owns its children (add_child takes a unique_ptr, remove_child gives it
// back). The SceneTree owns the root. Nobody else deletes a node: queue_free() asks for
// deletion at the next flush point, which is always safe, even from the node's own hooks.
//
// Order of the hooks, fixed so game code can rely on it:
//   enter tree:  parent first, then its children in order      (_enter_tree, "tree_entered")
//   ready:       children first, then the parent; once per node (_ready, "ready")
//   exit tree:   children first (last child first), then parent (_exit_tree, "tree_exiting",
//                then "tree_exited" once the node is out)
// Processing: `_process` each frame and `_physics_process` each fixed step, for nodes whose
// flag is set (both on by default) and that can_process(); ordered by process_priority
// (lower first), then tree order. Nodes that enter during a step start with the next one.
//
// Names are unique among siblings: a clashing name gets a number ("Coin" -> "Coin2"; "Coin2"
// -> "Coin3"). Names may not contain '/', ':', '.', '"' or '%', which are replaced by '_'.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/node_path.h"
#include "engine/core/object.h"
#include "engine/input/input_event.h"

namespace pello {

class SceneTree;

class Node : public Object {
    PELLO_CLASS(Node, Object)

public:
    enum PauseMode : int {
        PAUSE_MODE_INHERIT,  // as the parent (the root counts as STOP)
        PAUSE_MODE_STOP,     // not processed while the tree is paused
        PAUSE_MODE_PROCESS,  // processed even while paused (HUD, console, transitions)
    };

    // Notifications sent to _notification besides the hooks.
    enum : int {
        NOTIFICATION_ENTER_TREE = 10,
        NOTIFICATION_EXIT_TREE = 11,
        NOTIFICATION_MOVED_IN_PARENT = 12,
        NOTIFICATION_READY = 13,
        NOTIFICATION_PAUSED = 14,
        NOTIFICATION_UNPAUSED = 15,
        NOTIFICATION_PARENTED = 18,
        NOTIFICATION_UNPARENTED = 19,
    };

    Node();
    ~Node() override;
    // Nodes alive now, inside a tree or not.
    static size_t get_instance_count();

    static void bind(ClassBinder<Node>& b);

    // --- Name ---
    const std::string& get_name() const { return name_; }
    // Made unique among the siblings (see the note at the top).
    void set_name(std::string_view name);

    // --- Children ---
    // Takes ownership and returns the child (typed as given). The child enters the tree now
    // if this node is inside one. Refused (null, logged) for a null child, a child that
    // already has a parent, or this node itself or one of its ancestors.
    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        static_assert(std::is_base_of_v<Node, T>, "children must be nodes");
        T* raw = child.get();
        return add_child_node(std::unique_ptr<Node>(std::move(child))) ? raw : nullptr;
    }
    // Makes a T from `args` and adds it.
    template <class T, class... A>
        requires(std::is_base_of_v<Node, T> && std::is_constructible_v<T, A...>)
    T* add_child(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    // Detaches a child (it leaves the tree first) and hands it back; null when not a child.
    std::unique_ptr<Node> remove_child(Node* child);
    // Moves a child to `index` among its siblings (negative counts from the end).
    void move_child(Node* child, int index);
    int get_child_count() const { return int(children_.size()); }
    // Child at `index` (negative counts from the end); null when out of range.
    Node* get_child(int index) const;
    const std::vector<Node*>& get_children() const { return children_; }
    Node* get_parent() const { return parent_; }
    // Position among the siblings; -1 without a parent.
    int get_index() const;
    bool is_ancestor_of(const Node* node) const;

    // --- Paths ---
    // The node at `path`, or null with one error logged.
    Node* get_node(const NodePath& path) const;
    // Same without the error.
    Node* get_node_or_null(const NodePath& path) const;
    bool has_node(const NodePath& path) const { return get_node_or_null(path) != nullptr; }
    // The node at `path` as a T; null with one error when missing or of another kind.
    template <class T>
    T* get_node_as(const NodePath& path) const {
        Node* n = get_node(path);
        if (!n) return nullptr;
        T* t = object_cast<T>(n);
        if (!t) log_wrong_kind(path, T::get_class_static(), n);
        return t;
    }
    // "/root/Main/Player" inside a tree; outside one, the same form from the topmost
    // ancestor ("/Main/Player"), which get_node also resolves.
    NodePath get_path() const;
    // Relative path from this node to `node` ("../Coin"); empty when not in the same tree.
    NodePath get_path_to(const Node* node) const;
    // First descendant (depth first, in order) whose name matches `pattern`, where '*'
    // matches any run of characters and '?' any one character; null when none.
    Node* find_node(std::string_view pattern, bool recursive = true) const;

    // --- Groups ---
    void add_to_group(std::string_view group);
    void remove_from_group(std::string_view group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& get_groups() const { return groups_; }

    // --- Tree ---
    bool is_inside_tree() const { return tree_ != nullptr; }
    SceneTree* get_tree() const { return tree_; }
    // True once _ready has run.
    bool is_ready() const { return ready_done_; }
    // The root of the scene this node was loaded with (set by the scene loader); null if none
    // or freed.
    Node* get_owner() const;
    void set_owner(Node* owner);
    // Scene file this node is the root of ("" for nodes made in code).
    const std::string& get_filename() const { return filename_; }
    void set_filename(std::string filename) { filename_ = std::move(filename); }

    // --- Processing ---
    void set_process(bool enable) { process_ = enable; }
    bool is_processing() const { return process_; }
    void set_physics_process(bool enable) { physics_process_ = enable; }
    bool is_physics_processing() const { return physics_process_; }
    void set_process_input(bool enable) { process_input_ = enable; }
    bool is_processing_input() const { return process_input_; }
    void set_process_unhandled_input(bool enable) { process_unhandled_input_ = enable; }
    bool is_processing_unhandled_input() const { return process_unhandled_input_; }
    // Lower runs first; equal priorities run in tree order.
    void set_process_priority(int priority);
    int get_process_priority() const { return process_priority_; }
    void set_pause_mode(PauseMode mode) { pause_mode_ = mode; }
    PauseMode get_pause_mode() const { return pause_mode_; }
    // Inside a tree and either the tree is not paused or the effective pause mode is PROCESS.
    bool can_process() const;

    // --- Deferred work ---
    // Frees this node (and its children) at the next flush point. Safe to call twice. A node
    // without a parent belongs to whoever holds it and cannot queue itself (logged).
    void queue_free();
    bool is_queued_for_deletion() const { return queued_for_deletion_; }
    // Runs `fn` at the next flush point, unless this node is freed first.
    void call_deferred(std::function<void()> fn);
    // Calls a bound method at the next flush point.
    void call_deferred(std::string method, Array args = {});
    // Adds `child` as this node's last child at the next flush point, so what is made during a
    // step (a shell, a dropped pickup, pieces of a box) joins the tree when the step is over
    // and nothing walking the tree meets it half-way. Dropped, child and all, when this node
    // is freed first. The one way game code adds a node while the tree is stepping.
    void add_child_deferred(std::unique_ptr<Node> child);
    // Moves this node under `new_parent` (as its last child) at the next flush point; the
    // node leaves and re-enters the tree. Dropped when either is freed first.
    void reparent(Node* new_parent);
    // A copy of this node and its subtree: same class, exported properties, name, groups,
    // filename; null (logged) when the class cannot be made by name.
    std::unique_ptr<Node> duplicate() const;

    // Sends `what` to this node and then to every descendant, parents first.
    void propagate_notification(int what);
    // An indented outline of the subtree, for debugging.
    std::string get_tree_string() const;

protected:
    virtual void _enter_tree() {}
    virtual void _ready() {}
    virtual void _exit_tree() {}
    virtual void _process(double /*delta*/) {}
    virtual void _physics_process(double /*delta*/) {}
    virtual void _input(InputEvent& /*event*/) {}
    virtual void _unhandled_input(InputEvent& /*event*/) {}

private:
    friend class SceneTree;

    bool add_child_node(std::unique_ptr<Node> child);
    void propagate_enter_tree(SceneTree* tree);
    void propagate_ready();
    void propagate_exit_tree();
    std::string unique_child_name(std::string_view wanted, const Node* for_child) const;
    Node* find_child_by_name(std::string_view name) const;
    Node* resolve_path(const NodePath& path) const;
    void log_wrong_kind(const NodePath& path, const char* wanted, const Node* found) const;
    std::unique_ptr<Node> duplicate_subtree(std::vector<std::pair<const Node*, Node*>>& made) const;
    void tree_string(std::string& out, int depth) const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // owned
    std::vector<std::string> groups_;
    SceneTree* tree_ = nullptr;
    ObjectId owner_;
    std::string filename_;

    int process_priority_ = 0;
    PauseMode pause_mode_ = PAUSE_MODE_INHERIT;
    bool process_ = true;
    bool physics_process_ = true;
    bool process_input_ = true;
    bool process_unhandled_input_ = true;
    bool ready_done_ = false;
    bool queued_for_deletion_ = false;

    // Where the tree keeps this node in its processing list (-1: not listed), so a node that
    // leaves during a step is skipped in O(1).
    int process_slot_ = -1;
    // Depth-first position in the tree, for ordering groups.
    int tree_order_ = 0;
};

}  // namespace pello

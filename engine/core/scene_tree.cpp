/*
 * Runs a node tree through time: iteration() turns elapsed time into fixed physics steps followed
 * by one frame step, and both walk an order list that is rebuilt only after nodes have entered or
 * left. Changes that would pull nodes out from under running code are queued: deletions are
 * carried out at the end of each step, scene changes only at the end of a frame. Input and group
 * calls work from instance ids, so a node freed by an earlier handler is skipped.
 */
#include "engine/core/scene_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/message_queue.h"
#include "engine/core/object_db.h"

namespace pello {

// Accumulated time this close below a whole step still counts as one: frame times measured
// at exactly 1/60 s must not drift into an empty frame and a double one now and then.
static constexpr double STEP_TOLERANCE = 1e-9;

SceneTree::SceneTree() : root_(std::make_unique<Node>()) {
    root_->name_ = "root";
    // The root is never paused by inheritance unless the game asks for it.
    root_->propagate_enter_tree(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    // Everything leaves the tree (children first) before anything is deleted, so exit hooks
    // still find their parents and services.
    if (root_->tree_) root_->propagate_exit_tree();
    // Nodes are freed before the services are let go, and a pending scene that never entered the
    // tree goes with them. The list of plain service pointers is emptied ahead of services_.
    root_.reset();
    pending_scene_.reset();
    service_order_.clear();
    services_.clear();
}

Node* SceneTree::add_global(std::unique_ptr<Node> node) {
    Node* added = root_->add_child(std::move(node));
    // Keeps globals in front of the current scene: with one global at 0 and the scene at 1, a new
    // node arrives at 2 and is moved to 1. At equal priority globals then process before the scene
    // and receive input after it.
    if (added && current_scene_) root_->move_child(added, current_scene_->get_index());
    return added;
}

// --- Scenes ---

void SceneTree::change_scene(std::string path) {
    // Only records the request, which flush_scene_change carries out at the end of the frame. The
    // latest request wins, and a node waiting from change_scene_to is freed at once.
    pending_kind_ = PendingScene::PATH;
    pending_path_ = std::move(path);
    pending_scene_.reset();
}

void SceneTree::change_scene_to(std::unique_ptr<Node> scene, std::string path) {
    if (!scene) {
        log_error("SceneTree::change_scene_to: null scene; keeping the current one");
        return;
    }
    pending_kind_ = PendingScene::NODE;
    pending_path_ = std::move(path);
    pending_scene_ = std::move(scene);
}

void SceneTree::reload_current_scene() {
    if (current_scene_path_.empty()) {
        log_error("SceneTree::reload_current_scene: the current scene was not loaded from a file");
        return;
    }
    change_scene(current_scene_path_);
}

// Works at once instead of at the end of the frame, so the old scene is freed during this call;
// code running in a node of that scene must use change_scene_to.
Node* SceneTree::set_current_scene(std::unique_ptr<Node> scene, std::string path) {
    if (!scene) {
        log_error("SceneTree::set_current_scene: null scene");
        return nullptr;
    }
    Node* raw = scene.get();
    replace_scene(std::move(scene), std::move(path));
    // `raw` is only compared, never followed, because the node may be gone if the root refused it.
    return current_scene_ == raw ? raw : nullptr;
}

void SceneTree::replace_scene(std::unique_ptr<Node> scene, std::string path) {
    // Walks a copy, so a service may change the list from its callback.
    for (TreeService* s : std::vector<TreeService*>(service_order_)) s->scene_changing(path);
    if (current_scene_) {
        Node* old = current_scene_;
        // Cleared before the removal, so exit hooks find no current scene. The old scene is freed
        // before the new one is added; the two are never in the tree together.
        current_scene_ = nullptr;
        std::unique_ptr<Node> gone = root_->remove_child(old);
        gone.reset();
    }
    current_scene_path_ = std::move(path);
    Node* raw = scene.get();
    // Set first, so nodes of the new scene see it as current in their _ready.
    current_scene_ = raw;
    if (!root_->add_child(std::move(scene))) current_scene_ = nullptr;
}

void SceneTree::flush_scene_change() {
    if (pending_kind_ == PendingScene::NONE) return;
    PendingScene kind = pending_kind_;
    // The request is taken out of the members before anything runs, so a change_scene from the new
    // scene's _ready stands as a new request for the next frame. If loading fails, the request is
    // dropped and not retried.
    pending_kind_ = PendingScene::NONE;
    std::string path = std::move(pending_path_);
    pending_path_.clear();
    std::unique_ptr<Node> scene = std::move(pending_scene_);
    if (kind == PendingScene::PATH) {
        if (!loader_) {
            log_error("SceneTree::change_scene: no scene loader to load '" + path + "'; keeping the current scene");
            return;
        }
        std::string error;
        scene = loader_(path, &error);
        if (!scene) {
            log_error("SceneTree::change_scene: cannot load '" + path + "'" + (error.empty() ? "" : ": " + error) +
                      "; keeping the current scene");
            return;
        }
    }
    replace_scene(std::move(scene), std::move(path));
}

// --- Pause and quit ---

void SceneTree::set_paused(bool paused) {
    if (paused == paused_) return;
    // Set before the notification, so a handler that asks the tree already sees the new state.
    paused_ = paused;
    root_->propagate_notification(paused ? Node::NOTIFICATION_PAUSED : Node::NOTIFICATION_UNPAUSED);
}

// Only sets the flag and the code; the step or frame in progress runs to its end.
void SceneTree::quit(int exit_code) {
    quitting_ = true;
    exit_code_ = exit_code;
}

// --- Order bookkeeping ---

void SceneTree::node_entered(Node* node) {
    ++node_count_;
    order_dirty_ = true;
    for (const std::string& g : node->groups_) groups_[g].push_back(node);
}

void SceneTree::node_exiting(Node* node) {
    --node_count_;
    order_dirty_ = true;
    // The slot is trusted only if the list still holds this node there. The entry is set to null,
    // not erased, so the positions of the other nodes stay the same during a walk.
    if (node->process_slot_ >= 0 && size_t(node->process_slot_) < process_order_.size() &&
        process_order_[size_t(node->process_slot_)] == node) {
        process_order_[size_t(node->process_slot_)] = nullptr;
    }
    node->process_slot_ = -1;
    // tree_order_ is only read right after a rebuild, except by input dispatch, which works
    // on ids; clear the entry anyway so no stale pointer survives in it.
    if (node->tree_order_ >= 0 && size_t(node->tree_order_) < tree_order_.size() &&
        tree_order_[size_t(node->tree_order_)] == node) {
        tree_order_[size_t(node->tree_order_)] = nullptr;
    }
    for (const std::string& g : node->groups_) node_removed_from_group(node, g);
    if (node == current_scene_) current_scene_ = nullptr;
}

void SceneTree::node_added_to_group(Node* node, std::string_view group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) it = groups_.emplace(std::string(group), std::vector<Node*>()).first;
    it->second.push_back(node);
}

// A group that becomes empty is removed, so has_group means that at least one node in the tree is
// in it.
void SceneTree::node_removed_from_group(Node* node, std::string_view group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return;
    std::erase(it->second, node);
    if (it->second.empty()) groups_.erase(it);
}

// Numbers the nodes and fills both lists. tree_order_ is pure tree order, used for input and
// groups; process_order_ is the same list sorted by priority when some node has one other than 0.
void SceneTree::rebuild_order() {
    tree_order_.clear();
    tree_order_.reserve(size_t(node_count_));
    bool any_priority = false;
    // Depth first, parents before children, children in order.
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->tree_order_ = int(tree_order_.size());
        tree_order_.push_back(n);
        if (n->process_priority_ != 0) any_priority = true;
        // Pushed last to first, so the first child is popped next: a root with children A and C,
        // where A holds B, gives root, A, B, C.
        for (size_t i = n->children_.size(); i-- > 0;) stack.push_back(n->children_[i]);
    }
    process_order_ = tree_order_;
    if (any_priority) {
        // Lower priorities run first, and a stable sort keeps tree order among equals: A at 0, B
        // at -1 and C at 0 run as B, A, C.
        std::stable_sort(process_order_.begin(), process_order_.end(),
                         [](const Node* a, const Node* b) { return a->process_priority_ < b->process_priority_; });
    }
    for (size_t i = 0; i < process_order_.size(); ++i) process_order_[i]->process_slot_ = int(i);
    order_dirty_ = false;
}

// --- Deletion ---

void SceneTree::queue_delete(Node* node) { delete_queue_.push_back(node->get_instance_id()); }

void SceneTree::flush_deletions() {
    // Frees may queue more frees (exit hooks); take them in the same flush.
    for (size_t i = 0; i < delete_queue_.size(); ++i) {
        Node* n = ObjectDB::get_as<Node>(delete_queue_[i]);
        if (!n || !n->parent_) continue;  // already freed with an ancestor
        // remove_child hands over ownership, and `gone` frees the node with its subtree at the end
        // of each turn. The root has no parent, so it cannot be deleted this way.
        std::unique_ptr<Node> gone = n->parent_->remove_child(n);
    }
    delete_queue_.clear();
}

// --- Stepping ---

void SceneTree::physics_step() {
    for (TreeService* s : service_order_) s->step_starting();
    input_.begin_physics_step(physics_steps_);
    input_.set_in_physics(true);
    in_physics_ = true;
    for (TreeService* s : service_order_) s->before_physics(PHYSICS_DELTA);
    if (order_dirty_) rebuild_order();
    // Nodes entering during the step are not in this list and start next step; nodes leaving
    // are nulled in it.
    const size_t count = process_order_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* n = process_order_[i];
        // The flags are read when the node's turn comes, so a node switched off by an earlier one
        // is skipped in this very step.
        if (n && n->physics_process_ && n->can_process()) n->_physics_process(PHYSICS_DELTA);
    }
    for (TreeService* s : service_order_) s->after_physics(PHYSICS_DELTA);
    in_physics_ = false;
    input_.set_in_physics(false);
    MessageQueue::get().flush();
    flush_deletions();
    ++physics_steps_;
}

void SceneTree::frame_step(double frame_delta) {
    input_.begin_frame(frames_);
    for (TreeService* s : service_order_) s->before_frame(frame_delta);
    if (order_dirty_) rebuild_order();
    const size_t count = process_order_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* n = process_order_[i];
        if (n && n->process_ && n->can_process()) n->_process(frame_delta);
    }
    for (TreeService* s : service_order_) s->after_frame(frame_delta);
    MessageQueue::get().flush();
    flush_deletions();
    // Comes after the node walk and the deletions, so no node of the old scene is in the middle of
    // its _process when that scene is freed.
    flush_scene_change();
    std::vector<std::function<void()>> after_change;
    // Swapped out first, so a callback that adds another does not grow the list being walked; the
    // new one runs next frame. These callbacks run even if no scene change took place.
    after_change.swap(after_scene_change_);
    for (auto& fn : after_change) fn();
    // Calls and frees queued by the new scene's _ready belong to this frame too.
    MessageQueue::get().flush();
    flush_deletions();
    ++frames_;
}

int SceneTree::iteration(double real_delta) {
    if (!(real_delta >= 0) || std::isinf(real_delta)) real_delta = 0;  // NaN, negative or inf: no time passed
    // A paused tree ignores the time scale, so nodes that still process during a pause run at
    // normal speed. The scaled time is also what frame_step receives.
    if (!paused_) real_delta *= time_scale_;
    accumulator_ += real_delta;
    int steps = 0;
    // With 0.4 of a step left over and 1.7 steps of new time, two steps run, if the cap allows,
    // and 0.1 waits for the next call.
    while (accumulator_ + STEP_TOLERANCE >= PHYSICS_DELTA && steps < MAX_PHYSICS_STEPS_PER_FRAME) {
        physics_step();
        accumulator_ -= PHYSICS_DELTA;
        ++steps;
    }
    // Past the cap the lost time is dropped, not carried into the next frames.
    if (accumulator_ + STEP_TOLERANCE >= PHYSICS_DELTA || accumulator_ < 0) accumulator_ = 0;
    frame_step(real_delta);
    return steps;
}

// --- Input ---

void SceneTree::input_event(InputEvent& event) {
    input_.parse_input_event(event);
    if (order_dirty_) rebuild_order();
    std::vector<ObjectId> ids;
    ids.reserve(tree_order_.size());
    for (Node* n : tree_order_)
        if (n) ids.push_back(n->get_instance_id());
    for (size_t i = ids.size(); i-- > 0 && !event.handled;) {
        Node* n = ObjectDB::get_as<Node>(ids[i]);
        // A node can be alive but taken out of the tree by an earlier handler, hence the check on
        // tree_.
        if (n && n->tree_ == this && n->process_input_ && n->can_process()) n->_input(event);
    }
    for (TreeService* s : service_order_) {
        // Tested for each service, so every service hears of the event: once one handles it, those
        // after it get input_consumed.
        if (event.handled) {
            s->input_consumed(event);
        } else {
            s->input(event);
        }
    }
    for (size_t i = ids.size(); i-- > 0 && !event.handled;) {
        Node* n = ObjectDB::get_as<Node>(ids[i]);
        if (n && n->tree_ == this && n->process_unhandled_input_ && n->can_process()) n->_unhandled_input(event);
    }
}

// --- Groups ---

std::vector<Node*> SceneTree::get_nodes_in_group(std::string_view group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return {};
    // The sort below compares tree_order_ numbers, which are out of date after nodes have entered
    // or left.
    if (order_dirty_) rebuild_order();
    std::vector<Node*> out = it->second;
    std::sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return a->tree_order_ < b->tree_order_; });
    return out;
}

Node* SceneTree::get_first_node_in_group(std::string_view group) {
    std::vector<Node*> nodes = get_nodes_in_group(group);
    return nodes.empty() ? nullptr : nodes.front();
}

bool SceneTree::has_group(std::string_view group) const { return groups_.find(group) != groups_.end(); }

// The members are fixed before the first call. A node that leaves the tree meanwhile is skipped,
// but one that only leaves the group is still called.
void SceneTree::for_each_in_group(std::string_view group, const std::function<void(Node*)>& fn) {
    std::vector<ObjectId> ids;
    for (Node* n : get_nodes_in_group(group)) ids.push_back(n->get_instance_id());
    for (ObjectId id : ids) {
        Node* n = ObjectDB::get_as<Node>(id);
        if (n && n->tree_ == this) fn(n);
    }
}

void SceneTree::call_group(std::string_view group, std::string_view method, const Array& args) {
    for_each_in_group(group, [&](Node* n) { n->call(method, args); });
}

}  // namespace pello

/*
 * Implements a tree of named nodes that own their children through raw pointers, with unique_ptr
 * marking each handover of ownership. Adding a child to a node inside a SceneTree runs the enter
 * pass over the whole new subtree and then the ready pass, while removing it runs the exit pass
 * before the link is cut. Hooks and signal handlers may change the tree in the middle of a pass,
 * so the passes work on saved object ids and check each child again. Changes that must wait, such
 * as freeing or moving a node, go through the tree or the MessageQueue. Paths, unique sibling
 * names, groups, pause rules and duplication build on the same parent and child links.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/message_queue.h"
#include "engine/core/object_db.h"
#include "engine/core/scene_tree.h"

namespace pello {

namespace {
// Live nodes of every tree and of none; the performance monitor reports those outside.
size_t live_nodes = 0;
}  // namespace

Node::Node() { ++live_nodes; }

size_t Node::get_instance_count() { return live_nodes; }

Node::~Node() {
    --live_nodes;
    // Nodes are deleted by their parent or the tree, after leaving the tree.
    assert(!parent_ && "a node was deleted while it still had a parent");
    for (size_t i = children_.size(); i-- > 0;) {
        Node* c = children_[i];
        // Cleared first, because the child's own destructor asserts that it has no parent.
        c->parent_ = nullptr;
        delete c;
    }
}

// The signal names must match the strings passed to emit_signal by the tree passes and set_name.
// `name` is bound with usage NONE, so duplicate() does not copy it as a property and assigns the
// name field itself instead.
void Node::bind(ClassBinder<Node>& b) {
    b.property(
         "pause_mode", [](const Node& n) { return int(n.get_pause_mode()); },
         [](Node& n, int m) {
             // The value arrives as a plain int, so it is range-checked before the cast; a bad
             // value is logged and the old mode stays.
             if (m < PAUSE_MODE_INHERIT || m > PAUSE_MODE_PROCESS) {
                 log_error("Node.pause_mode: " + std::to_string(m) + " is not a pause mode");
                 return;
             }
             n.set_pause_mode(PauseMode(m));
         })
        .property("process_priority", &Node::get_process_priority, &Node::set_process_priority)
        .property("name", &Node::get_name, [](Node& n, const std::string& s) { n.set_name(s); }, PropertyUsage::NONE)
        .property_read_only("filename", &Node::get_filename)
        .method("queue_free", &Node::queue_free)
        .method("get_child_count", &Node::get_child_count)
        .method("get_child", &Node::get_child)
        .method("get_parent", &Node::get_parent)
        .method("add_to_group", [](Node& n, const std::string& g) { n.add_to_group(g); })
        .method("remove_from_group", [](Node& n, const std::string& g) { n.remove_from_group(g); })
        .method("is_in_group", [](Node& n, const std::string& g) { return n.is_in_group(g); })
        .method("get_path", [](Node& n) { return n.get_path().to_string(); })
        .method("set_process", &Node::set_process)
        .method("set_physics_process", &Node::set_physics_process)
        .signal("tree_entered")
        .signal("tree_exiting")
        .signal("tree_exited")
        .signal("ready")
        .signal("renamed");
}

// --- Names ---

static bool is_bad_name_char(char c) { return c == '/' || c == ':' || c == '.' || c == '"' || c == '%'; }

// Cleans the name, fills in the class name when it is empty, then makes it unique among the
// siblings. "a/b.c" becomes "a_b_c" with a warning. The name finally stored can therefore differ
// from the one asked for.
void Node::set_name(std::string_view wanted) {
    std::string name(wanted);
    if (std::any_of(name.begin(), name.end(), is_bad_name_char)) {
        std::replace_if(name.begin(), name.end(), is_bad_name_char, '_');
        log_warning("Node::set_name: '" + std::string(wanted) + "' has characters paths cannot hold; using '" +
                    name + "'");
    }
    if (name.empty()) name = get_class();
    // Passing `this` leaves the node out of the clash test, so setting its current name again
    // changes nothing and emits nothing.
    if (parent_) name = parent_->unique_child_name(name, this);
    if (name == name_) return;
    name_ = std::move(name);
    emit_signal("renamed");
}

Node* Node::find_child_by_name(std::string_view name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// `wanted` if no other child has it, else its base with a number above every number a
// sibling already carries after that base. One pass over the siblings either way, so adding
// many children of one name costs no more than adding them with names of their own.
std::string Node::unique_child_name(std::string_view wanted, const Node* for_child) const {
    // Splits off the trailing digits: "Door12" gives "Door" and 12, and "Door" gives "Door" and 1.
    // Only suffixes of up to nine digits are parsed, which keeps stoll in range.
    auto split = [](std::string_view name) {
        size_t digits = name.size();
        while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
        long long n = 1;
        if (digits < name.size() && name.size() - digits < 10) n = std::stoll(std::string(name.substr(digits)));
        return std::pair<std::string_view, long long>(name.substr(0, digits), n);
    };
    const auto [base, wanted_number] = split(wanted);
    bool clash = false;
    long long highest = wanted_number;
    for (const Node* c : children_) {
        if (c == for_child) continue;
        // A clash needs the full name to be equal; the numbers matter only for choosing the
        // replacement. With siblings "Door" and "Door4", a new "Door" becomes "Door5", while a new
        // "Door2" keeps its name.
        if (c->name_ == wanted) clash = true;
        // Cheap prefix test, so that only names which can share the base are split and parsed.
        if (c->name_.size() >= base.size() && std::string_view(c->name_).substr(0, base.size()) == base) {
            auto [other_base, number] = split(c->name_);
            if (other_base == base && number > highest) highest = number;
        }
    }
    if (!clash) return std::string(wanted);
    return std::string(base) + std::to_string(highest + 1);
}

// --- Children ---

bool Node::add_child_node(std::unique_ptr<Node> child) {
    if (!child) {
        log_error("Node::add_child: null child for '" + name_ + "'");
        return false;
    }
    if (child->parent_) {
        log_error("Node::add_child: '" + child->name_ + "' already has a parent");
        // Letting the unique_ptr delete the node here would free an object that its parent still
        // points to, so ownership is dropped instead.
        child.release();  // still owned by its parent
        return false;
    }
    // A cycle would make the upward walks over parent_ endless and leave the nodes owning each
    // other.
    if (child.get() == this || child->is_ancestor_of(this)) {
        log_error("Node::add_child: '" + child->name_ + "' cannot become a child of itself or of its descendant");
        child.release();  // owned up the chain
        return false;
    }
    // From here on `children_` owns the node, and it is freed by this node's destructor unless
    // remove_child hands it back.
    Node* c = child.release();
    // Written directly to the field, so a rename forced by a clash emits no "renamed" signal,
    // unlike set_name.
    c->name_ = unique_child_name(c->name_.empty() ? c->get_class() : c->name_, c);
    c->parent_ = this;
    children_.push_back(c);
    c->notification(NOTIFICATION_PARENTED);
    if (tree_) {
        tree_->order_changed();
        // The enter pass covers the whole subtree before the ready pass starts, so a _ready hook
        // finds its descendants already in the tree.
        c->propagate_enter_tree(tree_);
        c->propagate_ready();
    }
    return true;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (!child || it == children_.end()) {
        log_error("Node::remove_child: '" + (child ? child->name_ : std::string("null")) + "' is not a child of '" +
                  name_ + "'");
        return nullptr;
    }
    // Runs while the child is still linked to its parent, so exit hooks can still use get_parent,
    // get_path and relative paths.
    if (child->tree_) child->propagate_exit_tree();
    // The exit hooks may have moved things around; find the child again.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    if (tree_) tree_->order_changed();
    child->notification(NOTIFICATION_UNPARENTED);
    // Ownership passes to the caller. Ignoring the result deletes the node and its subtree, which
    // queue_free relies on.
    return std::unique_ptr<Node>(child);
}

// `index` is the child's final position, and a negative one counts from the end. Moving A to 2 in
// A, B, C, D gives B, C, A, D.
void Node::move_child(Node* child, int index) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (!child || it == children_.end()) {
        log_error("Node::move_child: not a child of '" + name_ + "'");
        return;
    }
    int count = int(children_.size());
    if (index < 0) index += count;
    // Out-of-range positions go to the nearest end: with four children, 10 becomes 3, and -9
    // becomes -5 and then 0.
    index = std::clamp(index, 0, count - 1);
    children_.erase(it);
    // After the erase the list is one shorter, so the largest index, count - 1, is its end and
    // still a valid place to insert.
    children_.insert(children_.begin() + index, child);
    if (tree_) tree_->order_changed();
    child->notification(NOTIFICATION_MOVED_IN_PARENT);
}

// Negative indexes count from the end, so -1 is the last child. Out of range gives null without an
// error, unlike move_child, which clamps.
Node* Node::get_child(int index) const {
    int count = int(children_.size());
    if (index < 0) index += count;
    return index >= 0 && index < count ? children_[size_t(index)] : nullptr;
}

int Node::get_index() const {
    if (!parent_) return -1;
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The test is strict: a node is not its own ancestor, and null gives false. Callers that must also
// rule out the node itself compare it separately.
bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// --- Tree entry and exit ---

// Children that are still ours and alive after a hook ran.
static std::vector<ObjectId> child_ids(const std::vector<Node*>& children) {
    // Ids are kept instead of pointers because a hook may delete a sibling. A dead id looks up as
    // null, where a saved pointer would dangle.
    std::vector<ObjectId> ids;
    ids.reserve(children.size());
    for (Node* c : children) ids.push_back(c->get_instance_id());
    return ids;
}

// Goes parent first. `tree_` is set before the hooks run, so a child added inside _enter_tree
// enters the tree at once through add_child_node.
void Node::propagate_enter_tree(SceneTree* tree) {
    tree_ = tree;
    tree->node_entered(this);
    notification(NOTIFICATION_ENTER_TREE);
    _enter_tree();
    emit_signal("tree_entered");
    for (ObjectId id : child_ids(children_)) {
        Node* c = ObjectDB::get_as<Node>(id);
        // Skips children that a hook freed or moved elsewhere, and those that entered the tree by
        // themselves when a hook added them.
        if (c && c->parent_ == this && !c->tree_) c->propagate_enter_tree(tree);
    }
}

// Goes children first, so a node's _ready runs after those of the children it has at that point.
void Node::propagate_ready() {
    for (ObjectId id : child_ids(children_)) {
        Node* c = ObjectDB::get_as<Node>(id);
        if (c && c->parent_ == this && c->tree_) c->propagate_ready();
    }
    // propagate_exit_tree leaves `ready_done_` set, so a node that is removed and added again does
    // not become ready twice. The test of `tree_` covers a child's handler having taken this node
    // out of the tree.
    if (ready_done_ || !tree_) return;
    ready_done_ = true;
    notification(NOTIFICATION_READY);
    _ready();
    emit_signal("ready");
}

// Undoes the enter pass in reverse: last child first, and children before their parent.
void Node::propagate_exit_tree() {
    std::vector<ObjectId> ids = child_ids(children_);
    for (size_t i = ids.size(); i-- > 0;) {
        Node* c = ObjectDB::get_as<Node>(ids[i]);
        if (c && c->parent_ == this && c->tree_) c->propagate_exit_tree();
    }
    _exit_tree();
    notification(NOTIFICATION_EXIT_TREE);
    emit_signal("tree_exiting");
    if (tree_) tree_->node_exiting(this);
    // `tree_` stays set through _exit_tree and "tree_exiting", so those handlers can still reach
    // the tree; "tree_exited" handlers already see the node outside it.
    tree_ = nullptr;
    emit_signal("tree_exited");
}

// --- Paths ---

Node* Node::resolve_path(const NodePath& path) const {
    const Node* at = this;
    std::vector<std::string_view> names = path.get_names();
    size_t i = 0;
    if (path.is_absolute()) {
        if (tree_) {
            // Outside a tree the topmost ancestor acts as the root, so absolute paths from
            // get_path also work in a detached subtree.
            at = tree_->get_root();
        } else {
            while (at->parent_) at = at->parent_;
        }
        // The first name of an absolute path is the root itself, so it is compared here and the
        // walk starts at the second name.
        if (names.empty() || names[0] != at->name_) return nullptr;
        i = 1;
    }
    for (; i < names.size() && at; ++i) {
        std::string_view n = names[i];
        if (n == ".") continue;
        if (n == "..") {
            // Going above the top gives null, which ends the loop and makes the lookup fail.
            at = at->parent_;
            continue;
        }
        at = at->find_child_by_name(n);
    }
    return const_cast<Node*>(at);
}

Node* Node::get_node_or_null(const NodePath& path) const {
    if (path.is_empty()) return nullptr;
    return resolve_path(path);
}

// For callers that expect the node to exist: a miss is logged with both paths. get_node_or_null
// does the same lookup silently.
Node* Node::get_node(const NodePath& path) const {
    Node* n = get_node_or_null(path);
    if (!n) {
        log_error("Node::get_node: no node at '" + path.to_string() + "' from '" + get_path().to_string() + "'");
    }
    return n;
}

// `found` is read for its class name, so it must not be null.
void Node::log_wrong_kind(const NodePath& path, const char* wanted, const Node* found) const {
    log_error("Node::get_node_as: '" + path.to_string() + "' from '" + get_path().to_string() + "' is a " +
              found->get_class() + ", not a " + wanted);
}

// Collects the nodes from here up and joins them in reverse, giving "/root/A/B" for B under A
// under root.
NodePath Node::get_path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        out += (*it)->name_;
    }
    return NodePath(std::move(out));
}

// From /root/A/B to /root/C/D the climb adds ".." for A and again for the root, then the way down
// adds C and D, giving "../../C/D". A null target, or one that shares no ancestor with this node,
// gives an empty path.
NodePath Node::get_path_to(const Node* node) const {
    if (!node) return {};
    if (node == this) return NodePath(".");
    // Lowest common ancestor: climb from `this` until it is an ancestor of (or is) `node`.
    std::string out;
    const Node* common = this;
    while (common && common != node && !common->is_ancestor_of(node)) {
        common = common->parent_;
        if (!out.empty()) out += '/';
        out += "..";
    }
    if (!common) return {};
    std::vector<const Node*> down;
    for (const Node* n = node; n != common; n = n->parent_) down.push_back(n);
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return NodePath(std::move(out));
}

// Matches the whole text, with '?' for one character and '*' for a run of any length, including
// none. It is case-sensitive and runs without recursion.
static bool wildcard_match(std::string_view pattern, std::string_view text) {
    size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and where its run starts; the run is empty at first and grows
            // only when a later character fails to match.
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            // Returns to the last star and lets it take one more character. For "*ab" on "aab",
            // the b fails against the second a, so the star takes the first a and "ab" then
            // matches the rest.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Searches depth first, so a match deep under the first child wins over the second child itself.
// This node is not tested, only its descendants.
Node* Node::find_node(std::string_view pattern, bool recursive) const {
    for (Node* c : children_) {
        if (wildcard_match(pattern, c->name_)) return c;
        if (recursive) {
            if (Node* found = c->find_node(pattern, true)) return found;
        }
    }
    return nullptr;
}

// --- Groups ---

void Node::add_to_group(std::string_view group) {
    // Keeps each group at most once in the list, so remove_from_group has a single entry to erase
    // and the tree is not told twice.
    if (is_in_group(group)) return;
    groups_.emplace_back(group);
    if (tree_) tree_->node_added_to_group(this, group);
}

void Node::remove_from_group(std::string_view group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end()) return;
    if (tree_) tree_->node_removed_from_group(this, group);
    // Erased last, because `group` may be a view of the very string stored in this entry.
    groups_.erase(it);
}

bool Node::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

// --- Owner ---

Node* Node::get_owner() const { return ObjectDB::get_as<Node>(owner_); }

// The owner is kept as an id and not a pointer, so get_owner gives null once the owner has been
// freed.
void Node::set_owner(Node* owner) { owner_ = owner ? owner->get_instance_id() : ObjectId(); }

// --- Processing ---

void Node::set_process_priority(int priority) {
    if (priority == process_priority_) return;
    process_priority_ = priority;
    if (tree_) tree_->order_changed();
}

// While the tree is paused, the nearest node going upwards that has a mode other than INHERIT
// decides. An INHERIT node under a PROCESS parent keeps running even if the grandparent is set to
// STOP.
bool Node::can_process() const {
    if (!tree_) return false;
    if (!tree_->is_paused()) return true;
    for (const Node* n = this; n; n = n->parent_) {
        if (n->pause_mode_ == PAUSE_MODE_PROCESS) return true;
        if (n->pause_mode_ == PAUSE_MODE_STOP) return false;
    }
    return false;  // INHERIT all the way up: the root stops
}

// --- Deferred work ---

void Node::queue_free() {
    if (queued_for_deletion_) return;
    if (tree_ && this == tree_->get_root()) {
        log_error("Node::queue_free: the root belongs to the tree and cannot be freed");
        return;
    }
    if (!parent_) {
        log_error("Node::queue_free: '" + name_ + "' has no parent; whoever holds it frees it");
        return;
    }
    // Set only after the refusals above, so a node refused for having no parent can still be
    // queued later. Once set, further calls do nothing and a pending reparent is dropped.
    queued_for_deletion_ = true;
    if (tree_) {
        tree_->queue_delete(this);
        return;
    }
    // Outside a tree: freed at the next flush of the deferred calls.
    ObjectId id = get_instance_id();
    MessageQueue::get().push(id, [id]() {
        Node* n = ObjectDB::get_as<Node>(id);
        // The unique_ptr that remove_child returns is discarded, and that deletes the node. One
        // that has lost its parent by then belongs to someone else and is left alone.
        if (n && n->parent_) n->parent_->remove_child(n);
    });
}

void Node::call_deferred(std::function<void()> fn) { MessageQueue::get().push(get_instance_id(), std::move(fn)); }

// The method name and arguments are stored in the queued call, and the object is looked up again
// when it runs. The method's result is dropped.
void Node::call_deferred(std::string method, Array args) {
    ObjectId id = get_instance_id();
    MessageQueue::get().push(id, [id, m = std::move(method), a = std::move(args)]() {
        if (Object* o = ObjectDB::get(id)) o->call(m, a);
    });
}

void Node::add_child_deferred(std::unique_ptr<Node> child) {
    if (!child) return;
    // Shared, since a queued call is copyable; freed with the call if it never runs.
    auto pending = std::make_shared<std::unique_ptr<Node>>(std::move(child));
    // Capturing `this` works because call_deferred queues under this node's id, and the queue
    // drops the call if the node is gone.
    call_deferred([this, pending] {
        if (*pending) add_child(std::move(*pending));
    });
}

void Node::reparent(Node* new_parent) {
    if (!new_parent) {
        log_error("Node::reparent: null parent for '" + name_ + "'");
        return;
    }
    // Both nodes are held by id and the conditions are checked when the call runs, since either
    // may have been freed or moved in the meantime.
    ObjectId id = get_instance_id(), to = new_parent->get_instance_id();
    MessageQueue::get().push(id, [id, to]() {
        Node* n = ObjectDB::get_as<Node>(id);
        Node* p = ObjectDB::get_as<Node>(to);
        if (!n || !p || n->queued_for_deletion_) return;
        // Checked before the node is detached: after remove_child, `owned` is its only owner, and
        // a refused move would leave it without a place in the tree.
        if (p == n || n->is_ancestor_of(p)) {
            log_error("Node::reparent: '" + n->name_ + "' cannot move under its own descendant");
            return;
        }
        if (n->parent_ == p) return;
        std::unique_ptr<Node> owned = n->parent_ ? n->parent_->remove_child(n) : nullptr;
        if (!owned) {
            log_error("Node::reparent: '" + n->name_ + "' has no parent to move from");
            return;
        }
        p->add_child(std::move(owned));
    });
}

// Works in two passes, because an owner can be matched to its copy only once the whole subtree has
// been copied. `made` pairs each original with its copy.
std::unique_ptr<Node> Node::duplicate() const {
    std::vector<std::pair<const Node*, Node*>> made;
    std::unique_ptr<Node> out = duplicate_subtree(made);
    // Owners inside the copied subtree point at the matching copies.
    for (auto [original, copy] : made) {
        const Node* owner = original->get_owner();
        // An owner outside the subtree matches no pair, so the copy keeps the original's owner.
        for (auto [o, c] : made) {
            if (o == owner) {
                copy->owner_ = c->get_instance_id();
                break;
            }
        }
    }
    return out;
}

std::unique_ptr<Node> Node::duplicate_subtree(std::vector<std::pair<const Node*, Node*>>& made) const {
    // The copy is made by class name, so the class must be registered and have a factory. If it
    // fails for a child, that child's subtree is left out with an error and the rest is still
    // copied.
    std::unique_ptr<Object> object = ClassDB::instantiate(get_class());
    Node* copy = object ? object_cast<Node>(object.get()) : nullptr;
    if (!copy) {
        log_error("Node::duplicate: cannot make a copy of '" + name_ + "' (" + get_class() + ")");
        return nullptr;
    }
    // Released only after the cast succeeded; until then `object` would free the new instance on
    // the early return.
    object.release();
    std::unique_ptr<Node> out(copy);
    made.emplace_back(this, copy);
    for (const PropertyInfo& p : get_property_list()) {
        if (!(p.usage & PropertyUsage::EXPORTED) || p.read_only) continue;
        std::string error;
        // A property that cannot be set is logged and keeps its default, and the copy goes on.
        if (!copy->try_set(p.name, get(p.name), &error)) log_warning("Node::duplicate: " + error);
    }
    // State that the exported properties do not carry is copied field by field. The copy is in no
    // tree yet, so there is no tree to notify about its groups.
    copy->name_ = name_;
    copy->filename_ = filename_;
    copy->groups_ = groups_;
    copy->owner_ = owner_;
    copy->process_ = process_;
    copy->physics_process_ = physics_process_;
    copy->process_input_ = process_input_;
    copy->process_unhandled_input_ = process_unhandled_input_;
    for (Node* c : children_) {
        // `copy` is outside any tree, so adding children here runs no enter or ready hooks; those
        // wait until the finished copy is added to one.
        if (std::unique_ptr<Node> cc = c->duplicate_subtree(made)) copy->add_child(std::move(cc));
    }
    return out;
}

// This node handles the notification before its children. The ids are taken afterwards, so
// children added by the handler are included and freed ones are skipped.
void Node::propagate_notification(int what) {
    notification(what);
    for (ObjectId id : child_ids(children_)) {
        if (Node* c = ObjectDB::get_as<Node>(id)) c->propagate_notification(what);
    }
}

// Writes one line per node, indented two spaces per level, so a grandchild of the starting node is
// indented by four.
void Node::tree_string(std::string& out, int depth) const {
    out.append(size_t(depth) * 2, ' ');
    out += name_;
    out += " (";
    out += get_class();
    out += ")\n";
    for (const Node* c : children_) c->tree_string(out, depth + 1);
}

std::string Node::get_tree_string() const {
    std::string out;
    tree_string(out, 0);
    return out;
}

}  // namespace pello

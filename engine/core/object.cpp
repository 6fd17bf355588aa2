/*
 * Gives objects a registered id, access to bound properties and methods by name, signals and
 * metadata. Named access looks up a binding in the object's ClassInfo and lets it do the work. For
 * signals, connect() checks its input and stores a Connection in a SignalTable;
 * emit_signal_array() walks that table and hands live connections to invoke(), which calls at once
 * or queues. Targets are kept as ObjectIds and looked up before use, so a freed target is skipped.
 * While an emission runs, removal only marks connections, and compact() erases them after the
 * outermost one ends.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/message_queue.h"
#include "engine/core/object_db.h"

namespace pello {

Object::Object() : id_(ObjectDB::add(this)) {}

Object::~Object() {
    ObjectDB::remove(id_);
    if (signals_) {
        // A running emission keeps the table alive and sees this flag.
        signals_->owner_freed = true;
        // Gives up only this object's hold on the table. If the object is deleted from inside one
        // of its own callbacks, the emission's reference remains and its closing release() is the
        // last one.
        signals_->release();
    }
}

const ClassInfo& Object::get_class_info() const { return ClassDB::info_for<Object>(); }

const Array& Object::empty_array() {
    static const Array empty;
    return empty;
}

// --- Properties ---

bool Object::try_set(std::string_view property, const Variant& value, std::string* error) {
    const ClassInfo& info = get_class_info();
    const PropertyBinding* p = info.find_property(property);
    if (!p) {
        if (error) *error = info.name + " has no property '" + std::string(property) + "'";
        return false;
    }
    // A binding without a setter is how a read-only property is represented.
    if (!p->set) {
        if (error) *error = info.name + "." + std::string(property) + " is read-only";
        return false;
    }
    return p->set(*this, value, error);
}

bool Object::set(std::string_view property, const Variant& value) {
    std::string error;
    if (try_set(property, value, &error)) return true;
    log_error("Object::set: " + error);
    return false;
}

// An unknown property gives an empty Variant, so pass `valid` when that must be told apart from a
// property whose value is empty.
Variant Object::get(std::string_view property, bool* valid) const {
    const PropertyBinding* p = get_class_info().find_property(property);
    if (valid) *valid = p != nullptr;
    return p ? p->get(*this) : Variant();
}

bool Object::has_property(std::string_view property) const {
    return get_class_info().find_property(property) != nullptr;
}

std::vector<PropertyInfo> Object::get_property_list() const { return ClassDB::get_property_list(get_class_info()); }

// --- Methods ---

Variant Object::call(std::string_view method, const Array& args, bool* ok) {
    const ClassInfo& info = get_class_info();
    const MethodBinding* m = info.find_method(method);
    if (!m) {
        log_error("Object::call: " + info.name + " has no method '" + std::string(method) + "'");
        if (ok) *ok = false;
        return Variant();
    }
    std::string error;
    Variant result = m->call(*this, args, &error);
    // The error text is the only failure sign taken from the binding: an empty string means
    // success. The result is returned either way, so callers that care must check `ok`.
    if (!error.empty()) log_error("Object::call: " + error);
    if (ok) *ok = error.empty();
    return result;
}

bool Object::has_method(std::string_view method) const { return get_class_info().find_method(method) != nullptr; }

// --- Signals ---

void Object::add_user_signal(std::string name) {
    // A name already known, from the class or an earlier call, is left alone, so has_signal()
    // never finds duplicates here.
    if (has_signal(name)) return;
    if (!user_signals_) user_signals_ = std::make_unique<std::vector<std::string>>();
    user_signals_->push_back(std::move(name));
}

bool Object::has_signal(std::string_view signal) const {
    if (get_class_info().find_signal(signal)) return true;
    return user_signals_ && std::find(user_signals_->begin(), user_signals_->end(), signal) != user_signals_->end();
}

// Made on the first connection, so objects nobody listens to carry only a null pointer. Other
// methods must therefore test signals_ first.
SignalTable& Object::signal_table() {
    if (!signals_) signals_ = new SignalTable();
    return *signals_;
}

ConnectionId Object::add_connection(std::string_view signal, std::unique_ptr<Connection> c) {
    SignalTable& t = signal_table();
    SignalConnections* s = t.find(signal);
    if (!s) {
        // This can move the whole signal list, which is why a running emission holds an index and
        // not a SignalConnections pointer.
        t.signals.push_back(SignalConnections{std::string(signal), {}});
        s = &t.signals.back();
    }
    c->id = t.next_id++;
    // Copied out first, since `c` is null after the move below.
    ConnectionId id = c->id;
    s->connections.push_back(std::move(c));
    return id;
}

ConnectionId Object::connect(std::string_view signal, Object* target, std::string method, uint32_t flags,
                             Array binds) {
    if (!has_signal(signal)) {
        log_error("Object::connect: " + get_class() + " has no signal '" + std::string(signal) + "'");
        return 0;
    }
    if (!target) {
        log_error("Object::connect: null target for signal '" + std::string(signal) + "'");
        return 0;
    }
    if (!target->has_method(method)) {
        log_error("Object::connect: " + target->get_class() + " has no method '" + method + "' for signal '" +
                  std::string(signal) + "'");
        return 0;
    }
    // Connecting the same target and method again returns the existing id, and the new flags and
    // binds are ignored. Two identical connect() calls thus lead to one call per emission.
    if (signals_) {
        if (SignalConnections* s = signals_->find(signal)) {
            for (const auto& c : s->connections)
                if (!c->removed && c->has_target && c->target == target->get_instance_id() && c->method == method)
                    return c->id;
        }
    }
    auto c = std::make_unique<Connection>();
    c->target = target->get_instance_id();
    c->has_target = true;
    // Looked up once here so a direct emission needs no search by name. It must come before
    // `method` is moved from on the next line.
    c->method_binding = target->get_class_info().find_method(method);
    c->method = std::move(method);
    c->binds = std::move(binds);
    c->flags = flags;
    return add_connection(signal, std::move(c));
}

// With an owner, the connection ends when the owner is freed; without one, it lasts until
// disconnected or until this object goes. Unlike the method form there is no duplicate check, so
// connecting a callback twice runs it twice.
ConnectionId Object::connect(std::string_view signal, Object* owner, SignalCallback callback, uint32_t flags) {
    if (!has_signal(signal)) {
        log_error("Object::connect: " + get_class() + " has no signal '" + std::string(signal) + "'");
        return 0;
    }
    if (!callback) {
        log_error("Object::connect: empty callback for signal '" + std::string(signal) + "'");
        return 0;
    }
    auto c = std::make_unique<Connection>();
    if (owner) {
        c->target = owner->get_instance_id();
        c->has_target = true;
    }
    c->callback = std::move(callback);
    c->flags = flags;
    return add_connection(signal, std::move(c));
}

// Marks the connection removed; erases it at once unless an emission is running.
static void remove_connection(SignalTable& t, SignalConnections& s, size_t index) {
    s.connections[index]->removed = true;
    // Erasing now would shift the indices the emission loop is using and could destroy the
    // callback that is running. The counter covers the whole table, so an emission of one signal
    // also delays erasing in the others.
    if (t.emitting > 0) {
        t.dirty = true;
    } else {
        s.connections.erase(s.connections.begin() + std::ptrdiff_t(index));
    }
}

bool Object::disconnect(std::string_view signal, Object* target, std::string_view method) {
    if (!signals_ || !target) return false;
    SignalConnections* s = signals_->find(signal);
    if (!s) return false;
    for (size_t i = 0; i < s->connections.size(); ++i) {
        const Connection& c = *s->connections[i];
        if (!c.removed && c.has_target && c.target == target->get_instance_id() && c.method == method) {
            remove_connection(*signals_, *s, i);
            return true;
        }
    }
    return false;
}

bool Object::disconnect(std::string_view signal, ConnectionId id) {
    if (!signals_ || id == 0) return false;
    SignalConnections* s = signals_->find(signal);
    if (!s) return false;
    for (size_t i = 0; i < s->connections.size(); ++i) {
        if (!s->connections[i]->removed && s->connections[i]->id == id) {
            remove_connection(*signals_, *s, i);
            return true;
        }
    }
    return false;
}

void Object::disconnect_all(Object* target) {
    if (!signals_ || !target) return;
    for (SignalConnections& s : signals_->signals) {
        // Backwards, because erasing shifts later entries down. With matches at 1 and 2, going
        // forwards would erase 1, move the other into its place and step past it.
        for (size_t i = s.connections.size(); i-- > 0;) {
            const Connection& c = *s.connections[i];
            if (!c.removed && c.has_target && c.target == target->get_instance_id()) remove_connection(*signals_, s, i);
        }
    }
}

// A connection still counts while it is not removed and its target lives.
static bool is_live(const Connection& c) { return !c.removed && (!c.has_target || ObjectDB::get(c.target)); }

bool Object::is_connected(std::string_view signal, const Object* target, std::string_view method) const {
    if (!signals_ || !target) return false;
    SignalConnections* s = signals_->find(signal);
    if (!s) return false;
    for (const auto& c : s->connections)
        if (is_live(*c) && c->has_target && c->target == target->get_instance_id() && c->method == method) return true;
    return false;
}

bool Object::is_connected(std::string_view signal, ConnectionId id) const {
    if (!signals_ || id == 0) return false;
    SignalConnections* s = signals_->find(signal);
    if (!s) return false;
    for (const auto& c : s->connections)
        if (c->id == id) return is_live(*c);
    return false;
}

// Counts through is_live() and not by list size, because connections to freed targets stay listed
// until an emission reaches them.
int Object::get_connection_count(std::string_view signal) const {
    if (!signals_) return 0;
    SignalConnections* s = signals_->find(signal);
    if (!s) return 0;
    int n = 0;
    for (const auto& c : s->connections)
        if (is_live(*c)) ++n;
    return n;
}

// Destroys Connection objects, so it may run only when no emission is walking the table.
void SignalTable::compact() {
    for (SignalConnections& s : signals)
        std::erase_if(s.connections, [](const std::unique_ptr<Connection>& c) { return c->removed; });
    dirty = false;
}

void Object::invoke(Connection& c, const Array& args) {
    const Array* call_args = &args;
    Array with_binds;
    // The arguments are copied only when there are binds to append. Emitting [5] to a connection
    // with binds ["coin"] calls the target with (5, "coin").
    if (!c.binds.empty()) {
        with_binds = args;
        with_binds.insert(with_binds.end(), c.binds.begin(), c.binds.end());
        call_args = &with_binds;
    }
    // Queued work captures copies of the arguments and of the callback or method name, since the
    // connection may be erased before the flush, as a one-shot one is.
    if (c.flags & CONNECT_DEFERRED) {
        // An empty method name marks a callback connection.
        if (c.method.empty()) {
            MessageQueue::get().push(c.target, [fn = c.callback, a = *call_args]() { fn(a); });
        } else {
            ObjectId target = c.target;
            MessageQueue::get().push(target, [target, m = c.method, a = *call_args]() {
                // The target may be freed between the emission and the flush, so it is looked up
                // again by id.
                if (Object* o = ObjectDB::get(target)) o->call(m, a);
            });
        }
        return;
    }
    if (c.method.empty()) {
        c.callback(*call_args);
    } else if (Object* o = ObjectDB::get(c.target)) {
        std::string error;
        c.method_binding->call(*o, *call_args, &error);
        if (!error.empty()) log_error("Object::emit_signal: " + error);
    }
}

void Object::emit_signal_array(std::string_view signal, const Array& args) {
    if (!signals_) return;
    // A callback may delete this object, so the loop's bookkeeping and the cleanup after it go
    // through `t` and not through signals_.
    SignalTable* t = signals_;
    SignalConnections* s = t->find(signal);
    if (!s) return;
    size_t signal_index = size_t(s - t->signals.data());
    // Connections made during this emission wait for the next one.
    size_t count = s->connections.size();
    // The reference keeps the table alive if the owner is deleted, and the emitting count keeps
    // its connections in place. Both must be undone on the way out, so the loop has no early
    // return.
    ++t->refs;
    ++t->emitting;
    for (size_t i = 0; i < count && !t->owner_freed; ++i) {
        // Re-read through the table: a callback may have added signals and moved the list.
        Connection* c = t->signals[signal_index].connections[i].get();
        if (c->removed) continue;
        // Freed targets do not unregister themselves; their connections are found and marked here.
        if (c->has_target && !ObjectDB::get(c->target)) {
            c->removed = true;
            t->dirty = true;
            continue;
        }
        if (c->flags & CONNECT_ONESHOT) {
            // Removed before the call, so an emission from inside the callback skips it.
            c->removed = true;
            t->dirty = true;
        }
        invoke(*c, args);
    }
    --t->emitting;
    // Nested emissions leave cleanup to the outermost: at a depth of two, the inner one brings the
    // count to 1 and skips this. A table whose owner is gone needs no tidying.
    if (t->emitting == 0 && t->dirty && !t->owner_freed) t->compact();
    // May free the table, so `t` must not be used after this.
    t->release();
}

// --- Metadata ---

void Object::set_meta(std::string_view name, Variant value) {
    if (!meta_) meta_ = std::make_unique<Dictionary>();
    meta_->set(Variant(name), std::move(value));
}

// An object that never had metadata set has no dictionary and answers with the fallback.
Variant Object::get_meta(std::string_view name, const Variant& fallback) const {
    return meta_ ? meta_->get(Variant(name), fallback) : fallback;
}

bool Object::has_meta(std::string_view name) const { return meta_ && meta_->has(Variant(name)); }

void Object::remove_meta(std::string_view name) {
    if (meta_) meta_->erase(Variant(name));
}

}  // namespace pello

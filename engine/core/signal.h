#pragma once
// Signal connections of one object.
//
// Each Object that has ever been connected to owns one SignalTable: a short list of signals,
// each with its connections in connection order. Emission must survive anything a callback
// does: connect (new connections wait for the next emission), disconnect (the connection is
// only marked and is skipped; the list is compacted once no emission runs), free the target
// (skipped by id check), or even free the emitter (the table is reference counted, so the
// running emission still owns it, and stops after the callback that freed it).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/variant.h"

namespace pello {

struct MethodBinding;

// Flags for Object::connect.
enum ConnectFlags : uint32_t {
    CONNECT_DEFERRED = 1,  // queued and run at the next deferred-call flush
    CONNECT_ONESHOT = 2,   // removed when it first fires
};

// Identifies one connection for disconnect(); 0 means "not connected".
using ConnectionId = uint32_t;

using SignalCallback = std::function<void(const Array&)>;

struct Connection {
    ConnectionId id = 0;
    ObjectId target;          // invalid for callbacks with no lifetime owner
    bool has_target = false;  // when set, a freed target means the connection is dead
    std::string method;       // empty for callback connections
    // The target's binding of `method`, looked up once at connect time (a target's class
    // never changes), so emission skips the lookup by name.
    const MethodBinding* method_binding = nullptr;
    SignalCallback callback;
    Array binds;  // appended to the emitted arguments
    uint32_t flags = 0;
    bool removed = false;
};

struct SignalConnections {
    std::string name;
    std::vector<std::unique_ptr<Connection>> connections;
};

struct SignalTable {
    std::vector<SignalConnections> signals;
    int refs = 1;        // the owner plus every running emission
    int emitting = 0;    // nesting depth of emissions of this object
    bool dirty = false;  // some connection is marked removed
    bool owner_freed = false;
    ConnectionId next_id = 1;

    SignalConnections* find(std::string_view name) {
        for (SignalConnections& s : signals)
            if (s.name == name) return &s;
        return nullptr;
    }
    void release() {
        if (--refs == 0) delete this;
    }
    // Drops removed connections; only called when no emission is running.
    void compact();
};

}  // namespace pello

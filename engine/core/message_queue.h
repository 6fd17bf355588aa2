#pragma once
// MessageQueue: calls deferred to a fixed point of the frame.
//
// Deferred signal connections and Node::call_deferred land here; the SceneTree flushes the
// queue after the nodes' physics processing and at the end of each frame. A call queued for
// an object that has been freed by then is dropped. Calls queued during a flush run in the
// same flush, after the ones already waiting, up to a generous limit that stops a call which
// keeps re-queueing itself from hanging the game (the rest wait for the next flush).

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/object_id.h"

namespace pello {

class MessageQueue {
public:
    // Calls queued during one flush beyond this wait for the next flush. Far above what a
    // frame of the game queues (a few hundred), low enough to notice a runaway loop.
    static constexpr size_t MAX_CALLS_PER_FLUSH = 1 << 16;

    // The queue shared by everything on the game's thread.
    static MessageQueue& get();

    // Queues `fn`; when `target` is valid the call is dropped if that object is gone.
    void push(ObjectId target, std::function<void()> fn);
    void push(std::function<void()> fn) { push(ObjectId(), std::move(fn)); }
    // Runs the queued calls in order; returns how many ran.
    size_t flush();
    size_t size() const { return calls_.size() - head_; }
    bool empty() const { return size() == 0; }
    // Drops everything queued (tests, shutdown).
    void clear();

private:
    struct Call {
        ObjectId target;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
    size_t head_ = 0;
    bool flushing_ = false;
};

}  // namespace pello

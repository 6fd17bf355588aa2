#include "engine/core/message_queue.h"

#include "engine/core/log.h"
#include "engine/core/object_db.h"

namespace pello {

MessageQueue& MessageQueue::get() {
    static MessageQueue queue;
    return queue;
}

void MessageQueue::push(ObjectId target, std::function<void()> fn) {
    if (!fn) return;
    calls_.push_back(Call{target, std::move(fn)});
}

size_t MessageQueue::flush() {
    // A call that flushes again (directly or through a tree step) must not re-run the calls
    // in front of it.
    if (flushing_) return 0;
    flushing_ = true;
    size_t ran = 0;
    while (head_ < calls_.size()) {
        if (ran >= MAX_CALLS_PER_FLUSH) {
            log_warning("MessageQueue::flush: more than " + std::to_string(MAX_CALLS_PER_FLUSH) +
                        " deferred calls in one flush; the rest wait for the next one");
            break;
        }
        // Moved out first: the call may push more calls and grow the vector.
        Call call = std::move(calls_[head_]);
        ++head_;
        if (call.target.is_valid() && !ObjectDB::get(call.target)) continue;
        call.fn();
        ++ran;
    }
    calls_.erase(calls_.begin(), calls_.begin() + std::ptrdiff_t(head_));
    head_ = 0;
    flushing_ = false;
    return ran;
}

void MessageQueue::clear() {
    calls_.clear();
    head_ = 0;
}

}  // namespace pello

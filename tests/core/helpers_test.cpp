/*
 * Pins small engine helpers to exact behaviour: known hash values, repeatable random sequences
 * with their bounds, a replaceable clock, and a queue that also drains calls pushed while it is
 * flushing.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/message_queue.h"
#include "engine/core/os.h"
#include "engine/core/random.h"

namespace pello {
namespace {

TEST(Hash, Djb2KnownValues) {
    EXPECT_EQ(hash_djb2(""), 5381u);
    // Each byte does hash * 33 + byte: 5381 * 33 + 97 = 177670.
    EXPECT_EQ(hash_djb2("a"), 177670u);
    EXPECT_EQ(hash_djb2("hello"), 261238937u);
    // Bytes above 127 count as unsigned.
    EXPECT_EQ(hash_djb2("\xff"), 5381u * 33u + 255u);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.randi();
        EXPECT_EQ(x, b.randi());
        differs |= x != c.randi();
    }
    EXPECT_TRUE(differs);
    std::set<int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int64_t v = a.randi_range(3, -2);  // ends in either order
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 3);
        seen.insert(v);
        double f = a.randf_range(1.5, 2.5);
        EXPECT_GE(f, 1.5);
        EXPECT_LT(f, 2.5);
    }
    // From -2 to 3 inclusive there are six values, so both ends must have been drawn.
    EXPECT_EQ(seen.size(), 6u);
    a.seed(42);
    Random fresh(42);
    EXPECT_EQ(a.randi(), fresh.randi());
}

TEST(OS, ClockCanBeReplaced) {
    uint64_t now = 5'000'000;
    OS::set_clock([&] { return now; });
    EXPECT_EQ(OS::ticks_msec(), 5000u);
    now += 16'667;
    // 5,016,667 microseconds is cut to whole milliseconds, not rounded to 5017.
    EXPECT_EQ(OS::ticks_msec(), 5016u);
    // The lambda refers to the local now, so it must be removed before this test returns.
    OS::set_clock(nullptr);
    EXPECT_STREQ(OS::platform_name(), "Linux");
}

TEST(MessageQueue, CallsQueuedDuringAFlushRunInTheSameFlush) {
    MessageQueue q;
    std::vector<int> order;
    q.push([&] {
        order.push_back(1);
        q.push([&] { order.push_back(3); });
    });
    q.push([&] { order.push_back(2); });
    // The nested call lands behind the one already waiting and is included in the count.
    EXPECT_EQ(q.flush(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(q.empty());
}

TEST(MessageQueue, ARunawayCallIsCutOffNotHung) {
    MessageQueue q;
    std::function<void()> again = [&] { q.push(again); };
    q.push(again);
    LogCapture log;
    EXPECT_EQ(q.flush(), MessageQueue::MAX_CALLS_PER_FLUSH);
    EXPECT_EQ(log.count(LogLevel::WARNING), 1);
    // The last call that ran had queued itself again, and the cut-off leaves that entry waiting.
    EXPECT_FALSE(q.empty());
    q.clear();
}

}  // namespace
}  // namespace pello

#include "engine/core/object_db.h"

#include <cassert>
#include <vector>

namespace pello {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;  // generation 0 is never issued, so no id is 0
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: ObjectId() must never resolve
    std::vector<uint32_t> free_slots;
    size_t live = 0;
};

// Function-local so objects made during static initialisation find the table ready.
Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object* ObjectDB::get(ObjectId id) {
    const Table& t = table();
    uint32_t slot = id.slot();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == id.generation() ? s.object : nullptr;
}

size_t ObjectDB::get_object_count() { return table().live; }

ObjectId ObjectDB::add(Object* object) {
    Table& t = table();
    uint32_t slot;
    if (!t.free_slots.empty()) {
        slot = t.free_slots.back();
        t.free_slots.pop_back();
    } else {
        slot = uint32_t(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = object;
    ++t.live;
    return ObjectId::from_parts(slot, t.slots[slot].generation);
}

void ObjectDB::remove(ObjectId id) {
    Table& t = table();
    uint32_t slot = id.slot();
    assert(slot > 0 && slot < t.slots.size() && t.slots[slot].generation == id.generation());
    Slot& s = t.slots[slot];
    s.object = nullptr;
    // Generation 0 is skipped on wrap-around, like at the start.
    if (++s.generation == 0) s.generation = 1;
    t.free_slots.push_back(slot);
    --t.live;
}

}  // namespace pello

#pragma once
// Handle of an Object that is safe to keep after the object is gone.
//
// The low 32 bits are a slot index in ObjectDB, the high 32 bits the slot's generation at the
// time the object was created. Freeing an object bumps its slot's generation, so an old id
// never resolves to whatever object later reuses the slot. The value 0 is never issued.

#include <cstdint>
#include <functional>

namespace pello {

struct ObjectId {
    uint64_t value = 0;

    constexpr ObjectId() = default;
    constexpr explicit ObjectId(uint64_t v) : value(v) {}
    static constexpr ObjectId from_parts(uint32_t slot, uint32_t generation) {
        return ObjectId((uint64_t(generation) << 32) | slot);
    }

    constexpr uint32_t slot() const { return uint32_t(value & 0xffffffffu); }
    constexpr uint32_t generation() const { return uint32_t(value >> 32); }
    // True for an id that was ever issued; says nothing about whether the object still lives.
    constexpr bool is_valid() const { return value != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool operator<(const ObjectId& o) const { return value < o.value; }
};

}  // namespace pello

template <>
struct std::hash<pello::ObjectId> {
    size_t operator()(const pello::ObjectId& id) const noexcept { return std::hash<uint64_t>()(id.value); }
};

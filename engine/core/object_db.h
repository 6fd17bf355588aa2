#pragma once
// ObjectDB: every live Object by its ObjectId.
//
// Slots are reused after an object is freed, but each reuse bumps the slot's generation, so
// an id taken before the free never resolves to the newcomer. Lookups are an index and a
// compare, cheap enough to check a signal target on every emission.

#include <cstddef>
#include <cstdint>

#include "engine/core/object_id.h"

namespace pello {

class Object;

class ObjectDB {
public:
    // The live object with this id, or null once it has been freed (or for an invalid id).
    static Object* get(ObjectId id);
    // Typed lookup: null when freed or of another kind.
    template <class T>
    static T* get_as(ObjectId id) {
        return object_cast<T>(get(id));
    }
    // Number of live objects.
    static size_t get_object_count();

private:
    friend class Object;
    static ObjectId add(Object* object);
    static void remove(ObjectId id);
};

}  // namespace pello

#pragma once
// Conversion between Variant and the C++ types of bound properties and method arguments.
//
// VariantCaster<T> gives, for each supported T:
//   TYPE                      the Variant::Type a property of this type reports
//   to_variant(const T&)      the Variant for a value
//   from_variant(v, T& out)   true and `out` set when `v` can stand for a T
// from_variant accepts the obvious neighbours (int for a real, real for an int, an [x, y]
// array for a Vector2, "#rrggbb" for a Color, ...) and refuses the rest, so a string never
// silently becomes 0 in a numeric field. Supported: bool, every integer and enum type,
// float, double, std::string, Vector2, Vector2i, Rect2, Color, Array, Dictionary, Bytes,
// ObjectId, Variant, pointers to Object kinds, std::shared_ptr of Object kinds that derive
// from std::enable_shared_from_this (resources), and std::vector of any supported type.
// Other headers add their own specialisations (NodePath in node_path.h).

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/variant.h"

namespace pello {

class Object;

template <class T, class Enable = void>
struct VariantCaster;  // unsupported types fail to compile here

template <>
struct VariantCaster<Variant> {
    static constexpr Variant::Type TYPE = Variant::NIL;
    static Variant to_variant(const Variant& v) { return v; }
    static bool from_variant(const Variant& v, Variant& out) {
        out = v;
        return true;
    }
};

template <>
struct VariantCaster<bool> {
    static constexpr Variant::Type TYPE = Variant::BOOL;
    static Variant to_variant(bool v) { return v; }
    static bool from_variant(const Variant& v, bool& out) {
        if (v.type() != Variant::BOOL && !v.is_number()) return false;
        out = v.as_bool();
        return true;
    }
};

// Integers and enums. Reals are truncated toward zero and clamped to the target's range.
template <class T>
struct VariantCaster<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
    static constexpr Variant::Type TYPE = Variant::INT;
    static Variant to_variant(T v) { return int64_t(v); }
    static bool from_variant(const Variant& v, T& out) {
        if (!v.is_number() && v.type() != Variant::BOOL) return false;
        if constexpr (std::is_enum_v<T>) {
            out = T(v.as_int());
        } else {
            using L = std::numeric_limits<T>;
            int64_t i = v.as_int();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0) i = 0;
                if (uint64_t(i) > uint64_t(L::max())) i = int64_t(L::max());
            } else {
                if (i < int64_t(L::min())) i = int64_t(L::min());
                if (i > int64_t(L::max())) i = int64_t(L::max());
            }
            out = T(i);
        }
        return true;
    }
};

template <class T>
struct VariantCaster<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr Variant::Type TYPE = Variant::REAL;
    static Variant to_variant(T v) { return double(v); }
    static bool from_variant(const Variant& v, T& out) {
        if (!v.is_number()) return false;
        out = T(v.as_real());
        return true;
    }
};

template <>
struct VariantCaster<std::string> {
    static constexpr Variant::Type TYPE = Variant::STRING;
    static Variant to_variant(const std::string& v) { return v; }
    // Numbers and bools give their text, since the console reads `5` as an int.
    static bool from_variant(const Variant& v, std::string& out) {
        if (v.type() != Variant::STRING && !v.is_number() && v.type() != Variant::BOOL) return false;
        out = v.as_string();
        return true;
    }
};

template <>
struct VariantCaster<Vector2> {
    static constexpr Variant::Type TYPE = Variant::VECTOR2;
    static Variant to_variant(Vector2 v) { return v; }
    static bool from_variant(const Variant& v, Vector2& out) {
        if (v.type() == Variant::VECTOR2) {
            out = *v.get_if<Vector2>();
            return true;
        }
        const Array* a = v.get_if<Array>();
        if (!a || a->size() != 2 || !(*a)[0].is_number() || !(*a)[1].is_number()) return false;
        out = {(*a)[0].as_real(), (*a)[1].as_real()};
        return true;
    }
};

template <>
struct VariantCaster<Vector2i> {
    static constexpr Variant::Type TYPE = Variant::VECTOR2;
    static Variant to_variant(Vector2i v) { return v; }
    static bool from_variant(const Variant& v, Vector2i& out) {
        Vector2 f;
        if (!VariantCaster<Vector2>::from_variant(v, f)) return false;
        out = Vector2i(int(std::lround(f.x)), int(std::lround(f.y)));
        return true;
    }
};

template <>
struct VariantCaster<Rect2> {
    static constexpr Variant::Type TYPE = Variant::RECT2;
    static Variant to_variant(const Rect2& v) { return v; }
    static bool from_variant(const Variant& v, Rect2& out) {
        if (v.type() == Variant::RECT2) {
            out = *v.get_if<Rect2>();
            return true;
        }
        const Array* a = v.get_if<Array>();
        if (!a || a->size() != 4) return false;
        for (const Variant& e : *a)
            if (!e.is_number()) return false;
        out = Rect2((*a)[0].as_real(), (*a)[1].as_real(), (*a)[2].as_real(), (*a)[3].as_real());
        return true;
    }
};

template <>
struct VariantCaster<Color> {
    static constexpr Variant::Type TYPE = Variant::COLOR;
    static Variant to_variant(Color v) { return v; }
    static bool from_variant(const Variant& v, Color& out) {
        if (v.type() == Variant::COLOR) {
            out = *v.get_if<Color>();
            return true;
        }
        if (const std::string* s = v.get_if<std::string>()) {
            auto c = Color::from_html(*s);
            if (!c) return false;
            out = *c;
            return true;
        }
        const Array* a = v.get_if<Array>();
        if (!a || (a->size() != 3 && a->size() != 4)) return false;
        for (const Variant& e : *a)
            if (!e.is_number()) return false;
        out = Color(float((*a)[0].as_real()), float((*a)[1].as_real()), float((*a)[2].as_real()),
                    a->size() == 4 ? float((*a)[3].as_real()) : 1.0f);
        return true;
    }
};

// Exact-kind casters for the containers and ids.
template <class T, Variant::Type K>
struct VariantCasterExact {
    static constexpr Variant::Type TYPE = K;
    static Variant to_variant(const T& v) { return v; }
    static bool from_variant(const Variant& v, T& out) {
        const T* p = v.get_if<T>();
        if (!p) return false;
        out = *p;
        return true;
    }
};
template <>
struct VariantCaster<Array> : VariantCasterExact<Array, Variant::ARRAY> {};
template <>
struct VariantCaster<Dictionary> : VariantCasterExact<Dictionary, Variant::DICTIONARY> {};
template <>
struct VariantCaster<Bytes> : VariantCasterExact<Bytes, Variant::BYTES> {};

template <>
struct VariantCaster<ObjectId> {
    static constexpr Variant::Type TYPE = Variant::OBJECT;
    static Variant to_variant(ObjectId v) { return v; }
    static bool from_variant(const Variant& v, ObjectId& out) {
        if (v.is_nil()) {
            out = ObjectId();
            return true;
        }
        const ObjectId* p = v.get_if<ObjectId>();
        if (!p) return false;
        out = *p;
        return true;
    }
};

// Pointers to objects. Nil and freed objects give null; a live object of the wrong class
// is refused.
template <class T>
struct VariantCaster<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr Variant::Type TYPE = Variant::OBJECT;
    static Variant to_variant(const T* v) { return Variant(static_cast<const Object*>(v)); }
    static bool from_variant(const Variant& v, T*& out) {
        if (v.is_nil()) {
            out = nullptr;
            return true;
        }
        if (v.type() != Variant::OBJECT) return false;
        Object* o = v.as_object();
        if (!o) {
            out = nullptr;
            return true;
        }
        out = object_cast<T>(o);
        return out != nullptr;
    }
};

// Shared objects (resources). The object must have been made by std::make_shared.
template <class T>
struct VariantCaster<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static constexpr Variant::Type TYPE = Variant::OBJECT;
    static Variant to_variant(const std::shared_ptr<T>& v) { return Variant(static_cast<const Object*>(v.get())); }
    static bool from_variant(const Variant& v, std::shared_ptr<T>& out) {
        T* raw = nullptr;
        if (!VariantCaster<T*>::from_variant(v, raw)) return false;
        if (!raw) {
            out.reset();
            return true;
        }
        if constexpr (requires { raw->shared_from_this(); }) {
            auto sp = raw->weak_from_this().lock();
            if (!sp) return false;
            out = std::static_pointer_cast<T>(sp);
            return true;
        } else {
            return false;
        }
    }
};

// Arrays of a supported element type, e.g. std::vector<Vector2> for polygons.
template <class E>
struct VariantCaster<std::vector<E>, std::enable_if_t<!std::is_same_v<E, uint8_t> && !std::is_same_v<E, Variant>>> {
    static constexpr Variant::Type TYPE = Variant::ARRAY;
    static Variant to_variant(const std::vector<E>& v) {
        Array a;
        a.reserve(v.size());
        for (const E& e : v) a.push_back(VariantCaster<E>::to_variant(e));
        return a;
    }
    static bool from_variant(const Variant& v, std::vector<E>& out) {
        const Array* a = v.get_if<Array>();
        if (!a) return false;
        std::vector<E> result(a->size());
        for (size_t i = 0; i < a->size(); ++i) {
            E e{};
            if (!VariantCaster<E>::from_variant((*a)[i], e)) return false;
            result[i] = std::move(e);
        }
        out = std::move(result);
        return true;
    }
};

// Shorthands for code that converts by hand.
template <class T>
Variant to_variant(const T& v) {
    return VariantCaster<std::decay_t<T>>::to_variant(v);
}
template <class T>
bool from_variant(const Variant& v, T& out) {
    return VariantCaster<T>::from_variant(v, out);
}

}  // namespace pello

#pragma once
// Variant: one dynamically typed value, used wherever values travel by name: properties set
// from scene files and the level designer, methods called from the console, signal arguments.
//
// Design: a std::variant over the twelve kinds. Array is a plain vector of Variants and
// Dictionary keeps its entries in insertion order (keys are Variants of any kind; lookups are
// linear, which is fastest for the small dictionaries the game uses). Values are copied
// deeply, like any std container. An OBJECT holds an ObjectId, never a pointer, so a Variant
// that outlives its object reads as a dead reference rather than a dangling one.
//
// Text forms (to_text / parse) are what the console and the catalogues read and print:
//   null  true  false  12  -3.5  1e+20  inf  -inf  nan  "text with \"escapes\"\n"
//   Vector2(1, 2)  Rect2(x, y, w, h)  Color(r, g, b, a)  #rrggbb  #rrggbbaa
//   [a, b, c]  {"key": value, 3: value}  Object(123)  Bytes(00ff10)
// Reals always print with a '.', an exponent or as inf/nan, and with the shortest digits
// that read back to the same double, so parse(to_text(v)) == v for every value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/math/color.h"
#include "engine/math/rect2.h"
#include "engine/math/vector2.h"

namespace pello {

class Variant;
using Array = std::vector<Variant>;
using Bytes = std::vector<uint8_t>;

// Insertion-ordered map from Variant to Variant. Setting an existing key keeps its place.
class Dictionary {
public:
    using Entry = std::pair<Variant, Variant>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    size_t size() const;
    bool empty() const;
    bool has(const Variant& key) const;
    // Value at `key`, or `fallback` when absent.
    Variant get(const Variant& key, const Variant& fallback) const;
    // Pointer to the value at `key`, or null when absent.
    const Variant* find(const Variant& key) const;
    Variant* find(const Variant& key);
    // Inserts nil at the end when the key is absent.
    Variant& operator[](const Variant& key);
    void set(const Variant& key, Variant value);
    // Removes the entry and keeps the order of the rest; false when absent.
    bool erase(const Variant& key);
    void clear();
    Array keys() const;
    Array values() const;

    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;
    std::vector<Entry>::iterator begin();
    std::vector<Entry>::iterator end();

    // Same entries in the same order.
    bool operator==(const Dictionary& o) const;

private:
    std::vector<Entry> entries_;
};

class Variant {
public:
    enum Type : uint8_t { NIL, BOOL, INT, REAL, STRING, VECTOR2, RECT2, COLOR, ARRAY, DICTIONARY, OBJECT, BYTES, TYPE_MAX };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : data_(v) {}
    Variant(int v) : data_(int64_t(v)) {}
    Variant(unsigned v) : data_(int64_t(v)) {}
    Variant(long v) : data_(int64_t(v)) {}
    Variant(unsigned long v) : data_(int64_t(v)) {}
    Variant(long long v) : data_(int64_t(v)) {}
    Variant(unsigned long long v) : data_(int64_t(v)) {}
    Variant(float v) : data_(double(v)) {}
    Variant(double v) : data_(v) {}
    Variant(const char* v) : data_(std::string(v)) {}
    Variant(std::string_view v) : data_(std::string(v)) {}
    Variant(std::string v) : data_(std::move(v)) {}
    Variant(Vector2 v) : data_(v) {}
    Variant(Vector2i v) : data_(Vector2(v.x, v.y)) {}
    Variant(const Rect2& v) : data_(v) {}
    Variant(Color v) : data_(v) {}
    Variant(Array v) : data_(std::move(v)) {}
    Variant(Dictionary v) : data_(std::move(v)) {}
    Variant(ObjectId v) : data_(v) {}
    Variant(Bytes v) : data_(std::move(v)) {}
    // Holds the object's id (nil for null).
    Variant(const class Object* object);

    Type type() const { return Type(data_.index()); }
    bool is_nil() const { return type() == NIL; }
    bool is_number() const { return type() == INT || type() == REAL; }
    // "Nil", "bool", "int", "float", "String", "Vector2", "Rect2", "Color", "Array",
    // "Dictionary", "Object", "Bytes".
    static const char* type_name(Type t);
    // Inverse of type_name; nullopt for an unknown name.
    static std::optional<Type> type_from_name(std::string_view name);

    // Truthiness: nil, false, 0, 0.0, "", empty containers, zero vectors/rects, a dead or
    // null object are false; everything else is true.
    bool as_bool() const;
    // Reals truncate toward zero (saturating); bools give 0/1; strings are parsed as numbers
    // (0 when they are not).
    int64_t as_int() const;
    double as_real() const;
    // Strings come back as they are; every other kind gives its to_text() form.
    std::string as_string() const;
    Vector2 as_vector2() const;
    Rect2 as_rect2() const;
    // Also reads "#rrggbb[aa]" strings; white for anything else.
    Color as_color() const;
    // References to an empty container when the kind differs.
    const Array& as_array() const;
    const Dictionary& as_dictionary() const;
    ObjectId as_object_id() const;
    // Also the bytes of a string.
    Bytes as_bytes() const;
    // Live object, or null when this is not an object or it has been freed.
    class Object* as_object() const;

    // Direct access without conversion: null when the kind differs.
    template <class T> const T* get_if() const { return std::get_if<T>(&data_); }
    template <class T> T* get_if() { return std::get_if<T>(&data_); }

    // Same kind and value; INT and REAL compare by numeric value.
    bool operator==(const Variant& o) const;

    // Text form that parse() reads back (see the note at the top).
    std::string to_text() const;
    // Reads one text form, with surrounding whitespace allowed; nullopt on any error. When
    // `error` is given it receives the reason and the offending column.
    static std::optional<Variant> parse(std::string_view text, std::string* error = nullptr);

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Vector2, Rect2, Color, Array, Dictionary,
                 ObjectId, Bytes>
        data_;
};

// Dictionary's inline members need a complete Variant.
inline size_t Dictionary::size() const { return entries_.size(); }
inline bool Dictionary::empty() const { return entries_.empty(); }
inline void Dictionary::clear() { entries_.clear(); }
inline std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const { return entries_.begin(); }
inline std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const { return entries_.end(); }
inline std::vector<Dictionary::Entry>::iterator Dictionary::begin() { return entries_.begin(); }
inline std::vector<Dictionary::Entry>::iterator Dictionary::end() { return entries_.end(); }

// For gtest messages and logging.
std::ostream& operator<<(std::ostream& os, const Variant& v);

}  // namespace pello

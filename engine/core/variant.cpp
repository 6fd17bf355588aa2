/*
 * Implements a dictionary that keeps insertion order and a dynamically typed value with lenient
 * conversions and a readable text form. Dictionary lookups rest on Variant::operator==, so its
 * idea of equality decides which keys are the same. The as_ conversions return a default instead
 * of failing, and numeric ones read strings through parse. append_text writes the literal syntax
 * that Parser reads, so a change to one side's syntax needs the matching change on the other.
 * Objects are held by id and looked up in ObjectDB when used.
 */
#include "engine/core/variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

#include "engine/core/object.h"
#include "engine/core/object_db.h"

namespace pello {

// --- Dictionary ---

Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    // Going through set merges repeated keys: {a: 1, b: 2, a: 3} becomes {a: 3, b: 2}, with the
    // last value in the first position.
    for (const Entry& e : entries) set(e.first, e.second);
}

// A linear scan from the front. The first match is enough because insertion goes through
// operator[], which adds a key after a search has failed to find it.
const Variant* Dictionary::find(const Variant& key) const {
    for (const Entry& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

Variant* Dictionary::find(const Variant& key) {
    for (Entry& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

bool Dictionary::has(const Variant& key) const { return find(key) != nullptr; }

// The fallback stands in for a missing key, not for a null value: a key stored with null returns
// null.
Variant Dictionary::get(const Variant& key, const Variant& fallback) const {
    const Variant* v = find(key);
    return v ? *v : fallback;
}

// Looking up a missing key inserts it with a null value at the end, so use find or get when
// reading must not change the dictionary.
Variant& Dictionary::operator[](const Variant& key) {
    if (Variant* v = find(key)) return *v;
    entries_.emplace_back(key, Variant());
    return entries_.back().second;
}

// `value` is taken by copy, so it may come from this same dictionary: the copy is complete before
// operator[] can add an entry. Replacing a value leaves the key in its old position.
void Dictionary::set(const Variant& key, Variant value) { (*this)[key] = std::move(value); }

bool Dictionary::erase(const Variant& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            // Returns at once because the erase invalidates the iterator the loop would advance.
            // The remaining entries keep their order.
            return true;
        }
    }
    return false;
}

// Keys come out in stored order, the same order values() uses, so index i in both arrays belongs
// to one entry.
Array Dictionary::keys() const {
    Array out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.first);
    return out;
}

Array Dictionary::values() const {
    Array out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.second);
    return out;
}

// Compares entries in stored order, so {a: 1, b: 2} and {b: 2, a: 1} are not equal.
bool Dictionary::operator==(const Dictionary& o) const { return entries_ == o.entries_; }

// --- Variant: kinds and conversions ---

Variant::Variant(const Object* object) {
    // Stores the id, not the pointer, so the variant neither owns the object nor dangles when it
    // is freed. A null pointer leaves the default value.
    if (object) data_ = object->get_instance_id();
}

// Indexed by Type, so the order here must follow the enum. type_from_name searches the same table,
// which keeps the two directions in agreement.
static constexpr const char* TYPE_NAMES[Variant::TYPE_MAX] = {
    "Nil", "bool", "int", "float", "String", "Vector2", "Rect2", "Color", "Array", "Dictionary", "Object", "Bytes",
};

const char* Variant::type_name(Type t) { return t < TYPE_MAX ? TYPE_NAMES[t] : "Invalid"; }

// The match is exact and case-sensitive: "int" is found, "Int" gives nullopt.
std::optional<Variant::Type> Variant::type_from_name(std::string_view name) {
    for (int i = 0; i < TYPE_MAX; ++i)
        if (name == TYPE_NAMES[i]) return Type(i);
    return std::nullopt;
}

// Containers, strings and bytes count as true when not empty, numbers and geometry when they
// differ from zero or the default. A string is judged by length alone, so "false" and "0" are
// true.
bool Variant::as_bool() const {
    switch (type()) {
        case NIL: return false;
        case BOOL: return std::get<bool>(data_);
        case INT: return std::get<int64_t>(data_) != 0;
        case REAL: return std::get<double>(data_) != 0.0;
        case STRING: return !std::get<std::string>(data_).empty();
        case VECTOR2: return std::get<Vector2>(data_) != Vector2();
        case RECT2: return std::get<Rect2>(data_) != Rect2();
        // Colours have no false value, not even transparent black.
        case COLOR: return true;
        case ARRAY: return !std::get<Array>(data_).empty();
        case DICTIONARY: return !std::get<Dictionary>(data_).empty();
        // Tests whether the object still exists, so the same variant can turn from true to false
        // when its target is freed.
        case OBJECT: return ObjectDB::get(std::get<ObjectId>(data_)) != nullptr;
        case BYTES: return !std::get<Bytes>(data_).empty();
        default: return false;
    }
}

// Saturating double -> int64, with NaN as 0.
static int64_t real_to_int(double d) {
    if (std::isnan(d)) return 0;
    // The bound is 2^63, since the largest int64, 2^63 - 1, has no exact double. Values at or past
    // it must be caught before the cast, which is undefined for results that do not fit.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

// Reals lose their fraction toward zero, so 3.9 gives 3 and -3.9 gives -3. Types with no numeric
// reading give 0.
int64_t Variant::as_int() const {
    switch (type()) {
        case BOOL: return std::get<bool>(data_) ? 1 : 0;
        case INT: return std::get<int64_t>(data_);
        case REAL: return real_to_int(std::get<double>(data_));
        case STRING: {
            // The whole string has to be one number: "12" gives 12 and "3.9" gives 3, but "12px"
            // fails to parse and gives 0. The recursion ends after one level because the parsed
            // value is a number, not a string.
            auto parsed = parse(std::get<std::string>(data_));
            return parsed && parsed->is_number() ? parsed->as_int() : 0;
        }
        default: return 0;
    }
}

double Variant::as_real() const {
    switch (type()) {
        case BOOL: return std::get<bool>(data_) ? 1.0 : 0.0;
        case INT: return double(std::get<int64_t>(data_));
        case REAL: return std::get<double>(data_);
        case STRING: {
            auto parsed = parse(std::get<std::string>(data_));
            return parsed && parsed->is_number() ? parsed->as_real() : 0.0;
        }
        default: return 0.0;
    }
}

// A string is returned raw, without quotes or escapes; other types use their literal form. to_text
// on the same string would add the quotes.
std::string Variant::as_string() const {
    if (const std::string* s = std::get_if<std::string>(&data_)) return *s;
    return to_text();
}

// No conversion is tried: anything but a Vector2 gives the default vector.
Vector2 Variant::as_vector2() const {
    if (const Vector2* v = std::get_if<Vector2>(&data_)) return *v;
    return {};
}

Rect2 Variant::as_rect2() const {
    if (const Rect2* r = std::get_if<Rect2>(&data_)) return *r;
    return {};
}

Color Variant::as_color() const {
    if (const Color* c = std::get_if<Color>(&data_)) return *c;
    if (const std::string* s = std::get_if<std::string>(&data_)) {
        // Strings are read as HTML colours; one that from_html rejects falls through to the
        // default colour.
        if (auto c = Color::from_html(*s)) return *c;
    }
    return {};
}

const Array& Variant::as_array() const {
    // The function returns a reference, so the mismatch case needs an object that outlives the
    // call. On a match the reference points into this variant and lasts no longer than its array
    // does.
    static const Array empty;
    const Array* a = std::get_if<Array>(&data_);
    return a ? *a : empty;
}

const Dictionary& Variant::as_dictionary() const {
    static const Dictionary empty;
    const Dictionary* d = std::get_if<Dictionary>(&data_);
    return d ? *d : empty;
}

// Returns the stored id even if the object has been freed; as_object does the liveness check.
ObjectId Variant::as_object_id() const {
    const ObjectId* id = std::get_if<ObjectId>(&data_);
    return id ? *id : ObjectId();
}

Bytes Variant::as_bytes() const {
    if (const Bytes* b = std::get_if<Bytes>(&data_)) return *b;
    // Takes the characters of the string as they are, with no hex or escape decoding.
    if (const std::string* s = std::get_if<std::string>(&data_)) return Bytes(s->begin(), s->end());
    return {};
}

// Null means either that this is not an object or that the object no longer exists. Look it up
// again after code that may free objects rather than keeping the pointer.
Object* Variant::as_object() const {
    const ObjectId* id = std::get_if<ObjectId>(&data_);
    return id ? ObjectDB::get(*id) : nullptr;
}

// Numbers compare by value across types, so 1 equals 1.0 and both name the same dictionary key.
// Other values must have the same type as well as equal contents.
bool Variant::operator==(const Variant& o) const {
    if (is_number() && o.is_number()) {
        // Two integers are compared as integers because doubles are exact only up to 2^53:
        // 9007199254740993 and 9007199254740992 would become equal as reals.
        if (type() == INT && o.type() == INT) return std::get<int64_t>(data_) == std::get<int64_t>(o.data_);
        return as_real() == o.as_real();
    }
    return data_ == o.data_;
}

// --- Text form ---

// Shortest digits that read back to the same double, always recognisable as a real.
static void append_real(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "nan";
        return;
    }
    if (std::isinf(d)) {
        out += d < 0 ? "-inf" : "inf";
        return;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view text(buf, size_t(res.ptr - buf));
    out += text;
    // Without the suffix 2.0 would be written as "2" and read back as INT. Text such as "0.5" or
    // "1e+30" already has a mark that makes the parser choose REAL.
    if (text.find_first_of(".en") == std::string_view::npos) out += ".0";
}

// Components of vectors, rects and colours: like reals but without the forced ".0", since
// the constructor form already says what they are.
static void append_component(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "nan";
    } else if (std::isinf(d)) {
        out += d < 0 ? "-inf" : "inf";
    } else {
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, d);
        out.append(buf, res.ptr);
    }
}

// Uses the float overload of to_chars, which gives the shortest digits for a float: 0.1f is
// written "0.1". Widened to double first, it would come out as 0.10000000149011612.
static void append_float_component(std::string& out, float f) {
    if (std::isnan(f) || std::isinf(f)) {
        append_component(out, f);
        return;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, res.ptr);
}

static void append_quoted(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        // Made unsigned so that bytes from 0x80 up do not look negative, which would pass the `<
        // 0x20` test and spoil the index into `hex`. Such bytes are copied unchanged, so UTF-8
        // text stays readable.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Two digits are written even for small codes, because the parser reads
                    // exactly two: byte 0x1b becomes \x1b.
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Appends to one shared string and calls itself for the contents of arrays and dictionaries.
// Strings are quoted at every level, so ["1", 1] keeps its two types apart when read back.
static void append_text(std::string& out, const Variant& v) {
    switch (v.type()) {
        case Variant::NIL: out += "null"; break;
        case Variant::BOOL: out += *v.get_if<bool>() ? "true" : "false"; break;
        case Variant::INT: out += std::to_string(*v.get_if<int64_t>()); break;
        case Variant::REAL: append_real(out, *v.get_if<double>()); break;
        case Variant::STRING: append_quoted(out, *v.get_if<std::string>()); break;
        case Variant::VECTOR2: {
            Vector2 p = *v.get_if<Vector2>();
            out += "Vector2(";
            append_component(out, p.x);
            out += ", ";
            append_component(out, p.y);
            out += ')';
            break;
        }
        case Variant::RECT2: {
            const Rect2& r = *v.get_if<Rect2>();
            out += "Rect2(";
            append_component(out, r.position.x);
            out += ", ";
            append_component(out, r.position.y);
            out += ", ";
            append_component(out, r.size.x);
            out += ", ";
            append_component(out, r.size.y);
            out += ')';
            break;
        }
        case Variant::COLOR: {
            Color c = *v.get_if<Color>();
            out += "Color(";
            append_float_component(out, c.r);
            out += ", ";
            append_float_component(out, c.g);
            out += ", ";
            append_float_component(out, c.b);
            out += ", ";
            append_float_component(out, c.a);
            out += ')';
            break;
        }
        case Variant::ARRAY: {
            out += '[';
            bool first = true;
            for (const Variant& e : *v.get_if<Array>()) {
                if (!first) out += ", ";
                first = false;
                append_text(out, e);
            }
            out += ']';
            break;
        }
        case Variant::DICTIONARY: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : *v.get_if<Dictionary>()) {
                if (!first) out += ", ";
                first = false;
                append_text(out, key);
                out += ": ";
                append_text(out, value);
            }
            out += '}';
            break;
        }
        case Variant::OBJECT:
            out += "Object(";
            // Writes the id without looking the object up, so a freed object still has a text
            // form.
            out += std::to_string(v.get_if<ObjectId>()->value);
            out += ')';
            break;
        case Variant::BYTES: {
            static constexpr char hex[] = "0123456789abcdef";
            out += "Bytes(";
            for (uint8_t b : *v.get_if<Bytes>()) {
                // High half first, two digits per byte with no separator: the bytes 10 and 255
                // give Bytes(0aff).
                out += hex[b >> 4];
                out += hex[b & 15];
            }
            out += ')';
            break;
        }
        default: out += "null"; break;
    }
}

std::string Variant::to_text() const {
    std::string out;
    append_text(out, *this);
    return out;
}

// Prints the literal form, so a string appears in quotes, unlike the result of as_string.
std::ostream& operator<<(std::ostream& os, const Variant& v) { return os << v.to_text(); }

// --- Parser: recursive descent over the text forms ---

namespace {

// Nesting beyond this is refused, so hostile input cannot exhaust the stack.
constexpr int MAX_PARSE_DEPTH = 128;

// Reads one value from a text view that must outlive the parser. pos_ is the next unread byte, and
// the reading methods share it; a failure travels up as nullopt with its message in error_. An
// instance is meant for one parse_all, since neither pos_ nor error_ is reset.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    std::optional<Variant> parse_all() {
        std::optional<Variant> v = value(0);
        if (!v) return std::nullopt;
        skip_ws();
        // Whitespace may follow the value but nothing else may: "1 2" fails at column 3.
        if (pos_ != s_.size()) return fail("unexpected text after the value");
        return v;
    }

    const std::string& error() const { return error_; }

private:
    std::optional<Variant> fail(std::string_view what) {
        // The first message is kept, so the innermost and most exact error survives when callers
        // fail in turn. The column counts bytes from 1, so set pos_ to the place to report before
        // calling.
        if (error_.empty()) error_ = std::string(what) + " at column " + std::to_string(pos_ + 1);
        return std::nullopt;
    }

    void skip_ws() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
    }
    // Skips whitespace before looking, and that whitespace stays consumed even when the character
    // does not match.
    bool eat(char c) {
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool starts_with_word(std::string_view w) const {
        if (s_.substr(pos_, w.size()) != w) return false;
        size_t end = pos_ + w.size();
        // The word must end here, so "null" does not match the start of "nullable", while
        // "Vector2" does match before a parenthesis.
        return end >= s_.size() || !(std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_');
    }

    // Picks the rule from the first character, then tries whole words. The rules it calls start
    // with pos_ still on that first character or word and step over it themselves.
    std::optional<Variant> value(int depth) {
        // The outermost value has depth 0, so 129 nested square brackets parse if the innermost
        // pair is empty, and a 130th is refused.
        if (depth > MAX_PARSE_DEPTH) return fail("nesting too deep");
        skip_ws();
        if (pos_ >= s_.size()) return fail("expected a value");
        char c = s_[pos_];
        if (c == '"') return string_value();
        if (c == '[') return array_value(depth);
        if (c == '{') return dictionary_value(depth);
        if (c == '#') return html_color();
        if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) return number();
        for (auto [word, result] : {std::pair<std::string_view, Variant>{"null", Variant()},
                                    {"true", Variant(true)},
                                    {"false", Variant(false)},
                                    {"inf", Variant(std::numeric_limits<double>::infinity())},
                                    {"nan", Variant(std::numeric_limits<double>::quiet_NaN())}}) {
            if (starts_with_word(word)) {
                pos_ += word.size();
                return result;
            }
        }
        if (starts_with_word("Vector2")) return constructor("Vector2", 2);
        if (starts_with_word("Rect2")) return constructor("Rect2", 4);
        if (starts_with_word("Color")) return color_constructor();
        if (starts_with_word("Object")) return object_value();
        if (starts_with_word("Bytes")) return bytes_value();
        return fail("unknown value");
    }

    // Integers stay INT unless they overflow int64 or carry '.', an exponent, inf or nan.
    std::optional<Variant> number() {
        size_t start = pos_;
        bool negative = false;
        if (s_[pos_] == '+' || s_[pos_] == '-') {
            negative = s_[pos_] == '-';
            ++pos_;
        }
        // Handles a signed infinity such as "-inf", which append_real writes; the unsigned word is
        // matched in value().
        if (starts_with_word("inf")) {
            pos_ += 3;
            return Variant(negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
        }
        // Starts after the sign, so a lone "-" counts as having no digits.
        size_t digits_start = pos_;
        bool is_real = false;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '.') {
            is_real = true;
            ++pos_;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        }
        // Rejects a number with no digit before the exponent: nothing at all, or just a dot. Both
        // "5." and ".5" pass, since they have a digit beside the dot.
        if (pos_ == digits_start || (pos_ == digits_start + 1 && s_[digits_start] == '.')) {
            // Goes back to the start so that the error column points at the number's first
            // character.
            pos_ = start;
            return fail("malformed number");
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            is_real = true;
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            size_t exp_start = pos_;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
            if (pos_ == exp_start) return fail("malformed exponent");
        }
        // from_chars takes no leading '+'.
        size_t num_start = s_[start] == '+' ? start + 1 : start;
        const char* first = s_.data() + num_start;
        const char* last = s_.data() + pos_;
        if (!is_real) {
            int64_t i = 0;
            auto res = std::from_chars(first, last, i);
            // An integer too large for int64 falls through and is read as a real:
            // 9223372036854775807 stays INT, 9223372036854775808 becomes REAL.
            if (res.ec == std::errc() && res.ptr == last) return Variant(i);
        }
        double d = 0;
        auto res = std::from_chars(first, last, d);
        if (res.ec == std::errc::result_out_of_range) {
            // Beyond the double range: tiny values round to zero, huge ones to infinity.
            bool huge = false;
            for (const char* p = first; p < last && *p != 'e' && *p != 'E'; ++p)
                if (*p >= '1' && *p <= '9') huge = true;
            size_t e = std::string_view(first, size_t(last - first)).find_first_of("eE");
            if (e != std::string_view::npos && first[e + 1] == '-') huge = false;
            d = huge ? std::numeric_limits<double>::infinity() : 0.0;
            if (negative) d = -d;
        } else if (res.ec != std::errc() || res.ptr != last) {
            pos_ = start;
            return fail("malformed number");
        }
        return Variant(d);
    }

    std::optional<Variant> string_value() {
        ++pos_;  // opening quote
        std::string out;
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '"') return Variant(std::move(out));
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character leaves the loop and is reported as an unterminated
            // string.
            if (pos_ >= s_.size()) break;
            char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'x': {
                    int v = 0;
                    for (int k = 0; k < 2; ++k) {
                        int n = pos_ < s_.size() ? hex_digit(s_[pos_]) : -1;
                        if (n < 0) return fail("bad \\x escape");
                        // Two digits are built up high first: \x4a gives 4 * 16 + 10 = 74. The
                        // result is added as one raw byte, not as a code point.
                        v = v * 16 + n;
                        ++pos_;
                    }
                    out += char(v);
                    break;
                }
                case 'u': {
                    uint32_t cp = 0;
                    for (int k = 0; k < 4; ++k) {
                        int n = pos_ < s_.size() ? hex_digit(s_[pos_]) : -1;
                        if (n < 0) return fail("bad \\u escape");
                        cp = cp * 16 + uint32_t(n);
                        ++pos_;
                    }
                    append_utf8(out, cp);
                    break;
                }
                // Steps back so that the column names the unknown letter rather than the character
                // after it.
                default: --pos_; return fail("unknown escape");
            }
        }
        return fail("unterminated string");
    }

    // Accepts both letter cases and returns -1 for anything else, which callers also use to find
    // where a run of digits ends.
    static int hex_digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    static void append_utf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xc0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3f));
        } else {
            out += char(0xe0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        }
    }

    std::optional<Variant> array_value(int depth) {
        ++pos_;
        Array out;
        // The empty array is handled before the loop, because inside it a value is required. That
        // also makes a trailing comma, as in [1,], an error.
        if (eat(']')) return Variant(std::move(out));
        while (true) {
            std::optional<Variant> v = value(depth + 1);
            if (!v) return std::nullopt;
            out.push_back(std::move(*v));
            if (eat(',')) continue;
            if (eat(']')) return Variant(std::move(out));
            return fail("expected ',' or ']'");
        }
    }

    std::optional<Variant> dictionary_value(int depth) {
        ++pos_;
        Dictionary out;
        if (eat('}')) return Variant(std::move(out));
        while (true) {
            // A key can be any value, not just a string, so {1: "a"} is accepted.
            std::optional<Variant> key = value(depth + 1);
            if (!key) return std::nullopt;
            if (!eat(':')) return fail("expected ':'");
            std::optional<Variant> v = value(depth + 1);
            if (!v) return std::nullopt;
            // A repeated key is no error: the later value replaces the earlier one, which keeps
            // its position.
            out.set(*key, std::move(*v));
            if (eat(',')) continue;
            if (eat('}')) return Variant(std::move(out));
            return fail("expected ',' or '}'");
        }
    }

    // Numbers inside a constructor: "Name(" n, n, ... ")".
    bool components(std::string_view name, size_t min_count, size_t max_count, std::vector<double>& out) {
        pos_ += name.size();
        if (!eat('(')) {
            fail("expected '('");
            return false;
        }
        while (true) {
            skip_ws();
            std::optional<Variant> v = value(MAX_PARSE_DEPTH);
            if (!v || !v->is_number()) {
                // This message is recorded when the argument parsed but is not a number; if
                // value() itself failed, its own message stays.
                fail(std::string(name) + " takes numbers");
                return false;
            }
            out.push_back(v->as_real());
            if (eat(',')) continue;
            if (eat(')')) break;
            fail("expected ',' or ')'");
            return false;
        }
        // Callers index `out` without further checks, so the count has to be settled here.
        if (out.size() < min_count || out.size() > max_count) {
            fail(std::string(name) + " takes " + std::to_string(min_count) +
                 (min_count == max_count ? "" : " or " + std::to_string(max_count)) + " numbers");
            return false;
        }
        return true;
    }

    std::optional<Variant> constructor(std::string_view name, size_t count) {
        std::vector<double> c;
        if (!components(name, count, count, c)) return std::nullopt;
        // Only 2 and 4 are passed as `count`; components has already made sure that many numbers
        // are present.
        if (count == 2) return Variant(Vector2(c[0], c[1]));
        return Variant(Rect2(c[0], c[1], c[2], c[3]));
    }

    std::optional<Variant> color_constructor() {
        std::vector<double> c;
        if (!components("Color", 3, 4, c)) return std::nullopt;
        // With three numbers the alpha is 1, so Color(1, 0, 0) is opaque red.
        return Variant(Color(float(c[0]), float(c[1]), float(c[2]), c.size() == 4 ? float(c[3]) : 1.0f));
    }

    std::optional<Variant> html_color() {
        size_t start = pos_;
        ++pos_;
        while (pos_ < s_.size() && hex_digit(s_[pos_]) >= 0) ++pos_;
        // Digits without the '#': "#ff8000" spans 7 characters and gives 6. The three-digit short
        // form is refused.
        size_t n = pos_ - start - 1;
        if (n != 6 && n != 8) {
            pos_ = start;
            return fail("expected #rrggbb or #rrggbbaa");
        }
        // The result is dereferenced unchecked, so this relies on from_html accepting '#' with 6
        // or 8 hex digits, which the test above has established.
        return Variant(*Color::from_html(s_.substr(start, pos_ - start)));
    }

    std::optional<Variant> object_value() {
        // Length of the word "Object", which value() matched but did not consume.
        pos_ += 6;
        if (!eat('(')) return fail("expected '('");
        // from_chars skips no whitespace itself. Being unsigned, the read also refuses a minus
        // sign and ids that do not fit in 64 bits.
        skip_ws();
        uint64_t id = 0;
        auto res = std::from_chars(s_.data() + pos_, s_.data() + s_.size(), id);
        if (res.ec != std::errc()) return fail("expected an object id");
        pos_ = size_t(res.ptr - s_.data());
        if (!eat(')')) return fail("expected ')'");
        // The id is not checked against live objects; as_object gives null if nothing has it.
        return Variant(ObjectId(id));
    }

    std::optional<Variant> bytes_value() {
        pos_ += 5;
        if (!eat('(')) return fail("expected '('");
        skip_ws();
        Bytes out;
        // Takes digits two at a time, so "0aff" gives 10 and 255. An odd digit or a space between
        // pairs ends the loop, and a leftover digit then fails the test for ')'.
        while (pos_ + 1 < s_.size() && hex_digit(s_[pos_]) >= 0 && hex_digit(s_[pos_ + 1]) >= 0) {
            out.push_back(uint8_t(hex_digit(s_[pos_]) * 16 + hex_digit(s_[pos_ + 1])));
            pos_ += 2;
        }
        if (!eat(')')) return fail("expected pairs of hex digits and ')'");
        return Variant(std::move(out));
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// `error` may be null and is written only on failure, so a successful parse leaves its old
// content. The result holds its own copies, so `text` is not needed after the call.
std::optional<Variant> Variant::parse(std::string_view text, std::string* error) {
    Parser p(text);
    std::optional<Variant> v = p.parse_all();
    if (!v && error) *error = p.error();
    return v;
}

}  // namespace pello

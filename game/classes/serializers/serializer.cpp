/*
 * Writes a level into one binary buffer and reads it back into a designer. Writing picks a format
 * version from the level's content, then appends header, item records, a terminator, a polygon
 * count and polygon records. Reading walks the same order with the cursor `pointer` and the latch
 * `read_failed_`: after the first fault no more bytes are handed out, and what the designer
 * already received stays there. Item records carry no type tags, so both halves must agree on the
 * catalogue's property order and on the byte widths. The self test sends single values through
 * both halves and judges them by `logged_errors`.
 */
#include "game/classes/serializers/serializer.h"

#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/printable.h"

namespace pello {

namespace {

// More bytes than this are refused with a message, when writing and when reading.
constexpr int FLOAT_MAX_BYTES = 7;
// The largest length a three-byte field can say, 16777215.
constexpr int64_t MAX_STRING_BYTES = (int64_t(1) << 24) - 1;
constexpr int64_t MAX_POLYGONS = (int64_t(1) << 24) - 1;
// The largest count a two-byte field can say.
constexpr size_t MAX_VERTICES = 65535;
// The smallest polygon record: material, z index and a vertex count of zero.
constexpr int64_t POLYGON_HEADER_BYTES = 6;

// Whole part of a real, toward zero; NaN reads as 0 and the ends saturate.
int64_t cut_toward_zero(double v) {
    if (std::isnan(v)) return 0;
    // The bounds lie just inside the range of int64_t, about 9.22e18; converting a real outside
    // that range is undefined in C++.
    if (v >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

std::string bytes_text(const Bytes& bytes) {
    std::string out = "[";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(bytes[i]);
    }
    return out + "]";
}

std::string list_text(const std::vector<std::string>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ", ";
        out += list[i];
    }
    return out + "]";
}

// What a missing property value is written as.
Variant default_of_type(std::string_view type) {
    if (type == "bool") return false;
    if (type == "float") return 0.0;
    if (type == "Vector2") return Vector2();
    if (type == "String") return "";
    // Reached for "uint" and "sint", and also for a type name not listed above.
    return 0;
}

// The properties a record of this version does not hold take their type's default.
void set_unread(LevelFileItem& item, const std::vector<const CatalogueProperty*>& unread, int position_unread,
                std::optional<Vector2>& position) {
    for (size_t i = 0; i < unread.size(); ++i) {
        Variant value = default_of_type(unread[i]->type);
        // The position is also handed to the caller, which moves the item once all its values are
        // set.
        if (static_cast<int>(i) == position_unread) position = value.as_vector2();
        item.set_property(unread[i]->label, std::move(value));
    }
}

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// These codes travel as plain ints in the type_code parameters and the per-kind lists of
// read_level. They are not written to the file.
enum class ValueType { BOOL, UINT, SINT, FLOAT, VECTOR2, STRING, UNKNOWN };

// The names must match exactly, case included. read_level translates them once per item number and
// afterwards works with the codes.
ValueType type_of(std::string_view type) {
    if (type == "bool") return ValueType::BOOL;
    if (type == "uint") return ValueType::UINT;
    if (type == "sint") return ValueType::SINT;
    if (type == "float") return ValueType::FLOAT;
    if (type == "Vector2") return ValueType::VECTOR2;
    if (type == "String") return ValueType::STRING;
    return ValueType::UNKNOWN;
}

// Big-endian two's complement: 258 in three bytes is 0, 1, 2 and -1 is 255, 255, 255. Higher bits
// are dropped without a word, so callers run check_uint or check_sint first where a value may not
// fit. The shift stops at 63 because shifting 64 bits by 64 or more is undefined; bytes beyond the
// eighth repeat the sign.
void put_int(Bytes& out, int64_t val, int num) {
    for (int i = num - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(val >> std::min(8 * i, 63)));
}

// No bytes give 0, so a failed read also decodes as 0; callers look at `read_failed_` to tell it
// from a stored zero.
int64_t uint_at(const uint8_t* p, size_t n) {
    uint64_t value = 0;
    for (size_t i = 0; i < n; ++i) value = value << 8 | p[i];
    return static_cast<int64_t>(value);
}

int64_t sint_at(const uint8_t* p, size_t n) {
    // Without bytes there is no p[0] to take the sign from.
    if (n == 0) return 0;
    int64_t value = uint_at(p, n);
    // The top bit of the first byte is the sign: 255, 255, 254 reads as 16777214, and minus
    // 16777216 that is -2. With eight bytes the cast in uint_at has already done this, and a shift
    // by 64 would be undefined.
    if (n < 8 && (p[0] & 0x80)) value -= int64_t(1) << (8 * n);
    return value;
}

// n of at most 7 bytes, placed back where they were written from; the low bytes that were
// not stored are zero, so fewer than four bytes give a float with a shorter mantissa.
double float_at(const uint8_t* p, size_t n) {
    // Floats are stored low byte first, unlike the integers. The two bytes 0x80, 0x3F land in
    // le[2] and le[3] and make 0x3F800000, which is 1.0.
    uint8_t le[4] = {0, 0, 0, 0};
    if (n <= 4) {
        for (size_t i = 0; i < n; ++i) le[4 - n + i] = p[i];
    } else {
        // Longer forms have their padding in front, so only the last four bytes count.
        for (size_t i = 0; i < 4; ++i) le[i] = p[n - 4 + i];
    }
    // Built with shifts, so the result does not depend on the byte order of the machine.
    uint32_t bits = uint32_t(le[0]) | uint32_t(le[1]) << 8 | uint32_t(le[2]) << 16 | uint32_t(le[3]) << 24;
    float single;
    std::memcpy(&single, &bits, sizeof single);
    return single;
}

Vector2 vector2_at(const uint8_t* p, size_t n) {
    // Each coordinate takes half the bytes; with six bytes that is three each, a range of -8388608
    // to 8388607.
    size_t half = n / 2;
    return {static_cast<real_t>(sint_at(p, half)), static_cast<real_t>(sint_at(p + half, n - half))};
}

}  // namespace

// Besides printing, keeps the line in `logged_errors`, which test_data reads as its verdict and
// then clears.
void Serializer::log_error(const std::string& txt) {
    std::cerr << txt << "\n";
    logged_errors.push_back(txt);
}

// --- writing ---------------------------------------------------------------------------

Bytes Serializer::encode_int_bytes(int64_t val, int num) {
    Bytes out;
    put_int(out, val, num);
    return out;
}

// The check only warns. 16777216 in three bytes logs a message and still comes out as 0, 0, 0.
Bytes Serializer::encode_uint_bytes(int64_t val, int num) {
    check_uint(val, num);
    return encode_int_bytes(val, num);
}

void Serializer::check_uint(int64_t val, int num) {
    // |val| as unsigned, safe for the most negative value too.
    uint64_t magnitude = val < 0 ? uint64_t(0) - static_cast<uint64_t>(val) : static_cast<uint64_t>(val);
    // The limit is 2 to the power of 8 * num, which is 16777216 for three bytes. From eight bytes
    // on, any int64_t fits and the shift would be undefined.
    bool too_big = num < 8 && magnitude >= (uint64_t(1) << (8 * std::max(num, 0)));
    if (val < 0)
        log_error(std::to_string(val) +
                  " is negative - this is an unsigned integer, and cannot encode negative values. Corruption may occur!");
    if (too_big)
        log_error(std::to_string(val) + " is too big to fit in " + std::to_string(num) +
                  " bytes! Corruption may occur! Type: uint");
}

Bytes Serializer::encode_sint_bytes(int64_t val, int num) {
    check_sint(val, num);
    return encode_int_bytes(val, num);
}

void Serializer::check_sint(int64_t val, int num) {
    if (num < 8) {
        // Half of the field's range lies below zero: three bytes give 8388608, so -8388608 fits
        // and 8388608 does not.
        int64_t half = num > 0 ? int64_t(1) << (8 * num - 1) : 0;
        if (val < -half || val > half - 1)
            log_error(std::to_string(val) + " is too big to fit in " + std::to_string(num) +
                      " bytes! Corruption may occur! Type: sint");
    }
}

Bytes Serializer::encode_float_bytes(double val, int num) {
    if (num > FLOAT_MAX_BYTES) {
        log_error("Cannot encode float in this many bytes due to Hostcore limitations!");
        num = FLOAT_MAX_BYTES;
    }
    // Zero or fewer bytes would make the pointer range below run backwards or be empty.
    if (num <= 0) return {};
    float single = static_cast<float>(val);
    uint32_t bits;
    std::memcpy(&bits, &single, sizeof bits);
    // Low byte first, whatever the machine; float_at expects this order.
    uint8_t le[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
    // Fewer than four bytes keep the most significant ones: a float with a shorter mantissa.
    if (num <= 4) return Bytes(le + (4 - num), le + 4);
    // Any length above four is zero padding in front of the four real bytes, which float_at skips.
    Bytes out(static_cast<size_t>(num - 4), 0);
    out.insert(out.end(), le, le + 4);
    return out;
}

Bytes Serializer::encode_string_bytes(std::string_view txt) {
    Bytes out;
    append_string(out, txt);
    return out;
}

// Writes a three-byte length in bytes, not characters, then the text with no terminator: "ab"
// becomes 0, 0, 2, 'a', 'b'.
void Serializer::append_string(Bytes& out, std::string_view txt) {
    if (static_cast<int64_t>(txt.size()) > MAX_STRING_BYTES) {
        // The length field cannot say more; the reader would lose its place in the file.
        log_error("A text of " + std::to_string(txt.size()) + " bytes is cut to " + std::to_string(MAX_STRING_BYTES) +
                  " bytes, the most a level file can hold.");
        txt = txt.substr(0, static_cast<size_t>(MAX_STRING_BYTES));
    }
    put_int(out, static_cast<int64_t>(txt.size()), 3);
    out.insert(out.end(), txt.begin(), txt.end());
}

Bytes Serializer::generate_mission_list(const std::vector<Mission>& missions) {
    // The count byte says no more than 255; writing more missions than it says would leave
    // the reader in the middle of a string.
    check_uint(static_cast<int64_t>(missions.size()), 1);
    // With 300 missions the check above logs a message, the count byte says 255 and the last 45
    // are left out.
    size_t count = std::min<size_t>(missions.size(), 255);
    Bytes out;
    put_int(out, static_cast<int64_t>(count), 1);
    for (size_t i = 0; i < count; ++i) {
        append(out, encode_string_bytes(missions[i].first));
        append(out, encode_string_bytes(missions[i].second));
    }
    return out;
}

// These widths are repeated as plain numbers in record_is_whole, value_in_record and
// read_typed_value, and must change together with them. 0 for "String" means that the text brings
// its own length; -1 marks an unknown type.
int Serializer::get_value_length_from_type(std::string_view type) {
    if (type == "bool") return 1;
    if (type == "uint" || type == "sint") return 3;
    if (type == "float") return 4;
    if (type == "Vector2") return 6;
    if (type == "String") return 0;
    log_error("Unknown datatype!");
    return -1;
}

Bytes Serializer::encode_value_of_type(const Variant& val, std::string_view type, int num) {
    Bytes out;
    append_value(out, val, type, num);
    return out;
}

// Appends straight to the buffer of the level. `num` is the width in bytes and is ignored for
// strings, which write their own length. A value that does not fit is logged and then written with
// its low bytes, so the record keeps its size.
void Serializer::append_value(Bytes& out, const Variant& val, std::string_view type, int num) {
    switch (type_of(type)) {
    case ValueType::BOOL:
        put_int(out, val.as_bool() ? 1 : 0, num);
        return;
    case ValueType::UINT:
        check_uint(val.as_int(), num);
        put_int(out, val.as_int(), num);
        return;
    case ValueType::SINT:
        check_sint(val.as_int(), num);
        put_int(out, val.as_int(), num);
        return;
    case ValueType::FLOAT:
        append(out, encode_float_bytes(val.as_real(), num));
        return;
    case ValueType::VECTOR2: {
        Vector2 v = val.as_vector2();
        // Fractions are dropped, not rounded: 10.7 becomes 10 and -3.2 becomes -3.
        int64_t x = cut_toward_zero(v.x), y = cut_toward_zero(v.y);
        check_sint(x, num / 2);
        put_int(out, x, num / 2);
        check_sint(y, num / 2);
        put_int(out, y, num / 2);
        return;
    }
    case ValueType::STRING:
        // A value that already holds a string is written from where it lies; other kinds are
        // turned into text first.
        if (const std::string* text = val.get_if<std::string>()) {
            append_string(out, *text);
        } else {
            append_string(out, val.as_string());
        }
        return;
    case ValueType::UNKNOWN:
        break;
    }
    // No bytes are written for an unknown type, and the reader consumes none for it either.
    log_error("Unknown datatype!");
}

// A version 0 header has no room for a name, an author or settings, and its polygon records cannot
// say that they are water or a camera area. One such thing in the level is enough.
bool Serializer::needs_version_1(const std::vector<const LevelFileTerrain*>& polygons, const LevelSettings& settings) {
    if (!settings.empty()) return true;
    for (const LevelFileTerrain* p : polygons)
        if (p->get_polygon_kind() != PolygonKind::TERRAIN || p->get_terrain_material() > 0xFF) return true;
    return false;
}

// True when some item has a value, other than the default, for a property that older records leave
// out.
bool Serializer::needs_version_2(const std::vector<const LevelFileItem*>& items, const LevelFileDesigner& main) {
    for (const LevelFileItem* item : items) {
        const std::vector<CatalogueProperty>* properties = main.get_item_properties(item->get_item_id());
        // Items with an unknown number are left out of the file by append_item_record, so they
        // have no say in its version.
        if (!properties) continue;
        for (const CatalogueProperty& p : *properties) {
            if (p.in_record) continue;
            const Variant* value = item->get_properties().find(Variant(p.label));
            // A default value needs no newer version: for older files set_unread gives the item
            // that same default when it is loaded.
            if (value && !(*value == default_of_type(p.type))) return true;
        }
    }
    return false;
}

int Serializer::version_for(const std::vector<const LevelFileItem*>& items,
                            const std::vector<const LevelFileTerrain*>& polygons, const LevelFileDesigner& main,
                            const LevelSettings& settings) {
    // Asked first, because a version 2 file also carries the settings and polygon kinds of version
    // 1.
    if (needs_version_2(items, main)) return 2;
    return needs_version_1(polygons, settings) ? 1 : 0;
}

Bytes Serializer::encode_header(int version, const LevelSettings& settings) {
    Bytes out = encode_uint_bytes(version, 1);
    // These are fixed bytes: the version, two empty strings, a count of one and two more empty
    // strings, 1 + 3 + 3 + 1 + 6 = 14 bytes.
    if (version == 0) {
        append(out, encode_string_bytes(""));
        append(out, encode_string_bytes(""));
        append(out, generate_mission_list({{"", ""}}));
        return out;
    }
    append(out, encode_string_bytes(settings.name));
    append(out, encode_string_bytes(settings.author));
    // Each setting rides as one mission, key first; beyond 255 settings generate_mission_list cuts
    // the list.
    std::vector<Mission> pairs(settings.values.begin(), settings.values.end());
    append(out, generate_mission_list(pairs));
    return out;
}

// Writes the item number in two bytes and then the bare values in the catalogue's order. Returns
// false, with nothing appended, when the item cannot be written; the check comes before the first
// byte so that no half record is left behind.
bool Serializer::append_item_record(Bytes& out, const LevelFileItem& item, const LevelFileDesigner& main, size_t n,
                                    int version) {
    int id = item.get_item_id();
    const std::vector<CatalogueProperty>* properties = main.get_item_properties(id);
    // Either would end the item list early or leave records nobody can read back.
    if (id < 0 || id >= ITEM_TERMINATOR || !properties) {
        log_error("Item " + std::to_string(n) + " has item number " + std::to_string(id) +
                  ", which the catalogue does not know; it is left out of the level file.");
        return false;
    }
    put_int(out, id, 2);
    const Dictionary& values = item.get_properties();
    // The map is built from the catalogue, so its entries normally stand in catalogue
    // order; the lookup by label is only the fallback.
    auto entry = values.begin();
    for (const CatalogueProperty& p : *properties) {
        // The reader makes the same test on in_record and version, so both sides agree on which
        // values the record holds.
        if (!p.in_record && version < 2) continue;
        const Variant* value = nullptr;
        if (entry != values.end()) {
            const std::string* key = entry->first.get_if<std::string>();
            if (key && *key == p.label) value = &entry->second;
            // The step is taken on a mismatch too. Later entries may then miss as well, but the
            // lookup by label below still finds their values.
            ++entry;
        }
        if (!value) value = values.find(Variant(p.label));
        if (!value) {
            log_error("Item " + std::to_string(n) + " (number " + std::to_string(id) + ") has no value for \"" +
                      p.label + "\"; the default of its type is written.");
        }
        // A missing value still has to take its place, or the reader would take the next value's
        // bytes for it.
        append_value(out, value ? *value : default_of_type(p.type), p.type, get_value_length_from_type(p.type));
    }
    return true;
}

// Layout: material field, z index and vertex count in two bytes each, then six bytes per vertex.
void Serializer::append_polygon_record(Bytes& out, const LevelFileTerrain& terrain, int version, size_t n) {
    const std::vector<Vector2>& outline = terrain.get_outline();
    size_t vertex_count = outline.size();
    if (vertex_count > MAX_VERTICES) {
        log_error("Polygon " + std::to_string(n) + " has " + std::to_string(vertex_count) +
                  " vertices; only the first " + std::to_string(MAX_VERTICES) + " fit in a level file.");
        // The count is cut before it is written, so it always equals the number of vertices that
        // follow.
        vertex_count = MAX_VERTICES;
    }
    // Version 0 holds terrain only, its material in the whole field; from version 1 the high
    // byte says what the polygon is and the low byte is the material.
    uint32_t material = terrain.get_terrain_material();
    int64_t field = version == 0 ? int64_t(material & 0xFFFF)
                                 : int64_t(int(terrain.get_polygon_kind()) << 8 | (material & 0xFF));
    // From version 1, water with material 5 is 1 << 8 | 5 = 261; read_level splits it back into
    // kind 1 and material 5.
    put_int(out, field, 2);
    check_sint(terrain.get_drawing_order(), 2);
    put_int(out, terrain.get_drawing_order(), 2);
    put_int(out, static_cast<int64_t>(vertex_count), 2);
    Vector2 origin = terrain.get_level_position();
    // The position is added before the fraction is cut: 100 plus 10.7 is stored as 110. The file
    // has no field for the position itself, so a loaded outline comes back in level coordinates.
    for (size_t v = 0; v < vertex_count; ++v) append_value(out, origin + outline[v], "Vector2", 6);
}

Bytes Serializer::generate_level_binary(const std::vector<const LevelFileItem*>& items,
                                        const std::vector<const LevelFileTerrain*>& polygons,
                                        const LevelFileDesigner& main) {
    // Without settings the version depends on the items and polygons alone.
    return generate_level_binary(items, polygons, main, LevelSettings());
}

// The pointers in both lists must not be null, since they are followed without a test. A level
// with no items, polygons or settings comes to 14 header bytes, 2 for the terminator and 3 for the
// count, 19 in all.
Bytes Serializer::generate_level_binary(const std::vector<const LevelFileItem*>& items,
                                        const std::vector<const LevelFileTerrain*>& polygons,
                                        const LevelFileDesigner& main, const LevelSettings& settings) {
    // Settled before the first byte, because the header, the item records and the polygon records
    // all depend on it.
    int version = version_for(items, polygons, main, settings);
    Bytes out = encode_header(version, settings);
    for (size_t n = 0; n < items.size(); ++n) append_item_record(out, *items[n], main, n, version);
    // Items have no count in front; this number, which no item may carry, tells the reader that
    // the list is over.
    append(out, encode_int_bytes(ITEM_TERMINATOR, 2));

    size_t polygon_count = polygons.size();
    if (static_cast<int64_t>(polygon_count) > MAX_POLYGONS) {
        log_error("The level has " + std::to_string(polygon_count) + " polygons; only the first " +
                  std::to_string(MAX_POLYGONS) + " fit in a level file.");
        polygon_count = static_cast<size_t>(MAX_POLYGONS);
    }
    append(out, encode_uint_bytes(static_cast<int64_t>(polygon_count), 3));
    for (size_t n = 0; n < polygon_count; ++n) append_polygon_record(out, *polygons[n], version, n);
    return out;
}

// --- reading ---------------------------------------------------------------------------

void Serializer::stop_reading(int64_t offset, const std::string& why) {
    // Only the first fault is reported. Later reads fail because of it and would add misleading
    // messages.
    if (read_failed_) return;
    read_failed_ = true;
    log_error("Level data: " + why + " at byte " + std::to_string(offset) +
              ". Reading stopped; what was read before it is kept.");
}

// The bounds check of the reader: hands out an address inside the buffer and moves `pointer` past
// the bytes, or logs, sets the latch and returns null. The cursor does not move on failure. The
// address is good only while the buffer lives.
const uint8_t* Serializer::take(int64_t num) {
    if (read_failed_) return nullptr;
    int64_t size = static_cast<int64_t>(input().size());
    // A cursor outside the buffer counts as nothing left, so the message never shows a negative
    // number.
    int64_t left = pointer >= 0 && pointer <= size ? size - pointer : 0;
    if (num < 0 || num > left) {
        stop_reading(pointer, "the data ends early (" + std::to_string(num) + " bytes wanted, " +
                                  std::to_string(left) + " left)");
        return nullptr;
    }
    const uint8_t* at = input().data() + pointer;
    pointer += num;
    return at;
}

Bytes Serializer::read_bytes(int64_t num) {
    // Asking for nothing is no fault; an empty string arrives here with length 0.
    if (num <= 0) return {};
    const uint8_t* at = take(num);
    return at ? Bytes(at, at + num) : Bytes{};
}

// Measures the record at `pointer` without moving it or logging. Only when it returns true may
// value_in_record read the record, as that method makes no checks of its own.
bool Serializer::record_is_whole(const std::vector<int>& type_codes) const {
    int64_t size = static_cast<int64_t>(input().size());
    int64_t at = pointer;
    for (int code : type_codes) {
        switch (static_cast<ValueType>(code)) {
        case ValueType::BOOL: at += 1; break;
        case ValueType::UINT:
        case ValueType::SINT: at += 3; break;
        case ValueType::FLOAT: at += 4; break;
        case ValueType::VECTOR2: at += 6; break;
        case ValueType::STRING:
            // The length field itself must be there before it is read.
            if (at + 3 > size) return false;
            at += 3 + uint_at(input().data() + at, 3);
            break;
        case ValueType::UNKNOWN: return false;  // read the slow way, with its messages
        }
        // Tested after each value, so the next string length is never looked up past the end of
        // the buffer.
        if (at > size) return false;
    }
    return true;
}

// Reads one value and moves the cursor with no bounds check. Call it only after record_is_whole
// has accepted the whole record, and with the same codes in the same order.
Variant Serializer::value_in_record(int type_code) {
    const uint8_t* at = input().data() + pointer;
    switch (static_cast<ValueType>(type_code)) {
    case ValueType::BOOL:
        pointer += 1;
        return at[0] != 0;
    case ValueType::UINT:
        pointer += 3;
        return uint_at(at, 3);
    case ValueType::SINT:
        pointer += 3;
        return sint_at(at, 3);
    case ValueType::FLOAT:
        pointer += 4;
        return float_at(at, 4);
    case ValueType::VECTOR2:
        pointer += 6;
        return vector2_at(at, 6);
    case ValueType::STRING: {
        size_t length = static_cast<size_t>(uint_at(at, 3));
        // Three bytes of length plus the text: a string of 5 bytes moves the cursor by 8.
        pointer += 3 + static_cast<int64_t>(length);
        return std::string(reinterpret_cast<const char*>(at + 3), length);
    }
    case ValueType::UNKNOWN:
        break;
    }
    return {};  // record_is_whole sends records with unknown tags the slow way
}

// The checked twin of value_in_record, for records that are cut short or hold an unknown type.
// Returns false once reading has failed, and `out` then keeps what it had.
bool Serializer::read_typed_value(int type_code, std::string_view type, Variant& out) {
    const uint8_t* at = nullptr;
    switch (static_cast<ValueType>(type_code)) {
    case ValueType::BOOL:
        if ((at = take(1))) out = at[0] != 0;
        break;
    case ValueType::UINT:
        if ((at = take(3))) out = uint_at(at, 3);
        break;
    case ValueType::SINT:
        if ((at = take(3))) out = sint_at(at, 3);
        break;
    case ValueType::FLOAT:
        if ((at = take(4))) out = float_at(at, 4);
        break;
    case ValueType::VECTOR2:
        if ((at = take(6))) out = vector2_at(at, 6);
        break;
    case ValueType::STRING:
        if ((at = take(3))) {
            int64_t length = uint_at(at, 3);
            // An empty text still gets a non-null address, since the buffer already held the three
            // bytes of its length.
            if ((at = take(length))) out = std::string(reinterpret_cast<const char*>(at), static_cast<size_t>(length));
        }
        break;
    case ValueType::UNKNOWN:
        // An unknown type consumes nothing, logs its message and yields an empty value; this alone
        // does not count as a failure, so the record goes on.
        out = decode_value_of_type(read_bytes_of_type(type), type);
        return !read_failed_;
    }
    return at != nullptr;
}

Bytes Serializer::read_bytes_of_type(std::string_view type) {
    int length = get_value_length_from_type(type);
    // "String" has length 0 here and unknown types -1; both give no bytes, and
    // decode_value_of_type reads the string itself.
    return length > 0 ? read_bytes(length) : Bytes{};
}

int64_t Serializer::decode_uint_bytes(const Bytes& bytes) { return uint_at(bytes.data(), bytes.size()); }

// Eight bytes or more are already the whole two's complement.
int64_t Serializer::decode_sint_bytes(const Bytes& bytes) { return sint_at(bytes.data(), bytes.size()); }

double Serializer::decode_float_bytes(const Bytes& bytes) {
    size_t n = bytes.size();
    if (n > FLOAT_MAX_BYTES) {
        log_error("Cannot encode float in this many bytes due to Hostcore limitations!");
        n = FLOAT_MAX_BYTES;
    }
    return float_at(bytes.data(), n);
}

Vector2 Serializer::decode_vector2_bytes(const Bytes& bytes) { return vector2_at(bytes.data(), bytes.size()); }

// On failure this returns an empty string, which a stored one may be too, so callers test
// `read_failed_`.
std::string Serializer::decode_string_bytes() {
    int64_t length = decode_uint_bytes(read_bytes(3));
    Bytes text = read_bytes(length);
    return {text.begin(), text.end()};
}

std::vector<Serializer::Mission> Serializer::decode_mission_list() {
    std::vector<Mission> missions;
    int64_t count = decode_uint_bytes(read_bytes(1));
    for (int64_t i = 0; i < count && !read_failed_; ++i) {
        std::string first = decode_string_bytes();
        std::string second = decode_string_bytes();
        // A pair that was cut off halfway is dropped.
        if (!read_failed_) missions.emplace_back(std::move(first), std::move(second));
    }
    return missions;
}

// Decodes the given bytes, except for "String".
Variant Serializer::decode_value_of_type(const Bytes& bytes, std::string_view type) {
    if (type == "bool") return decode_uint_bytes(bytes) != 0;
    if (type == "uint") return decode_uint_bytes(bytes);
    if (type == "sint") return decode_sint_bytes(bytes);
    if (type == "float") return decode_float_bytes(bytes);
    if (type == "Vector2") return decode_vector2_bytes(bytes);
    // Ignores `bytes` and reads from the cursor, so the cursor must stand at the length field.
    if (type == "String") return decode_string_bytes();
    log_error("Unknown datatype!");
    return {};
}

void Serializer::load_buffer(const Bytes& buffer, LevelFileDesigner& target_node) {
    // Read in place: a level of 100,000 items is megabytes, and nothing keeps it after.
    source_ = &buffer;
    // Cursor and latch start afresh; otherwise a load that failed earlier would stop this one at
    // its first byte.
    pointer = 0;
    read_failed_ = false;
    read_level(target_node);
    // The caller owns the buffer, so the pointer to it must not outlive this call.
    source_ = nullptr;
}

// Adds to the designer step by step: settings first, then each item and each polygon as soon as it
// is complete. It returns at the first fault, and nothing already added is taken back. A designer
// that returns no object also ends the load, without a message.
void Serializer::read_level(LevelFileDesigner& target_node) {
    int64_t version = decode_uint_bytes(read_bytes(1));
    if (read_failed_) return;
    version_read = static_cast<int>(version);
    // Refused before anything else is decoded, because the layout of a newer version is not known
    // here.
    if (version > LD_VERSION) {
        stop_reading(0, "the level is of format version " + std::to_string(version) +
                            ", newer than this game reads (up to version " + std::to_string(LD_VERSION) +
                            "); nothing was read");
        return;
    }
    std::string title = decode_string_bytes();
    std::string author = decode_string_bytes();
    std::vector<Mission> missions = decode_mission_list();
    if (read_failed_) return;
    if (!quiet) {
        Array mission_list;
        for (const Mission& m : missions) mission_list.push_back(Array{Variant(m.first), Variant(m.second)});
        std::cout << "version: " << version << "\n";
        // Text from the file: escaped, so a level cannot send control sequences to the terminal.
        std::cout << "title: " << printable(title) << "\n";
        std::cout << "author: " << printable(author) << "\n";
        std::cout << "missions: " << printable(Variant(mission_list).to_text()) << "\n";
    }
    // The strings of a version 0 file are printed unless `quiet` is set, but they do not reach the
    // designer.
    if (version >= 1) {
        LevelSettings settings;
        settings.name = std::move(title);
        settings.author = std::move(author);
        // Pairs with an empty key are skipped. LevelSettings::set keeps keys unique: a repeated
        // key takes the later value, and an empty value removes the setting.
        for (Mission& m : missions)
            if (!m.first.empty()) settings.set(m.first, m.second);
        target_node.adopt_level_settings(settings);
    }

    // Used only for records read the slow way, and kept outside the loop so that its memory is
    // reused.
    std::vector<std::pair<const std::string*, Variant>> values;
    // Per item number met: its catalogue entry, the properties its record holds in this
    // version with their type codes, and those it does not (they take their type's default),
    // looked up once per load.
    struct CatalogueEntry {
        bool looked_up = false;
        const std::vector<CatalogueProperty>* properties = nullptr;
        const std::string* texture = nullptr;
        std::vector<const CatalogueProperty*> fields;
        std::vector<int> codes;
        std::vector<const CatalogueProperty*> unread;
        // Where "Position" is among the fields, or among the unread; -1 when neither.
        int position_field = -1;
        int position_unread = -1;
        // The labels of the fields, then of the unread: the order of a record's values.
        std::vector<const std::string*> labels;
    };
    // Indexed by item number. Numbers have two bytes, so it never grows beyond 65536 entries.
    std::vector<CatalogueEntry> catalogue;
    static const std::string POSITION_LABEL = "Position";
    static const Variant POSITION(POSITION_LABEL);
    for (;;) {
        // Lets a fault in the item number be reported at the start of the record, not behind the
        // number.
        int64_t record_start = pointer;
        const uint8_t* id_bytes = take(2);
        if (!id_bytes) return;
        int64_t id = uint_at(id_bytes, 2);
        if (id == ITEM_TERMINATOR) break;
        // If the first item has number 300, this makes 301 entries, of which only the last is
        // filled in.
        if (static_cast<size_t>(id) >= catalogue.size()) catalogue.resize(static_cast<size_t>(id) + 1);
        // Taken after the resize, which may move the entries; the reference must not be kept for
        // the next record.
        CatalogueEntry& entry = catalogue[static_cast<size_t>(id)];
        if (!entry.looked_up) {
            entry.looked_up = true;
            entry.properties = target_node.get_item_properties(static_cast<int>(id));
            entry.texture = &target_node.get_placed_texture(static_cast<int>(id));
            if (entry.properties) {
                for (const CatalogueProperty& p : *entry.properties) {
                    bool position = p.label == POSITION_LABEL;
                    // The same test as in append_item_record: records before version 2 do not
                    // contain these properties.
                    if (!p.in_record && version < 2) {
                        if (position) entry.position_unread = static_cast<int>(entry.unread.size());
                        entry.unread.push_back(&p);
                        continue;
                    }
                    if (position) entry.position_field = static_cast<int>(entry.fields.size());
                    entry.fields.push_back(&p);
                    entry.codes.push_back(static_cast<int>(type_of(p.type)));
                }
                // The pointers lead into the designer's own property list, so they stay good when
                // `catalogue` grows.
                for (const CatalogueProperty* p : entry.fields) entry.labels.push_back(&p->label);
                for (const CatalogueProperty* p : entry.unread) entry.labels.push_back(&p->label);
            }
        }
        const std::vector<CatalogueProperty>* properties = entry.properties;
        const std::vector<const CatalogueProperty*>& fields = entry.fields;
        const std::vector<int>& codes = entry.codes;
        // Records do not say how long they are, so an unknown item cannot be skipped and nothing
        // behind it can be found.
        if (!properties) {
            stop_reading(record_start, "item number " + std::to_string(id) +
                                           " is not in the catalogue, so its record cannot be read");
            return;
        }
        // A record cut short must never reach the level. When the whole record is there
        // (the usual case) its values go straight to the new item; otherwise they are read
        // into a list first, which stops at the cut with its message.
        // The item learns its number first, so it can lay out its values for its kind.
        std::unique_ptr<LevelFileItem> item;
        std::optional<Vector2> position;
        if (record_is_whole(codes)) {
            item = target_node.create_item();
            if (!item) return;
            item->set_item_id(static_cast<int>(id));
            if (item->takes_records()) {
                // Must be filled in the order of `labels`, fields first and unread properties
                // after them, because set_record pairs the two by index.
                std::vector<Variant> record;
                record.reserve(entry.labels.size());
                for (size_t i = 0; i < fields.size(); ++i) {
                    record.push_back(value_in_record(codes[i]));
                    if (static_cast<int>(i) == entry.position_field) position = record.back().as_vector2();
                }
                for (size_t i = 0; i < entry.unread.size(); ++i) {
                    record.push_back(default_of_type(entry.unread[i]->type));
                    if (static_cast<int>(i) == entry.position_unread) position = record.back().as_vector2();
                }
                item->set_record(entry.labels, std::move(record));
            } else {
                for (size_t i = 0; i < fields.size(); ++i) {
                    Variant value = value_in_record(codes[i]);
                    if (static_cast<int>(i) == entry.position_field) position = value.as_vector2();
                    item->set_property(fields[i]->label, std::move(value));
                }
                set_unread(*item, entry.unread, entry.position_unread, position);
            }
        } else {
            values.clear();
            for (size_t i = 0; i < fields.size(); ++i) {
                Variant value;
                // Leaves before an item is created, so a record that is cut short adds nothing to
                // the level.
                if (!read_typed_value(codes[i], fields[i]->type, value)) return;
                if (static_cast<int>(i) == entry.position_field) position = value.as_vector2();
                values.emplace_back(&fields[i]->label, std::move(value));
            }
            item = target_node.create_item();
            if (!item) return;
            item->set_item_id(static_cast<int>(id));
            for (auto& [label, value] : values) item->set_property(*label, std::move(value));
            set_unread(*item, entry.unread, entry.position_unread, position);
        }
        item->set_placed_texture(*entry.texture);
        if (entry.position_field < 0 && entry.position_unread < 0) {
            // A kind without a "Position" of its own: whatever the new item holds.
            const Variant* held = item->get_properties().find(POSITION);
            if (held) position = held->as_vector2();
        }
        // Placed last, after the properties and the texture; "Position" itself has also been
        // stored like any other value.
        if (position) item->set_item_position(*position);
        // The designer owns the item from here on.
        target_node.add_item(std::move(item));
    }

    int64_t count_start = pointer;
    int64_t count = decode_uint_bytes(read_bytes(3));
    if (read_failed_) return;
    int64_t left = static_cast<int64_t>(input().size()) - pointer;
    // Tested before the loop so that a false count fails at once: 1000 polygons need at least 6000
    // bytes, even without vertices.
    if (count * POLYGON_HEADER_BYTES > left) {
        stop_reading(count_start, "the polygon count " + std::to_string(count) + " needs at least " +
                                      std::to_string(count * POLYGON_HEADER_BYTES) + " bytes, but only " +
                                      std::to_string(left) + " are left");
        return;
    }
    for (int64_t n = 0; n < count; ++n) {
        int64_t record_start = pointer;
        int64_t material = decode_uint_bytes(read_bytes(2));
        int64_t z_index = decode_sint_bytes(read_bytes(2));
        int64_t vertex_count = decode_uint_bytes(read_bytes(2));
        // One test is enough for the three reads: after a failure the others return no bytes and
        // decode as 0.
        if (read_failed_) return;
        int64_t remaining = static_cast<int64_t>(input().size()) - pointer;
        // Comes before the memory is reserved, and guarantees that each take(6) below succeeds.
        // Four vertices need 24 bytes.
        if (vertex_count * 6 > remaining) {
            stop_reading(record_start, "polygon " + std::to_string(n) + " says " + std::to_string(vertex_count) +
                                           " vertices, but only " + std::to_string(remaining) + " bytes are left");
            return;
        }
        std::vector<Vector2> outline;
        outline.reserve(static_cast<size_t>(vertex_count));
        for (int64_t v = 0; v < vertex_count; ++v) outline.push_back(vector2_at(take(6), 6));
        std::unique_ptr<LevelFileTerrain> terrain = target_node.create_terrain();
        if (!terrain) return;
        if (version >= 1) {
            // The high byte is the kind and the low byte the material: 261 is kind 1, water, with
            // material 5. A version 0 file uses the whole field as material.
            int kind = static_cast<int>(material >> 8);
            if (kind >= POLYGON_KIND_COUNT) {
                // The terrain just created is destroyed on return, as it has not been added yet.
                stop_reading(record_start, "polygon " + std::to_string(n) + " is of kind " + std::to_string(kind) +
                                               ", which this game does not know");
                return;
            }
            terrain->set_polygon_kind(static_cast<PolygonKind>(kind));
            material &= 0xFF;
        }
        terrain->set_terrain_material(static_cast<uint32_t>(material));
        terrain->set_drawing_order(static_cast<int>(z_index));
        terrain->set_outline(std::move(outline));
        target_node.add_terrain(std::move(terrain));
    }
    // The level is complete at this point, so extra bytes are only logged and the latch stays
    // unset.
    int64_t trailing = static_cast<int64_t>(input().size()) - pointer;
    if (trailing > 0)
        log_error("Level data: " + std::to_string(trailing) + " bytes after the last polygon at byte " +
                  std::to_string(pointer) + " are ignored.");
}

// --- self test -------------------------------------------------------------------------

bool Serializer::test_data(const Variant& input, std::string_view type, int num, bool valid, bool verbose) {
    Bytes encoded = encode_value_of_type(input, type, num);
    // Strings are decoded from the cursor and not from the argument, so the buffer, cursor and
    // latch are set up as for a real load.
    buffer_to_load = encoded;
    pointer = 0;
    read_failed_ = false;
    Variant decoded = decode_value_of_type(encoded, type);
    std::string values = "Input: " + input.as_string() + " Encoded: " + bytes_text(encoded) +
                         " Decoded: " + decoded.as_string();
    bool pass;
    if (valid) {
        // A valid value must come back equal and without a message. Lines left in `logged_errors`
        // from before the call would count against it.
        pass = decoded == input && logged_errors.empty();
        if (verbose) {
            if (pass) {
                std::cout << "Test pass. " << values << "\n";
            } else {
                std::cerr << "TEST FAIL. " << values << " Logged errors: " << list_text(logged_errors) << "\n";
            }
        }
    } else {
        // An invalid value only has to be noticed; what it decodes to does not matter.
        pass = !logged_errors.empty();
        if (verbose) {
            if (pass) {
                std::cout << "Test fail as expected. " << values << "\n";
            } else {
                std::cerr << "TEST VOID. " << values
                          << " No errors logged, despite data being intentionally invalid.\n";
            }
        }
    }
    // Cleared so that one case's messages do not decide the next one.
    logged_errors.clear();
    return pass;
}

// Uses the object's own cursor, buffer and error list, so it overwrites what they held. The result
// is printed in any case; `verbose` adds a line for each value.
bool Serializer::run_tests(bool verbose) {
    std::cout << "Serializer tests start! Errors are normal - the tests are checking if the warnings work "
                 "correctly. Only worry if you see full caps.\n";
    struct TypeCases {
        const char* type;
        int bytes;
        std::vector<Variant> valid;
        std::vector<Variant> invalid;
    };
    // The values sit at the edges of the fields: 16777215 is the largest three-byte uint and
    // 16777216 one too many, while -8388608 is the smallest three-byte sint.
    const TypeCases cases[] = {
        {"bool", 1, {true, false}, {}},
        {"uint", 3, {0, 1, 2, 255, 16777215}, {-1, 16777216}},
        {"sint", 3, {1, 2, -1, -2, -8388608}, {16777216}},
        {"Vector2", 6, {Vector2(0, 0), Vector2(-1, -1), Vector2(1, 1)}, {}},
    };
    bool valid_ok = true;
    bool errors_ok = true;
    for (const TypeCases& c : cases) {
        if (verbose) std::cout << "Valid tests for " << c.type << ":\n";
        // After the first failing valid case the remaining valid cases are skipped.
        for (const Variant& input : c.valid) valid_ok = valid_ok && test_data(input, c.type, c.bytes, true, verbose);
        if (c.invalid.empty()) continue;
        if (verbose) std::cout << "Error tests for " << c.type << ":\n";
        // The call stands to the left of &&, so the remaining invalid cases still run after one
        // has failed.
        for (const Variant& input : c.invalid) errors_ok = test_data(input, c.type, c.bytes, false, verbose) && errors_ok;
    }
    bool ok = valid_ok && errors_ok;
    if (ok) {
        std::cout << "Serializer tests OK!\n";
    } else {
        std::cerr << "SERIALIZER TEST FAILED.\n";
    }
    return ok;
}

}  // namespace pello

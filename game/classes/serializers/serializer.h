#pragma once
// The binary level file: placed items with their property values, and terrain polygons.
//
// Layout: version (1 byte), title and author (strings), mission count (1) and missions (two
// strings each; from version 1 each mission is one level setting, key then value), item
// records (item number (2) + one value per catalogue property, in the catalogue's order), the
// terminator FF FF, polygon count (3), polygon records (material (2), z index (2, signed),
// vertex count (2), vertices as 3 + 3 signed bytes). Integers are big-endian; "float" values
// are the one little-endian field. There are no field names or type tags: records are only
// readable with the item catalogue.
//
// Writing never stops: a value out of range is logged (standard error and `logged_errors`)
// and its low bytes are written. Where writing on would make the rest of the file unreadable
// (an item number that is the terminator or unknown to the catalogue, a string, vertex list
// or polygon list too long for its count field) the offending part is left out or cut to
// what its count can say, and that is logged too.
//
// Reading never goes past the end of the buffer. A buffer that ends early, an item number the
// catalogue does not know, or a count larger than the bytes left stops the read with one
// message naming the byte offset; every record read completely before it is kept, and the
// record being read is dropped whole.
//
// Versions: 0 holds terrain polygons only (material 0) and empty title, author and missions.
// Version 1 adds the level's name, author and settings, and polygons of other kinds: the high
// byte of a polygon's material field says terrain (0), water (1) or camera area (2), the low
// byte is the material. Version 2 adds the name an item of any kind may be given: each item
// record ends with its catalogue entries that are not part of the kind's record (the "Name"
// the catalogue reader gives every kind that declares none), as strings. A level is written
// in the lowest version that holds all it uses, so a version 0 or 1 file re-saves byte for
// byte. A file of a newer version than LD_VERSION is refused whole.
//
// A new serializer is made for each save, load or self test.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/variant.h"
#include "game/classes/serializers/level_file_designer.h"

namespace pello {

class Serializer {
public:
    using Mission = std::pair<std::string, std::string>;

    static constexpr int ITEM_TERMINATOR = 65535;
    // The newest version this game writes and reads.
    static constexpr int LD_VERSION = 2;

    // Read position in `buffer_to_load`, or in the buffer being loaded.
    int64_t pointer = 0;
    // What the single-value readers read outside load_buffer (which reads its own argument
    // in place and leaves this alone).
    Bytes buffer_to_load;
    std::vector<std::string> logged_errors;
    // Leaves out the lines a load writes to standard output (the designer's own reloads).
    bool quiet = false;
    // The version byte of the last buffer loaded; -1 before one was read.
    int version_read = -1;

    // Writing.
    Bytes generate_level_binary(const std::vector<const LevelFileItem*>& items,
                                const std::vector<const LevelFileTerrain*>& polygons, const LevelFileDesigner& main);
    Bytes generate_level_binary(const std::vector<const LevelFileItem*>& items,
                                const std::vector<const LevelFileTerrain*>& polygons, const LevelFileDesigner& main,
                                const LevelSettings& settings);
    // The pieces of a level file. `n` numbers the item or polygon in messages. An item the
    // catalogue does not know is left out (logged): false.
    static bool needs_version_1(const std::vector<const LevelFileTerrain*>& polygons, const LevelSettings& settings);
    // Whether an item has a value outside its kind's record (a name), which version 2 holds.
    static bool needs_version_2(const std::vector<const LevelFileItem*>& items, const LevelFileDesigner& main);
    // The lowest version that holds everything the level uses.
    static int version_for(const std::vector<const LevelFileItem*>& items,
                           const std::vector<const LevelFileTerrain*>& polygons, const LevelFileDesigner& main,
                           const LevelSettings& settings);
    Bytes encode_header(int version, const LevelSettings& settings);
    bool append_item_record(Bytes& out, const LevelFileItem& item, const LevelFileDesigner& main, size_t n = 0,
                            int version = LD_VERSION);
    void append_polygon_record(Bytes& out, const LevelFileTerrain& terrain, int version, size_t n = 0);
    Bytes encode_value_of_type(const Variant& val, std::string_view type, int num);
    Bytes encode_uint_bytes(int64_t val, int num);
    Bytes encode_sint_bytes(int64_t val, int num);
    static Bytes encode_int_bytes(int64_t val, int num);
    Bytes encode_float_bytes(double val, int num);
    Bytes encode_string_bytes(std::string_view txt);
    Bytes generate_mission_list(const std::vector<Mission>& missions);
    // 1, 3, 3, 4, 6, 0 for "bool", "uint", "sint", "float", "Vector2", "String"; -1 (and a
    // logged error) for an unknown tag.
    int get_value_length_from_type(std::string_view type);

    // Reading.
    void load_buffer(const Bytes& buffer, LevelFileDesigner& target_node);
    // The next num bytes. Past the end of the buffer it returns nothing, logs once and marks
    // the read as failed; the pointer stays.
    Bytes read_bytes(int64_t num);
    Bytes read_bytes_of_type(std::string_view type);
    Variant decode_value_of_type(const Bytes& bytes, std::string_view type);
    static int64_t decode_uint_bytes(const Bytes& bytes);
    static int64_t decode_sint_bytes(const Bytes& bytes);
    double decode_float_bytes(const Bytes& bytes);
    static Vector2 decode_vector2_bytes(const Bytes& bytes);
    std::string decode_string_bytes();
    std::vector<Mission> decode_mission_list();
    // True once a read ran past the end of the buffer.
    bool read_failed() const { return read_failed_; }

    // Diagnostics.
    void log_error(const std::string& txt);
    // The self test; true when every case passed.
    bool run_tests(bool verbose);
    bool test_data(const Variant& input, std::string_view type, int num, bool valid, bool verbose);

private:
    // Range checks of the integer encodings; they log and never stop.
    void check_uint(int64_t val, int num);
    void check_sint(int64_t val, int num);
    // Encoders that append to `out` instead of making a byte array per value.
    void append_value(Bytes& out, const Variant& val, std::string_view type, int num);
    void append_string(Bytes& out, std::string_view txt);
    // The next num bytes in place, or null (logged once) past the end of the buffer.
    const uint8_t* take(int64_t num);
    // One value of the type at the read position; false when the buffer ran out.
    bool read_typed_value(int type_code, std::string_view type, Variant& out);
    // True when every value of a record with these type codes lies within the buffer.
    bool record_is_whole(const std::vector<int>& type_codes) const;
    // The value at the read position of a record that record_is_whole let through.
    Variant value_in_record(int type_code);
    // Logs the stop of a read at `offset` once.
    void stop_reading(int64_t offset, const std::string& why);
    bool read_failed_ = false;
    // The level after the read position was set to its start.
    void read_level(LevelFileDesigner& target_node);
    // The buffer load_buffer is reading, null outside it.
    const Bytes* source_ = nullptr;
    const Bytes& input() const { return source_ ? *source_ : buffer_to_load; }
};

}  // namespace pello

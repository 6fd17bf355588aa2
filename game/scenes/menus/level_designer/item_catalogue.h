#pragma once
// ItemCatalogue: what the level designer can place, read from its XML catalogue.
//
// The file is read in one pass. Top-level "class" elements define named property maps that
// later classes and items may "inherit"; "static" elements define shared properties that
// classes and items "implement" under a label of their own; "item" elements give a number,
// a name, a property map, the scene test play creates and the textures the designer shows.
// Only children of a "class" or "item" are read as its parts; anything else is ignored.
//
// Property maps keep the order in which labels were declared: that order is the order of
// values in a level file, so it must never depend on anything but the catalogue text.
// Declaring a label again keeps its place and replaces its record.
//
// Each item also gets a "Name" (String, the node name test play gives it) when it declares
// none: kept out of the item's record, in the level file's name table.
//
// Errors (a missing "type" or "description", an unknown type tag, a default that does not
// read as its type, an "implement" or "inherit" naming something not defined yet, an item
// without a "Position" vector) are logged as "file:line: what" and collected in `errors`;
// the offending part is skipped and the rest of the file is still read.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/variant.h"
#include "game/classes/serializers/level_file_designer.h"

namespace pello {

// One property as the catalogue declares it.
struct PropertyRecord {
    std::string type;                    // "bool", "uint", "sint", "float", "Vector2", "String"
    std::optional<std::string> var_name; // field that test play sets; none: made from the label
    std::optional<std::string> default_text;
    Variant increment = Variant(1);      // recorded for the number fields; nothing steps by it yet
    std::string description;
    // False for a label the reader adds itself (NAME_LABEL), stored outside the item record.
    bool in_record = true;
};

// Label -> record, in declaration order.
class PropertyMap {
public:
    using Entry = std::pair<std::string, PropertyRecord>;
    // Adds at the end, or replaces the record of an existing label in its place.
    void set(const std::string& label, PropertyRecord record);
    const PropertyRecord* find(std::string_view label) const;
    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
};

struct CatalogueItem {
    std::string name;
    PropertyMap properties;
    // The same labels and types, in the form the level file reads.
    std::vector<CatalogueProperty> file_properties;
};

class ItemCatalogue {
public:
    static constexpr const char* PLACED = "Placed";
    static constexpr const char* LIST = "List";
    // Every item can be given a name that scripts find it by. A kind whose catalogue entry
    // declares no such label gets it from the reader, after its declared properties.
    static constexpr const char* NAME_LABEL = "Name";
    static constexpr std::string_view TYPE_TAGS[] = {"bool", "uint", "sint", "float", "Vector2", "String"};

    std::map<std::string, PropertyMap> item_classes;
    std::map<std::string, PropertyRecord> item_static_properties;
    // Indexed by item number; numbers without an item hold nothing.
    std::vector<std::optional<CatalogueItem>> items;
    // Per item number: tag ("Placed", "List") -> texture path, empty when the catalogue gives none.
    std::vector<std::optional<std::map<std::string, std::string>>> item_textures;
    std::vector<std::string> item_scenes;
    std::vector<std::string> errors;

    // Reads a catalogue file (a res:// path or a file path); false when it cannot be read at
    // all. Errors inside the file are logged and collected, and what was readable is kept.
    bool read_items(const std::string& path);
    // Same from text; `source` names the file in messages.
    bool read_items_text(std::string_view text, const std::string& source);

    // The steps of reading, exposed for the designer's own use.
    void register_property(PropertyMap& target, const std::string& label, PropertyRecord record);
    // False when no shared property `name` exists.
    bool implement_property(PropertyMap& target, const std::string& label, const std::string& name);
    // False when no class `name` exists.
    bool inherit_class(PropertyMap& target, const std::string& name);

    const CatalogueItem* item(int item_id) const;
    // The texture path under `tag`, empty when none.
    const std::string& texture(int item_id, std::string_view tag) const;
    const std::string& scene(int item_id) const;

    // The type's default: false, 0, 0, 0.0, (0, 0), "".
    static Variant default_of_type(std::string_view type);
    static bool is_type_tag(std::string_view type);
    // A value of the type from catalogue text (true, 12, -3.5, Vector2(1, 2); a String's text
    // is taken as it stands); nullopt when the text does not read as that type.
    static std::optional<Variant> parse_default(std::string_view text, std::string_view type);
    // Fresh values for a newly placed item, in catalogue order: parsed defaults, else the
    // type's default.
    Dictionary initial_values(int item_id) const;

private:
    // Where one read stands: the file's name and text, for "file:line" messages.
    struct Source {
        std::string name;
        std::string_view text;
        int line_of(const pugi::xml_node& node) const;
    };
    void walk(const pugi::xml_node& parent, const Source& src);
    // One property record from an element's attributes; nullopt (logged) when unusable.
    std::optional<PropertyRecord> collect_property_values(const pugi::xml_node& node, const Source& src);
    // A "property", "implement" or "inherit" of a class or item (item: also "scene", "texture").
    void read_part(PropertyMap& target, int item_id, const pugi::xml_node& node, const Source& src);
    void fail(const Source& src, const pugi::xml_node& node, const std::string& what);
};

}  // namespace pello

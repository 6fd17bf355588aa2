/*
 * Turns the XML catalogue into property maps, item entries, textures and scene paths, and answers
 * lookups by item number. Text goes through read_items_text to walk, which handles top-level
 * elements and hands their children to read_part; collect_property_values checks a record before
 * it enters a map. The pass runs in document order, so a class or shared property must stand above
 * its use, and users get copies that later redefinitions leave alone. items, item_textures and
 * item_scenes grow together and share the item number as index. A second read adds to what is
 * already held.
 */
#include "game/scenes/menus/level_designer/item_catalogue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/file_access.h"

namespace pello {

namespace {

std::string attr(const pugi::xml_node& node, const char* name) { return node.attribute(name).as_string(); }

bool has_attr(const pugi::xml_node& node, const char* name) { return !node.attribute(name).empty(); }

// Missing and blank come out alike as nullopt, so default="" means no default, and a String then
// starts as the empty text of default_of_type.
std::optional<std::string> optional_text(const pugi::xml_node& node, const char* name) {
    std::string text = attr(node, name);
    if (text.empty()) return std::nullopt;
    return text;
}

// Item numbers run from 0 to 65534: 65535 ends the item list of a level file.
constexpr long MAX_ITEM_ID = 65534;

}  // namespace

// The linear search allows a plain vector, which is what keeps declaration order. With Position
// and Speed held, setting Position again rewrites entry 0 and Speed stays at 1.
void PropertyMap::set(const std::string& label, PropertyRecord record) {
    for (Entry& e : entries_) {
        if (e.first == label) {
            e.second = std::move(record);
            return;
        }
    }
    entries_.emplace_back(label, std::move(record));
}

const PropertyRecord* PropertyMap::find(std::string_view label) const {
    for (const Entry& e : entries_)
        if (e.first == label) return &e.second;
    return nullptr;
}

int ItemCatalogue::Source::line_of(const pugi::xml_node& node) const {
    ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return 0;
    size_t end = std::min(text.size(), static_cast<size_t>(offset));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

void ItemCatalogue::fail(const Source& src, const pugi::xml_node& node, const std::string& what) {
    std::string line = src.name + ":" + std::to_string(src.line_of(node)) + ": " + what;
    log_error(line);
    errors.push_back(std::move(line));
}

bool ItemCatalogue::read_items(const std::string& path) {
    std::string error;
    std::optional<std::string> text = read_file(path, &error);
    if (!text) {
        std::string line = path + ": cannot read the item catalogue: " + error;
        log_error(line);
        errors.push_back(std::move(line));
        return false;
    }
    return read_items_text(*text, path);
}

bool ItemCatalogue::read_items_text(std::string_view text, const std::string& source) {
    pugi::xml_document doc;
    // load_buffer parses a copy, so text stays as it was and line_of can count its newlines. text
    // has to live until walk returns, because Source only views it.
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    Source src{source, text};
    if (!parsed) {
        size_t end = std::min(text.size(), static_cast<size_t>(std::max<ptrdiff_t>(0, parsed.offset)));
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(end), '\n'));
        std::string msg = source + ":" + std::to_string(line) + ": " + parsed.description();
        log_error(msg);
        errors.push_back(std::move(msg));
        return false;
    }
    walk(doc, src);
    return true;
}

void ItemCatalogue::walk(const pugi::xml_node& parent, const Source& src) {
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        std::string_view kind = node.name();
        if (kind == "class") {
            std::string name = attr(node, "name");
            if (name.empty()) {
                fail(src, node, "a class needs a \"name\"");
                continue;
            }
            // Starts the class afresh, so a second definition replaces the first instead of adding
            // to it. Items that inherited the earlier one keep their copies.
            PropertyMap& target = item_classes[name];
            target = PropertyMap();
            for (pugi::xml_node part = node.first_child(); part; part = part.next_sibling())
                if (part.type() == pugi::node_element) read_part(target, -1, part, src);
        } else if (kind == "item") {
            std::string id_text = attr(node, "id");
            char* end = nullptr;
            long id = std::strtol(id_text.c_str(), &end, 10);
            // strtol stops at the first character it cannot use: "12a" leaves end on the a and is
            // refused. A number too large for long comes back as the largest or smallest long,
            // which also falls outside the range.
            if (id_text.empty() || *end != '\0' || id < 0 || id > MAX_ITEM_ID) {
                fail(src, node, "an item needs an \"id\" from 0 to " + std::to_string(MAX_ITEM_ID) + ", got \"" +
                                    id_text + "\"");
                continue;
            }
            size_t n = static_cast<size_t>(id);
            // With nothing read yet, id 5 makes all three vectors 6 long, and 0 to 4 stay empty.
            if (items.size() <= n) {
                items.resize(n + 1);
                item_textures.resize(n + 1);
                item_scenes.resize(n + 1);
            }
            // Reported, yet reading goes on. The texture map and scene path of the old item are
            // cleared below so they cannot show up under the new one.
            if (items[n]) fail(src, node, "item " + id_text + " is defined again; the later one counts");
            items[n] = CatalogueItem{attr(node, "name"), {}, {}};
            item_textures[n].reset();
            item_scenes[n].clear();
            CatalogueItem& item = *items[n];
            for (pugi::xml_node part = node.first_child(); part; part = part.next_sibling())
                if (part.type() == pugi::node_element) read_part(item.properties, id, part, src);
            // Looked up after the parts are in, so a Position that came from an inherited class or
            // a shared property counts too.
            const PropertyRecord* position = item.properties.find("Position");
            if (!position || position->type != "Vector2") {
                // Skipped: the designer places and the level file stores every item by it.
                fail(src, node, "item " + id_text + " has no \"Position\" property of type \"Vector2\"");
                items[n].reset();
                continue;
            }
            if (!item.properties.find(NAME_LABEL)) {
                PropertyRecord name{
                    "String", "name", std::nullopt, Variant(1), "The name scripts find it by; empty: none.", false};
                item.properties.set(NAME_LABEL, std::move(name));
            }
            // Built last, with the Name entry in, so file_properties has the same labels in the
            // same order as properties.
            for (const auto& [label, record] : item.properties.entries())
                item.file_properties.push_back(CatalogueProperty{label, record.type, record.in_record});
        } else if (kind == "static") {
            std::string label = attr(node, "label");
            if (label.empty()) {
                fail(src, node, "a static property needs a \"label\"");
                continue;
            }
            if (auto record = collect_property_values(node, src)) item_static_properties[label] = std::move(*record);
        } else {
            // A wrapper (the document's root element, say): its children are read as top level.
            walk(node, src);
        }
    }
}

// item_id is -1 for a class, which is why scene and texture elements do nothing there. For an
// item, walk has already made its slots in item_textures and item_scenes. An element of another
// kind falls through without a message.
void ItemCatalogue::read_part(PropertyMap& target, int item_id, const pugi::xml_node& node, const Source& src) {
    std::string_view kind = node.name();
    if (kind == "property") {
        std::string label = attr(node, "label");
        if (label.empty()) {
            fail(src, node, "a property needs a \"label\"");
            return;
        }
        if (auto record = collect_property_values(node, src)) register_property(target, label, std::move(*record));
    } else if (kind == "implement") {
        std::string label = attr(node, "label");
        std::string name = attr(node, "name");
        if (label.empty()) label = name;
        if (!implement_property(target, label, name))
            fail(src, node, "\"implement\" names the shared property \"" + name +
                                "\", which is not defined before this line");
    } else if (kind == "inherit") {
        std::string name = attr(node, "name");
        if (!inherit_class(target, name))
            fail(src, node, "\"inherit\" names the class \"" + name + "\", which is not defined before this line");
    } else if (item_id >= 0 && kind == "scene") {
        item_scenes[static_cast<size_t>(item_id)] = attr(node, "path");
    } else if (item_id >= 0 && kind == "texture") {
        std::string tag = attr(node, "tag");
        if (tag != PLACED && tag != LIST) {
            fail(src, node, "a texture's \"tag\" is \"Placed\" or \"List\", got \"" + tag + "\"");
            return;
        }
        auto& textures = item_textures[static_cast<size_t>(item_id)];
        // The first texture element makes both tags at once, so an item that gives just "List"
        // answers an empty path for "Placed".
        if (!textures) textures = std::map<std::string, std::string>{{PLACED, ""}, {LIST, ""}};
        (*textures)[tag] = attr(node, "path");
    }
}

// Checks run from presence to type to default, since a default can only be judged against a known
// type tag. The first failure gives nullopt, and the caller then leaves its map as it was.
std::optional<PropertyRecord> ItemCatalogue::collect_property_values(const pugi::xml_node& node, const Source& src) {
    std::string label = attr(node, "label");
    if (!has_attr(node, "type") || !has_attr(node, "description")) {
        fail(src, node, "property \"" + label + "\" needs a \"type\" and a \"description\"");
        return std::nullopt;
    }
    PropertyRecord record;
    record.type = attr(node, "type");
    if (!is_type_tag(record.type)) {
        fail(src, node, "property \"" + label + "\" has the unknown type \"" + record.type + "\"");
        return std::nullopt;
    }
    record.var_name = optional_text(node, "var");
    record.default_text = optional_text(node, "default");
    // The parsed value is dropped here: the record keeps the text, and initial_values parses it
    // again for a new item. "true" as the default of a float is refused at this point.
    if (record.default_text && !parse_default(*record.default_text, record.type)) {
        fail(src, node, "property \"" + label + "\": the default \"" + *record.default_text + "\" is not a " +
                            record.type);
        return std::nullopt;
    }
    std::optional<std::string> increment = optional_text(node, "increment");
    record.increment = increment ? Variant(*increment) : Variant(1);
    record.description = attr(node, "description");
    return record;
}

void ItemCatalogue::register_property(PropertyMap& target, const std::string& label, PropertyRecord record) {
    target.set(label, std::move(record));
}

bool ItemCatalogue::implement_property(PropertyMap& target, const std::string& label, const std::string& name) {
    auto it = item_static_properties.find(name);
    if (it == item_static_properties.end()) return false;
    target.set(label, it->second);
    return true;
}

// Labels already in target keep their place but take the inherited record, so a property meant to
// override the class has to come after the "inherit" element.
bool ItemCatalogue::inherit_class(PropertyMap& target, const std::string& name) {
    auto it = item_classes.find(name);
    if (it == item_classes.end()) return false;
    // A copy first: a class inheriting itself would otherwise read what it writes.
    PropertyMap source = it->second;
    for (const auto& [label, record] : source.entries()) target.set(label, record);
    return true;
}

// The pointer leads into items and lasts until that vector grows or the catalogue is replaced.
const CatalogueItem* ItemCatalogue::item(int item_id) const {
    if (item_id < 0 || static_cast<size_t>(item_id) >= items.size() || !items[static_cast<size_t>(item_id)])
        return nullptr;
    return &*items[static_cast<size_t>(item_id)];
}

// The result is a reference, so the misses share one static empty string.
const std::string& ItemCatalogue::texture(int item_id, std::string_view tag) const {
    static const std::string none;
    if (item_id < 0 || static_cast<size_t>(item_id) >= item_textures.size()) return none;
    const auto& textures = item_textures[static_cast<size_t>(item_id)];
    if (!textures) return none;
    auto it = textures->find(std::string(tag));
    return it == textures->end() ? none : it->second;
}

const std::string& ItemCatalogue::scene(int item_id) const {
    static const std::string none;
    if (item_id < 0 || static_cast<size_t>(item_id) >= item_scenes.size()) return none;
    return item_scenes[static_cast<size_t>(item_id)];
}

bool ItemCatalogue::is_type_tag(std::string_view type) {
    return std::find(std::begin(TYPE_TAGS), std::end(TYPE_TAGS), type) != std::end(TYPE_TAGS);
}

Variant ItemCatalogue::default_of_type(std::string_view type) {
    if (type == "bool") return Variant(false);
    if (type == "uint" || type == "sint") return Variant(0);
    if (type == "float") return Variant(0.0);
    if (type == "Vector2") return Variant(Vector2());
    if (type == "String") return Variant(std::string());
    return Variant();
}

// "12" reads as 12 for uint and sint and as 12.0 for float, while "3.5" is refused for uint. A
// String takes whatever text it gets. An unknown type gives nullopt even when the text parses.
std::optional<Variant> ItemCatalogue::parse_default(std::string_view text, std::string_view type) {
    if (type == "String") {
        // A quoted text reads with its escapes; anything else is the text itself.
        std::optional<Variant> quoted = Variant::parse(text);
        if (quoted && quoted->type() == Variant::STRING) return quoted;
        return Variant(std::string(text));
    }
    std::optional<Variant> v = Variant::parse(text);
    if (!v) return std::nullopt;
    if (type == "bool") {
        if (v->type() != Variant::BOOL) return std::nullopt;
        return v;
    }
    if (type == "uint" || type == "sint") {
        if (v->type() != Variant::INT) return std::nullopt;
        return v;
    }
    if (type == "float") {
        if (!v->is_number()) return std::nullopt;
        return Variant(v->as_real());
    }
    if (type == "Vector2") {
        if (v->type() != Variant::VECTOR2) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

// An unknown number gives an empty dictionary. The type's default steps in both for a property
// without a default and for a text that does not parse.
Dictionary ItemCatalogue::initial_values(int item_id) const {
    Dictionary values;
    const CatalogueItem* entry = item(item_id);
    if (!entry) return values;
    for (const auto& [label, record] : entry->properties.entries()) {
        std::optional<Variant> parsed;
        if (record.default_text) parsed = parse_default(*record.default_text, record.type);
        values.set(Variant(label), parsed ? *parsed : default_of_type(record.type));
    }
    return values;
}

}  // namespace pello
